#pragma once

#include "animation/models/GpuAnimator.h"
#include "engine/presentation/models/ActorManagers.h"
#include "engine/presentation/models/ModelActorComponents.h"

namespace QELM::Engine::Presentation {

/// Brings the instance that shows a placed actor in line with the actor's components, and reads
/// back where its host sites have come to be. It serves for one actor and one update.
class InstanceDriver {
public:
    InstanceDriver(const ActorManagers& managers, const ActorComponent& actor,
                   const ModelActorComponent& model, const ModelActorStateComponent& placed,
                   ModelActorAnimationStateComponent& playback);

    /// Creates the instance if there is none yet.
    void UpdateAnimation(ModelActorAnimationCommandComponent& command, float timeScale);
    void ApplyMiscCommands(ModelActorMiscCommandComponent& commands) const;

    /// This is also what advances a model's clip.
    void UpdatePose() const;
    /// Works out the sites that are kept. Those that are not are worked out when they are read.
    void UpdateHostSites(Buffer<ModelActorHostSiteComponent>& sites) const;

private:
    int Id() const { return m_playback.AnimationInstanceId; }
    bool IsModel() const { return m_actor.AnimationType == ActorResourceType::GpuAnimation; }
    QM_AnimationSystem::Pose Pose() const;
    Vector3 Scale() const { return Vector3(m_model.ModelScale.AsFloat()); }

    /// Looks the instance up once, for the rest of the update.
    void FindInstance();
    bool IsFinished() const;
    void Restart(ModelActorAnimationCommandComponent& command, float timeScale);
    bool HasSpeedChanged(FP speedOffset, float timeScale) const;
    void SetSpeed(FP speedOffset, float timeScale);

    const ActorManagers& m_managers;
    const ActorComponent& m_actor;
    const ModelActorComponent& m_model;
    const ModelActorStateComponent& m_placed;
    ModelActorAnimationStateComponent& m_playback;

    /// Null for a sound, and for an actor without a resource.
    QM_AnimationSystem::AnimationManager* m_drawing;
    /// The instance that `m_drawing` shows, once UpdateAnimation has found it; null when it has
    /// none. `m_shownModel` is the same one when it is a model.
    QM_AnimationSystem::BaseAnimator* m_animator = nullptr;
    QM_AnimationSystem::GpuAnimator* m_shownModel = nullptr;
};

}  // namespace QELM::Engine::Presentation
