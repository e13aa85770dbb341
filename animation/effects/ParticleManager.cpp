#include "animation/effects/ParticleManager.h"

#include "animation/AnimationModelCollection.h"
#include "animation/effects/MiscManager.h"
#include "animation/effects/ParticleSystemManager.h"
#include "animation/effects/SequenceImageManager.h"
#include "animation/effects/TrailManager.h"
#include "platform/assets/Assets.h"

namespace QM_AnimationSystem {
namespace {

template <typename Manager, typename... Arguments>
void CreateOnce(std::unique_ptr<Manager>& manager, Arguments&... arguments) {
    if (!manager) {
        manager = std::make_unique<Manager>(arguments...);
        manager->Init();
    }
}

/// Null for an effect that the collection does not list, or when there is no collection.
const int* TypeIn(const AnimationModelCollection* collection, std::string_view name) {
    return collection
               ? EntryAt(collection->ParticleTypeList, IndexOf(collection->ParticleNameList, name))
               : nullptr;
}

}  // namespace

ParticleManager::ParticleManager() = default;

ParticleManager::~ParticleManager() = default;

void ParticleManager::Init() {
    m_unitNames.clear();
    m_unitTypes.clear();
    m_finishLoading = false;
    CreateOnce(SiManager);
    CreateOnce(PsManager, GetTransform());
    CreateOnce(TlManager, GetTransform());
    CreateOnce(MiscManager, GetTransform());
}

void ParticleManager::OnDestroy() {
    AnimationModelCollection.reset();
    PsManager->Clear();
    SiManager->Clear();
    TlManager->Clear();
    MiscManager->Clear();
}

Platform::Task ParticleManager::ASyncLoadUnits(std::vector<std::string> unitNames) {
    using Collection = QM_AnimationSystem::AnimationModelCollection;
    if (!SiManager) {
        Init();
    }
    const auto request = Platform::Assets::LoadAsync<Collection>(Collection::AssetPath);
    co_await request;
    AnimationModelCollection = request.Result();
    if (!AnimationModelCollection) {
        Log::Error("Failed to load the resource collection at {}", Collection::AssetPath);
    }

    const NamesByType names = RegisterNames(unitNames);
    for (int type = 0; type < TypeCount; ++type) {
        Platform::Task load = SubManager(type)->ASyncLoadUnits(names[type]);
        co_await std::move(load);
    }
    ForgetNamesWithoutPool();
    m_finishLoading = true;
    Log::Info("Finishing loading all particle effects");
}

void ParticleManager::StartLoadingLevelUnits(std::vector<std::string> unitNames) {
    StartTask(ASyncLoadUnits(std::move(unitNames)));
}

ParticleManager::NamesByType ParticleManager::RegisterNames(
    const std::vector<std::string>& unitNames) {
    NamesByType namesByType;
    for (const std::string& name : unitNames) {
        const int* type = TypeIn(AnimationModelCollection.get(), name);
        if (!type) {
            Log::Error("{} not exists please check", name);
        } else if (m_unitTypes.emplace(name, *type).second) {
            m_unitNames.push_back(name);
            if (auto* names = EntryAt(namesByType, *type)) {
                names->push_back(name);
            }
        }
    }
    return namesByType;
}

void ParticleManager::ForgetNamesWithoutPool() {
    std::erase_if(m_unitTypes, [this](const auto& entry) {
        const auto* pools = dynamic_cast<const PooledEffectManager*>(SubManager(entry.second));
        return pools && pools->GetAnimationTypeId(entry.first) == NoId;
    });
    std::erase_if(m_unitNames,
                  [this](const std::string& name) { return !m_unitTypes.contains(name); });
}

AnimationManager* ParticleManager::SubManager(int type) const {
    switch (static_cast<ParticleType>(type)) {
        case ParticleType::Flipbook: return SiManager.get();
        case ParticleType::ParticleSystem: return PsManager.get();
        case ParticleType::Trail: return TlManager.get();
        case ParticleType::Misc: return MiscManager.get();
    }
    return nullptr;
}

int ParticleManager::SpawnNewUnit(std::string_view unitType, int unitNum, const Vector3& position,
                                  const Quaternion& rotation, const Vector3& scale) {
    const auto found = m_unitTypes.find(unitType);
    const int type = found == m_unitTypes.end() ? NoId : found->second;
    AnimationManager* manager = SubManager(type);
    // By name, since each sub-manager numbers its types in its own way.
    const int id =
        manager ? manager->SpawnNewUnit(unitType, unitNum, position, rotation, scale) : NoId;
    return id == NoId ? NoId : id * TypeCount + type;
}

// The remainder of a negative id is negative too, so NoId leads to no sub-manager.

void ParticleManager::RemoveUnit(int unitId) {
    if (AnimationManager* manager = SubManager(unitId % TypeCount)) {
        manager->RemoveUnit(unitId / TypeCount);
    }
}

BaseAnimator* ParticleManager::FindAnimator(int unitId) const {
    const AnimationManager* manager = SubManager(unitId % TypeCount);
    return manager ? manager->FindAnimator(unitId / TypeCount) : nullptr;
}

int ParticleManager::UnitCount() const {
    int count = 0;
    for (int type = 0; type < TypeCount; ++type) {
        if (const AnimationManager* manager = SubManager(type)) {
            count += manager->UnitCount();
        }
    }
    return count;
}

void ParticleManager::OnUpdate() {
    if (m_finishLoading) {
        SiManager->Update();
        PsManager->Update();
        TlManager->Update();
        MiscManager->Update();
    }
}

}  // namespace QM_AnimationSystem
