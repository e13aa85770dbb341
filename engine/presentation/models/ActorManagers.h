#pragma once

#include <optional>

#include "animation/AnimationManager.h"
#include "engine/data/actors/ActorInfo.h"
#include "engine/simulation/SharedDataSystem.h"

namespace QELM::Engine::Presentation {

/// The scene's four managers, by the kind of resource. A manager that the scene lacks has no
/// resources, so an actor's kind always has its manager.
class ActorManagers {
public:
    explicit ActorManagers(const SharedDataSystem& shared);

    /// Null for the kinds that are not drawn.
    QM_AnimationSystem::AnimationManager* Drawing(ActorResourceType kind) const;

    /// Nothing for a resource that is not loaded.
    std::optional<int> FindTypeId(const ActorResource& resource) const;

    /// Returns the id of the new instance.
    int Create(ActorResourceType kind, int typeId, const QM_AnimationSystem::Pose& pose,
               const Vector3& scale) const;

    /// Never true for the kind `None`.
    bool IsFinished(ActorResourceType kind, int instanceId) const;
    void Remove(ActorResourceType kind, int instanceId) const;

    QM_AnimationSystem::GpuAnimationManager* const Models;
    QM_AnimationSystem::LineAnimationManager* const Beams;
    QM_AnimationSystem::ParticleManager* const Effects;
    SoundManager* const Sounds;
};

}  // namespace QELM::Engine::Presentation
