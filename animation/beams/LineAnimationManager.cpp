/*
 * Draws beams in batches, with one LineDataCache for each loaded material. A type id is an index
 * into m_dataCachePool and must stand for the same entry in m_prototypeNames, so the two lists
 * grow and are cleared together. Spawning stores that index in the animator, and each update
 * advances the animators, packs the visible ones into the cache of their type and then renders the
 * caches.
 */
#include "animation/beams/LineAnimationManager.h"

#include "animation/beams/LineDataCache.h"
#include "animation/effects/Sheets.h"
#include "platform/assets/Assets.h"
#include "platform/render/Graphics.h"

namespace QM_AnimationSystem {

LineAnimationManager::LineAnimationManager() = default;

// Defined here, where LineDataCache is a complete type, as destroying the pool's unique pointers
// requires.
LineAnimationManager::~LineAnimationManager() = default;

void LineAnimationManager::Init() {
    // Destroys the animators before the lists are cleared, since their TypeId points into the
    // pool.
    BaseAnimationManager::Init();
    m_useInstancing = Platform::Graphics::SupportsInstancing();
    m_prototypeNames.clear();
    m_dataCachePool.clear();
}

Platform::Task LineAnimationManager::ASyncLoadUnits(std::vector<std::string> unitNames) {
    for (const std::string& name : unitNames) {
        Platform::Task load = LoadMaterial(name);
        // Waiting for each load before the next keeps type ids in the order of the list, and lets
        // a name that occurs twice be found as loaded the second time.
        co_await std::move(load);
    }
    m_finishLoading = true;
    Log::Info("Finishing loading line material");
}

Platform::Task LineAnimationManager::LoadMaterial(std::string name) {
    if (GetAnimationTypeId(name) != NoId) {
        co_return;
    }
    const std::string address = fmt::format("Assets/BakedAssets/Effect/Lines/{}.mat", name);
    const auto request = Platform::Assets::LoadAsync<Material>(address);
    co_await request;
    if (!request.Result()) {
        Log::Error("Failed to load material for {} at {}", name, address);
        co_return;
    }
    // Reached only after a successful load, and nothing suspends between the two additions, so the
    // lists stay in step. If the second of three new materials fails, the first gets id 0 and the
    // third id 1.
    m_dataCachePool.push_back(std::make_unique<LineDataCache>(
        request.Result(), InstancePerPackage, m_useInstancing ? nullptr : MasterMesh()));
    m_prototypeNames.push_back(std::move(name));
}

std::unique_ptr<LineAnimator> LineAnimationManager::CreateAnimator(std::string_view unitType,
                                                                   int id) {
    const int typeId = GetAnimationTypeId(unitType);
    if (typeId == NoId) {
        return nullptr;
    }
    auto animator = std::make_unique<LineAnimator>(id, std::string(unitType));
    animator->TypeId = typeId;
    animator->ReadSheet(m_dataCachePool[typeId]->SourceMaterial());
    return animator;
}

int LineAnimationManager::SpawnNewUnit(std::string_view unitType, int, const Vector3& position,
                                       const Quaternion&, const Vector3& scale) {
    const int unitId = AddAnimator(unitType);
    // The rotation passed in is not used; this kind of spawn starts from the identity.
    UpdateUnitTransform(unitId, position, Platform::IdentityRotation, scale);
    return unitId;
}

int LineAnimationManager::SpawnNewUnit(int unitTypeId, int unitNum, const Vector3& position,
                                       const Quaternion& rotation, const Color& color) {
    return SpawnNewUnit(unitTypeId, unitNum, position, rotation, Vector3(1), color);
}

int LineAnimationManager::SpawnNewUnit(std::string_view unitType, int, const Vector3& position,
                                       const Quaternion& rotation, const Vector3& targetPos,
                                       float width) {
    const int unitId = AddAnimator(unitType);
    GetAnimator(unitId, [&](LineAnimator& animator) {
        // Target and width are set before Place, because Place ends in UpdateMatrix, which should
        // already find them.
        animator.TargetPos = targetPos;
        animator.OriginalWidth = width;
        animator.Place(position, rotation, Vector3(1));
    });
    return unitId;
}

int LineAnimationManager::SpawnNewUnit(int unitTypeId, int unitNum, const Vector3& position,
                                       const Quaternion& rotation, const Vector3& targetPos,
                                       float width, const Color& color) {
    const int unitId =
        SpawnNewUnit(NameOf(unitTypeId), unitNum, position, rotation, targetPos, width);
    SetUnitTintColor(unitId, color);
    return unitId;
}

void LineAnimationManager::UpdateUnitTransform(int unitId, const Vector3& curPosition,
                                               const Vector3& targetPosition) {
    GetAnimator(unitId, [&](LineAnimator& animator) {
        // Only stores the position, so it goes first and UpdateTargets then runs with both ends up
        // to date.
        animator.SetRootPosition(curPosition);
        animator.UpdateTargets(targetPosition);
    });
}

void LineAnimationManager::UpdateUnitTarget(int unitId, const Vector3& targetPos) {
    GetAnimator(unitId, [&](LineAnimator& animator) { animator.UpdateTargets(targetPos); });
}

void LineAnimationManager::UpdateLineWidth(int unitId, float width) {
    GetAnimator(unitId, [&](LineAnimator& animator) {
        animator.OriginalWidth = width;
        // The width is a plain field, so storing it refreshes nothing by itself.
        animator.UpdateMatrix();
    });
}

void LineAnimationManager::UpdateAllAnimator() {
    GetAnimators([](LineAnimator& animator) { animator.UpdateAnimation(); });
}

void LineAnimationManager::OnUpdate() {
    if (!m_finishLoading) {
        return;
    }
    // Hidden beams are advanced too, so they are not behind when they become visible again; only
    // packing skips them.
    UpdateAllAnimator();
    GetAnimators([this](const LineAnimator& animator) {
        if (animator.IsVisibale()) {
            m_dataCachePool[animator.TypeId]->Pack(animator);
        }
    });
    // Rendering waits until all beams are packed, so that beams of one type share draws whatever
    // order they were spawned in.
    for (const auto& cache : m_dataCachePool) {
        cache->Render();
    }
}

const std::shared_ptr<Mesh>& LineAnimationManager::QuadMesh() const {
    return Mesh::Quad();
}

const std::shared_ptr<Mesh>& LineAnimationManager::MasterMesh() {
    // Built on first need, which is only without instancing, and then shared by the caches. Init
    // does not drop it, so later levels use it again.
    if (!m_masterMesh) {
        m_masterMesh = Sheets::CreateMasterMesh(InstancePerPackage);
    }
    return m_masterMesh;
}

}  // namespace QM_AnimationSystem
