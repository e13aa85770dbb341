#include "animation/effects/PooledEffectManager.h"

#include "platform/assets/Assets.h"

namespace QM_AnimationSystem {

void PooledEffectManager::Init() {
    AnimatorOwner::Init();
    Clear();
}

void PooledEffectManager::Clear() {
    m_prefabNames.clear();
    m_prefabCaches.clear();
}

Platform::Task PooledEffectManager::ASyncLoadUnits(std::vector<std::string> unitNames) {
    if (!unitNames.empty()) {
        std::vector<std::string> addresses;
        for (const std::string& name : unitNames) {
            addresses.push_back(AddressOf(name));
        }
        const auto request = Platform::Assets::LoadAllAsync<Platform::Template>(addresses);
        co_await request;
        for (size_t i = 0; i < unitNames.size(); ++i) {
            AddCache(unitNames[i], request.Result()[i]);
        }
    }
    Log::Info(m_kind.FinishedText);
}

std::string PooledEffectManager::AddressOf(std::string_view name) const {
    return fmt::format("{}{}.prefab", m_kind.Folder, name);
}

void PooledEffectManager::AddCache(const std::string& name,
                                   const std::shared_ptr<Platform::Template>& prefab) {
    if (!prefab) {
        Log::Error("Failed to load particle prefab {} at {}", name, AddressOf(name));
        return;
    }
    if (m_kind.LogsEachTemplate) {
        Log::Info("Load particle prefab {}", name);
    }
    if (GetAnimationTypeId(name) != NoId) {
        return;
    }
    // A template without the component still holds its type id, so that the names after it keep
    // theirs; it has no pool, and spawning it gives no effect.
    Platform::Component* source = m_kind.FindSource(prefab->Root());
    m_prefabNames.push_back(name);
    m_prefabCaches.push_back({prefab, source});
    if (!source) {
        Log::Error("{}: {}", m_kind.NoComponentText, AddressOf(name));
    }
}

PooledEffectManager::PrefabCache* PooledEffectManager::FindCache(std::string_view name) {
    return EntryAt(m_prefabCaches, GetAnimationTypeId(name));
}

Platform::Component& PooledEffectManager::TakeInstance(PrefabCache& cache) {
    while (!cache.InActiveInstances.empty()) {
        Platform::Component* waiting = cache.InActiveInstances.back();
        cache.InActiveInstances.pop_back();
        if (waiting) {
            return *waiting;
        }
    }
    return Platform::InstantiateOwner(*cache.Source, m_parent);
}

std::unique_ptr<PooledAnimator> PooledEffectManager::CreateAnimator(std::string_view unitType,
                                                                    int id) {
    PrefabCache* cache = FindCache(unitType);
    if (!cache || !cache->Source) {
        return nullptr;
    }
    Platform::Component& instance = TakeInstance(*cache);
    instance.Owner().SetActive(true);
    return m_kind.MakeAnimator(id, std::string(unitType), instance, *cache->Source);
}

int PooledEffectManager::SpawnNewUnit(std::string_view unitType, int, const Vector3& position,
                                      const Quaternion& rotation, const Vector3& scale) {
    const int unitId = AddAnimator(unitType);
    GetAnimator(unitId,
                [&](PooledAnimator& animator) { animator.Spawn(position, rotation, scale); });
    return unitId;
}

void PooledEffectManager::RemoveAnimator(int id) {
    GetAnimator(id, [this](const PooledAnimator& animator) {
        PrefabCache* cache = FindCache(animator.TypeName);
        if (cache && animator.Instance()) {
            cache->InActiveInstances.push_back(animator.Instance());
        }
    });
    AnimatorOwner::RemoveAnimator(id);
}

}  // namespace QM_AnimationSystem
