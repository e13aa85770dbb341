/*
 * Turns a saved props section into scene objects and records them so that they can be destroyed
 * later. A section lists template addresses and, for each prop, an index into that list and a
 * matrix, so both loaders must fill Prefabs in the order of the addresses. The task-based load
 * sorts its instances into the static or the dynamic group, and needs Init to have set these; the
 * direct import uses no groups. Both create objects through ImportOnePropOnly and MakeInstance,
 * which adds each one to m_propInstances.
 */
#include "terrain/props/PropPlacementControl.h"

#include "engine/common/VexaUtil.h"
#include "platform/render/StaticBatch.h"
#include "terrain/TerrainFile.h"

namespace TileSystem {
namespace {

using QELM::VexaUtil;

constexpr float TreeSpan = 64;
constexpr int TreeBucket = 10;
constexpr int TreeDepth = 5;

}  // namespace

void PropPlacementControl::Describe(Platform::FieldTable<PropPlacementControl>& table) {
    table.Field("ShowGizmo", &PropPlacementControl::ShowGizmo);
}

std::unique_ptr<PropTree> PropPlacementControl::NewTree() {
    return std::make_unique<PropTree>(GraphicUtils::AABB(Vector2(0), Vector2(TreeSpan)), TreeBucket,
                                      TreeDepth);
}

// Clearing the handle lists does not destroy the objects behind them, which is why ResetProps
// destroys before it calls this. Groups that are found by name are used again.
void PropPlacementControl::Init() {
    Prefabs.clear();
    Props.clear();
    m_propInstances.clear();
    m_propsToBeDelete.clear();
    m_qtRoot = NewTree();
    ShowGizmo = false;
    IsInit = true;
    PropInstanceGroup = FindOrMakeGroup("PropsGroup");
    PropInstanceGroupDynamic = FindOrMakeGroup("DynamicPropsGroup");
}

Transform& PropPlacementControl::FindOrMakeGroup(const std::string& name) const {
    SceneObject* found = SceneObject::Find(name);
    return (found ? *found : SceneObject::Create(name, GetTransform().Parent())).GetTransform();
}

void PropPlacementControl::ResetProps() {
    DestroyItems();
    DestroyAll(m_propInstances);
    Init();
}

void PropPlacementControl::ClearProps() {
    DestroyItems();
    Prefabs.clear();
}

void PropPlacementControl::DestroyItems() {
    m_qtRoot->Clear();
    for (const SharedProp& item : std::exchange(Props, {})) {
        Platform::DestroyNow(item->Instance);
    }
}

void PropPlacementControl::DestroyAll(std::vector<Handle<SceneObject>>& objects) {
    for (; !objects.empty(); objects.pop_back()) {
        Platform::DestroyNow(objects.back());
    }
}

Platform::Task PropPlacementControl::ImportIntoEditor(PropsData propsData) {
    ResetProps();
    Platform::Task load = LoadAndInstantiateProps(std::move(propsData));
    co_await std::move(load);
}

Platform::Task PropPlacementControl::LoadAndInstantiateProps(PropsData propsData) {
    QM::TerrainData::TerrainFile::Check(propsData);
    VexaUtil::LogTiming("Start loading props with cache {}", PropsCache.size());
    std::vector<SharedPrefab> prefabs;
    std::vector<size_t> slots;
    std::vector<std::string> addresses;
    // Each address takes a slot, filled or null, so that the prop indices stay valid. For the
    // addresses A (cached), B, an empty one and C, prefabs starts as {A, null, null, null}, slots
    // is {1, 3} and addresses is {B, C}.
    for (const std::string& address : propsData.PrefabsPath) {
        const auto cached = PropsCache.find(address);
        if (!address.empty() && cached == PropsCache.end()) {
            slots.push_back(prefabs.size());
            addresses.push_back(address);
        }
        prefabs.push_back(cached == PropsCache.end() ? nullptr : cached->second);
    }

    // Whoever runs this task may outlive the component.
    const Handle<PropPlacementControl> self = this;
    if (!addresses.empty()) {
        VexaUtil::LogTiming("Loading prop assets from stowables {}", addresses.size());
        size_t next = 0;
        // Relies on one call for each address, in their order, as only the running count tells
        // which slot a template belongs to.
        const auto take = [&](const SharedPrefab& prefab) {
            if (!prefab) {
                Platform::Log::Warning("Missing prefab {}", addresses[next]);
            }
            prefabs[slots[next++]] = prefab;
        };
        Platform::Task load =
            VexaUtil::LoadAssetsMaybeInEditMode<Platform::Template>(addresses, take);
        co_await std::move(load);
    }
    VexaUtil::LogTiming("Loaded prop assets");
    if (self) {
        // This appends, while the prop indices count from the front, so Prefabs has to be empty
        // when the load starts. ImportIntoEditor sees to that with its reset.
        Prefabs.insert(Prefabs.end(), prefabs.begin(), prefabs.end());
        InstantiateAll(propsData);
    }
}

void PropPlacementControl::InstantiateAll(const PropsData& propsData) {
    for (size_t i = 0; i < propsData.PrefabIds.size(); ++i) {
        if (SceneObject* instance =
                ImportOnePropOnly(propsData.PrefabIds[i], propsData.MatrixData[i].ToMatrix4X4())) {
            const bool isDynamic = instance->Layer() == Platform::Layers::Dynamic;
            instance->GetTransform().SetParent(isDynamic ? PropInstanceGroupDynamic
                                                         : PropInstanceGroup);
        }
    }
    // Has to follow the loop, which puts the static instances under this group. The dynamic ones
    // are kept out of the batch because they may move.
    Platform::StaticBatch::Combine(PropInstanceGroup->Owner());
}

SceneObject* PropPlacementControl::ImportOnePropOnly(int index, const Matrix4& matrix) {
    if (!IsIndexOf(index, Prefabs) || !Prefabs[index]) {
        return nullptr;
    }
    // The item only carries the pose to MakeInstance and is then gone, so ClearProps does not
    // reach the new object, but ResetProps does.
    PropItem item;
    item.SourcePrefab = Prefabs[index];
    item.SetPose(matrix);
    return &MakeInstance(item, nullptr);
}

void PropPlacementControl::ImportPropsOnly(const PropsData& propsData) {
    QM::TerrainData::TerrainFile::Check(propsData);
    Prefabs.clear();
    for (const std::string& path : propsData.PrefabsPath) {
        Prefabs.push_back(Platform::Assets::TryLoad<Platform::Template>(path));
    }
    for (size_t i = 0; i < propsData.PrefabIds.size(); ++i) {
        const Matrix4 m = propsData.MatrixData[i].ToMatrix4X4();
        SceneObject* instance = ImportOnePropOnly(propsData.PrefabIds[i], m);

        // Half a turn has no w to divide by, and keeps the rotation that the import gave it.
        const float w = std::sqrt(std::max(1 + m[0].x + m[1].y + m[2].z, 0.0f)) / 2;
        // For a pure rotation the sum under the root is 4w²: the identity gives sqrt(4) / 2 = 1,
        // and a quarter turn about y gives sqrt(2) / 2 = 0.707. The clamp keeps rounding from
        // taking the root of a negative number.
        if (instance && w > 0) {
            instance->GetTransform().SetLocalRotation(GetRotation(m, w));
        }
    }
}

Quaternion PropPlacementControl::GetRotation(const Matrix4& m, float w) {
    // The differences cancel the symmetric part of the matrix and leave 4w times the axis part.
    // For a quarter turn about y, m[2].x = 1 and m[0].z = -1, so y = 2 / (4 * 0.707) = 0.707. A w
    // of 0 would divide by zero.
    const Vector3 axis = Vector3(m[1].z - m[2].y, m[2].x - m[0].z, m[0].y - m[1].x) / (4 * w);
    return Platform::FromXyzw(axis.x, axis.y, axis.z, w);
}

SceneObject& PropPlacementControl::MakeInstance(const PropItem& item, Transform* parent) {
    SceneObject& instance = item.SourcePrefab ? item.SourcePrefab->Instantiate(parent)
                                              : SceneObject::Create("Missing prop", parent);
    instance.GetTransform().SetPosition(item.Position);
    instance.GetTransform().SetRotation(item.Rotation);
    instance.GetTransform().SetLocalScale(item.Scale);
    m_propInstances.emplace_back(instance);
    return instance;
}

}  // namespace TileSystem
