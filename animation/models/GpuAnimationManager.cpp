/*
 * Loads models by name, makes the animators that stand for their instances, and draws the visible
 * ones each frame. ASyncLoadUnits needs Init first; it fetches the mesh effects if none are held,
 * numbers them, and then turns each model's data into a library entry with animation info and
 * vertex caches. CreateAnimator links an animator to the info and caches of its model. Once a load
 * has finished, OnUpdate has the visible animators packed into the cache of their current look,
 * and only then renders the caches of every model.
 */
#include "animation/models/GpuAnimationManager.h"

#include <algorithm>

#include "animation/models/ModelLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/core/Errors.h"

namespace QM_AnimationSystem {
namespace {

const AnimationInfo& NoInfo() {
    static const AnimationInfo none("");
    return none;
}

/// The keys of a map, by the rising number that `numberOf` finds in their values.
template <typename Map, typename NumberOf>
std::vector<std::string> NamesByNumber(const Map& entries, NumberOf numberOf) {
    std::vector<std::string> names;
    for (const auto& [name, value] : entries) {
        names.push_back(name);
    }
    // std::invoke takes a function or a pointer to a member alike, so GetTriggerNames can pass a
    // field. With a numbered 1 and b numbered 0, the result is b, a.
    std::ranges::sort(names, {}, [&](const std::string& name) {
        return std::invoke(numberOf, entries.at(name));
    });
    return names;
}

}  // namespace

void GpuAnimationManager::Describe(Platform::FieldTable<GpuAnimationManager>& table) {
    table.Field("DrawShadows", &GpuAnimationManager::DrawShadows);
}

GpuAnimationManager::GpuAnimationManager() : m_models(std::make_unique<ModelLibrary>()) {}

GpuAnimationManager::~GpuAnimationManager() = default;

void GpuAnimationManager::Init() {
    BaseAnimationManager::Init();
    m_models = std::make_unique<ModelLibrary>();
    // The effects themselves stay in m_meshCollection. The next ASyncLoadUnits numbers them again,
    // and until then GetMeshEffectId finds no name.
    m_meshEffectDict.clear();
    m_cacheFactory = std::make_unique<VertexCacheFactory>();
    // Replaces any value set before Init. To choose the shadow by hand, set it after Init and
    // before the load, as PrepareModel reads it when a model is registered.
    UseSimpleShadow = !m_cacheFactory->UsesInstancing();
}

void GpuAnimationManager::OnDestroy() {
    BaseAnimationManager::Init();
    m_models = std::make_unique<ModelLibrary>();
    // Unlike Init, this lets go of the effects, so a later load has to fetch them again.
    m_meshCollection.reset();
}

Platform::Task GpuAnimationManager::ASyncLoadUnits(std::vector<std::string> unitNames) {
    if (!m_cacheFactory) {
        throw Platform::InvalidOperationError("Models cannot be loaded before Init has succeeded.");
    }
    if (!m_meshCollection) {
        co_await LoadMeshEffects();
    }
    // Done on each load and not just after fetching, since Init clears the ids but keeps the
    // effects.
    NumberMeshEffects();
    Platform::Task models = LoadModels(std::move(unitNames));
    co_await std::move(models);
    m_finishLoading = true;
}

Platform::Task GpuAnimationManager::LoadMeshEffects() {
    const auto request =
        Platform::Assets::LoadAsync<MeshEffectCollection>(MeshEffectCollection::AssetPath);
    co_await request;
    m_meshCollection = request.Result();
    if (!m_meshCollection || m_meshCollection->MeshEffectList.empty()) {
        Log::Error("No mesh effects could be loaded from {}; models keep their plain look.",
                   MeshEffectCollection::AssetPath);
        // The plain effect alone keeps the list from being empty. It gets id 0, and later loads do
        // not ask for the asset again while this list is held.
        m_meshCollection = std::make_shared<MeshEffectCollection>(
            MeshEffectCollection{{m_cacheFactory->PlainEffect()}});
    }
}

void GpuAnimationManager::NumberMeshEffects() {
    int id = 0;
    // The id is the effect's place in the list, and GpuAnimator uses that number as an index into
    // CacheVariations, so the caches have to follow the same order. A repeated name keeps its last
    // place: A, B, A gives B the id 1 and A the id 2.
    for (const MeshEffect& effect : m_meshCollection->MeshEffectList) {
        m_meshEffectDict[effect.EffectName] = id++;
    }
}

Platform::Task GpuAnimationManager::LoadModels(std::vector<std::string> names) {
    std::vector<std::string> addresses;
    std::ranges::transform(names, std::back_inserter(addresses), AnimationUnitData::AddressOf);
    const auto request = Platform::Assets::LoadAllAsync<AnimationUnitData>(std::move(addresses));
    co_await request;
    // Results are matched to names by position, so both lists must keep one order. Only the
    // addresses were moved away; the names are still whole.
    for (size_t i = 0; i < names.size(); ++i) {
        RegisterModel(names[i], request.Result()[i]);
    }
}

void GpuAnimationManager::RegisterModel(const std::string& name,
                                        const std::shared_ptr<AnimationUnitData>& data) {
    if (!data) {
        Log::Error("Failed to load GpuAnimation prefab at {}", name);
        return;
    }
    if (m_models->Find(name)) {
        return;
    }
    // PrepareModel finishes before Add is entered, so a model whose data throws leaves no entry,
    // and CreateAnimator gives null for its name. The other models still load.
    try {
        m_models->Add(name, PrepareModel(name, data));
    } catch (const Platform::Error& error) {
        Log::Error("The raw animation data of the model {} is invalid: {}", name, error.what());
    }
}

LoadedModel GpuAnimationManager::PrepareModel(const std::string& name,
                                              const std::shared_ptr<AnimationUnitData>& data) {
    // Without raw animation the model is static: its info is made from the name alone, and its
    // caches get no mesh effects. DrawShadows counts only on this path, UseSimpleShadow only on
    // the animated one.
    if (!data->RawAnimationData) {
        return {data, std::make_shared<AnimationInfo>(name),
                m_cacheFactory->CreateStaticCaches(*data, DrawShadows)};
    }
    const RawAnimation& animation = m_models->AnimationOf(*data->RawAnimationData);
    return {data, animation.Info,
            m_cacheFactory->CreateAnimatedCaches(
                *data, animation.Bones, m_meshCollection->MeshEffectList, UseSimpleShadow)};
}

std::unique_ptr<GpuAnimator> GpuAnimationManager::CreateAnimator(std::string_view unitType,
                                                                 int id) {
    const LoadedModel* model = m_models->Find(unitType);
    if (!model) {
        return nullptr;
    }
    auto animator = std::make_unique<GpuAnimator>(id, std::string(unitType));
    animator->SetAnimInfo(model->Info);
    animator->CacheVariations = model->Caches;
    return animator;
}

int GpuAnimationManager::SpawnNewUnit(std::string_view unitType, int, const Vector3& position,
                                      const Quaternion& rotation, const Vector3& scale) {
    const int unitId = AddAnimator(unitType);
    UpdateUnitTransform(unitId, position, rotation, scale);
    return unitId;
}

int GpuAnimationManager::SpawnNewUnit(int unitTypeId, int unitNum, const Vector3& position,
                                      const Quaternion& rotation, const Color& teamColor,
                                      const Color& tintColor) {
    // The overloads order the two colours differently: this one takes team before tint, the one it
    // calls takes tint before team. Both are Color, so a mix-up would still compile.
    return SpawnNewUnit(unitTypeId, unitNum, position, rotation, Vector3(1), tintColor, teamColor);
}

int GpuAnimationManager::SpawnNewUnit(int unitTypeId, int unitNum, const Vector3& position,
                                      const Quaternion& rotation, const Vector3& scale,
                                      const Color& tintColor, const Color& teamColor) {
    const int unitId = SpawnNewUnit(unitTypeId, unitNum, position, rotation, scale, tintColor);
    SetUnitTeamColor(unitId, teamColor);
    return unitId;
}

void GpuAnimationManager::UpdateAllAnimator() {
    // GpuAnimator::UpdateMatrix advances the animation as well, so an instance that is posed and
    // also reached by this call in one frame moves on by two steps.
    GetAnimators([](GpuAnimator& animator) { animator.UpdateAnimation(); });
}

void GpuAnimationManager::OnUpdate() {
    if (m_finishLoading) {
        CollectData();
        Render();
    }
}

void GpuAnimationManager::CollectData() {
    // The animators lie apart on the heap; asking for each a few entries early overlaps the waits.
    constexpr size_t LookAhead = 8;
    AnimatorCollection().ForEachLookingAhead<LookAhead>(
        [](const GpuAnimator& animator) { animator.PrefetchDrawnState(); },
        [](const GpuAnimator& animator) {
            // A hidden animator is packed nowhere and so not drawn, though its animation still
            // advances when its pose is set.
            if (!animator.IsVisibale()) {
                return;
            }
            if (const auto* cache =
                    EntryAt(animator.CacheVariations, animator.CurrentCacheVariationId)) {
                (*cache)->Pack(animator);
            } else {
                // Reached when the variation id has no cache, for instance when the model's list
                // is empty. The unit is left out of this frame, and the warning comes again on the
                // next.
                Log::Warning(animator.Name);
            }
        });
}

void GpuAnimationManager::Render() {
    for (const LoadedModel& model : m_models->Models()) {
        for (const std::unique_ptr<VertexCache>& cache : model.Caches) {
            cache->Render();
        }
    }
}

void GpuAnimationManager::SetUnitTeamColor(int unitId, const Color& teamColor) {
    GetAnimator(unitId, [&](GpuAnimator& animator) { animator.TeamColor = teamColor.ToVector(); });
}

void GpuAnimationManager::SetVisible(int unitId, bool visibility) {
    GetAnimator(unitId, [&](GpuAnimator& animator) { animator.SetIsVisibale(visibility); });
}

const std::vector<std::string>& GpuAnimationManager::TypeNames() const {
    return m_models->Names();
}

const AnimationInfo& GpuAnimationManager::InfoOf(int unitTypeId) const {
    const LoadedModel* model = m_models->Find(unitTypeId);
    // The reference leads into the library's model, so do not keep it past Init or OnDestroy,
    // which replace the library.
    return model ? *model->Info : NoInfo();
}

GpuAnimationManager::UnitBounds GpuAnimationManager::GetUnitBoundsInfo(
    std::string_view unitTypeName) const {
    const LoadedModel* model = m_models->Find(unitTypeName);
    return model ? UnitBounds{model->Data->UnitCenterPos, model->Data->UnitRadius} : UnitBounds{};
}

float GpuAnimationManager::GetAnimationClipDuration(int unitTypeId, int animationClipId) const {
    const AnimationInfo& info = InfoOf(unitTypeId);
    // The id gives the clip's index, and the index its frame count. A clip of 60 frames at a rate
    // of 30 lasts 2 seconds.
    const int* frameCount = EntryAt(info.ClipFrameCounts, info.GetClipIndex(animationClipId));
    return frameCount ? *frameCount / AnimationInfo::FrameRate : 0;
}

int GpuAnimationManager::GetClipId(int unitTypeId, std::string_view clipName) const {
    return InfoOf(unitTypeId).GetClipId(clipName);
}

const IdsByName& GpuAnimationManager::GetAllClipNames(int unitId) const {
    const GpuAnimator* animator = GetAnimatorInstance(unitId);
    // Takes a unit id, where its neighbours take a type id. The table returned belongs to the info
    // itself, so it is not copied.
    return (animator ? *animator->AnimInfo() : NoInfo()).ClipNameDict;
}

int GpuAnimationManager::GetMeshEffectId(std::string_view effectName) const {
    const auto found = m_meshEffectDict.find(effectName);
    return found == m_meshEffectDict.end() ? NoId : found->second;
}

void GpuAnimationManager::SetMeshEffect(int unitId, int effectId) {
    GetAnimator(unitId, [&](GpuAnimator& animator) { animator.SetMeshEffect(effectId); });
}

void GpuAnimationManager::ApplyMeshEffect(int unitId, int effectId) {
    GetAnimator(unitId, [&](GpuAnimator& animator) { animator.ApplyMeshEffect(effectId); });
}

void GpuAnimationManager::RemoveMeshEffect(int unitId, int effectId) {
    GetAnimator(unitId, [&](GpuAnimator& animator) { animator.RemoveMeshEffect(effectId); });
}

void GpuAnimationManager::RemoveAllMeshEffect(int unitId) {
    GetAnimator(unitId, [](GpuAnimator& animator) { animator.RemoveAllMeshEffect(); });
}

int GpuAnimationManager::GetAttachmentId(int unitTypeId, std::string_view attachmentName) const {
    return InfoOf(unitTypeId).GetAttachmentId(attachmentName);
}

std::vector<std::string> GpuAnimationManager::GetAttachmentNames(int unitTypeId) const {
    return NamesByNumber(InfoOf(unitTypeId).AttachmentNameDict, std::identity());
}

Matrix4 GpuAnimationManager::GetAttachmentMatrix(int unitId, int attachmentId) const {
    const GpuAnimator* animator = GetAnimatorInstance(unitId);
    // Gives the current frame alone, without the blend that GetAttachmentPositionAndRotation
    // applies. An unknown unit gets the identity matrix.
    return animator ? animator->GetAttachmentMatrix(attachmentId) : Matrix4(1);
}

Pose GpuAnimationManager::GetAttachmentPositionAndRotation(int unitId, int attachmentId) const {
    const GpuAnimator* animator = GetAnimatorInstance(unitId);
    return animator ? animator->GetBlendedAttachmentPose(attachmentId) : Pose{};
}

std::vector<std::string> GpuAnimationManager::GetTriggerNames(int unitTypeId) const {
    return NamesByNumber(InfoOf(unitTypeId).EventDict, &AnimationInfo::NumberedEvent::Index);
}

int GpuAnimationManager::GetTriggerId(int unitTypeId, std::string_view triggerName) const {
    const auto& events = InfoOf(unitTypeId).EventDict;
    const auto found = events.find(triggerName);
    return found == events.end() ? NoId : found->second.Index;
}

const std::vector<int>& GpuAnimationManager::GetActiveTriggers(int unitId) {
    static const std::vector<int> none;
    GpuAnimator* animator = GetAnimatorInstance(unitId);
    // Asking marks the events as consumed, so a second call before the next update gets an empty
    // list.
    return animator ? animator->RetriveActiveEventId() : none;
}

const AnimationTexture* GpuAnimationManager::FindTexture(std::string_view name) const {
    const RawAnimation* animation = m_models->FindAnimation(name);
    return animation ? &animation->Bones : nullptr;
}

const AnimationTexture* GpuAnimationManager::FindTexture(int index) const {
    const RawAnimation* animation = m_models->FindAnimation(index);
    return animation ? &animation->Bones : nullptr;
}

std::shared_ptr<Mesh> GpuAnimationManager::CreateMasterMesh(std::shared_ptr<Mesh> mesh, int) {
    return mesh;
}

}  // namespace QM_AnimationSystem
