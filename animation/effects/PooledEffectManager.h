#pragma once

#include "animation/AnimatorOwner.h"
#include "animation/effects/PooledAnimator.h"
#include "platform/scene/Template.h"

namespace QM_AnimationSystem {

/// Base of the sub-managers whose effects are copies of object templates. A removed effect's object
/// waits, deactivated, for the next spawn of its name; none is ever destroyed. There is no work to
/// do per frame.
class PooledEffectManager : public AnimatorOwner<PooledAnimator> {
public:
    void Init() override;

    /// Lets go of the templates and forgets the pools; their objects go with the parent.
    void Clear();

    void Update() {}
    void UpdateAllAnimator() override {}

    /// A template that is missing is logged and gets no type id. One that lacks the component is
    /// logged and keeps its type id, but has no pool: its spawns give NoId.
    Platform::Task ASyncLoadUnits(std::vector<std::string> unitNames) override;

    using AnimationManager::SpawnNewUnit;
    int SpawnNewUnit(std::string_view unitType, int unitNum, const Vector3& position,
                     const Quaternion& rotation, const Vector3& scale = Vector3(1)) override;

    std::unique_ptr<PooledAnimator> CreateAnimator(std::string_view unitType, int id) override;
    void RemoveAnimator(int id) override;

protected:
    /// What tells one kind of pooled effect from another.
    struct Kind {
        /// Where its templates are.
        std::string_view Folder;
        bool LogsEachTemplate;
        std::string_view NoComponentText;
        std::string_view FinishedText;

        /// Picks the component whose object is copied; null when there is none.
        Platform::Component* (*FindSource)(const Platform::SceneObject& root);
        std::unique_ptr<PooledAnimator> (*MakeAnimator)(int id, std::string type,
                                                        Platform::Component& instance,
                                                        const Platform::Component& source);
    };

    /// The copies become children of `parent`.
    PooledEffectManager(Platform::Transform& parent, const Kind& kind)
        : m_parent(parent), m_kind(kind) {}

    template <typename Source>
    static Platform::Component* FirstOf(const Platform::SceneObject& root) {
        return root.GetComponentInChildren<Source>();
    }

    const std::vector<std::string>& TypeNames() const override { return m_prefabNames; }

private:
    /// The pool of one name.
    struct PrefabCache {
        std::shared_ptr<Platform::Template> Prefab;
        /// Null when the template lacks the component.
        Platform::Handle<Platform::Component> Source;
        /// The last one returned is lent first.
        std::vector<Platform::Handle<Platform::Component>> InActiveInstances = {};
    };

    std::string AddressOf(std::string_view name) const;
    void AddCache(const std::string& name, const std::shared_ptr<Platform::Template>& prefab);
    PrefabCache* FindCache(std::string_view name);
    Platform::Component& TakeInstance(PrefabCache& cache);

    Platform::Handle<Platform::Transform> m_parent;
    Kind m_kind;

    // Both by type id.
    std::vector<std::string> m_prefabNames;
    std::vector<PrefabCache> m_prefabCaches;
};

}  // namespace QM_AnimationSystem
