/*
 * Routes each request about an actor's instance to the manager for its resource kind, so that
 * callers can treat models, beams, particles and sounds alike. Drawing picks the manager of a
 * drawn kind, and the other methods take a null from it to mean a sound or nothing at all. The ids
 * form a chain: FindTypeId gives the type id that Create takes, and Create gives the instance id
 * that IsFinished and Remove take.
 */
#include "engine/presentation/models/ActorManagers.h"

#include "animation/beams/LineAnimationManager.h"
#include "animation/effects/ParticleManager.h"
#include "animation/models/GpuAnimationManager.h"
#include "engine/presentation/sound/SoundManager.h"

namespace QELM::Engine::Presentation {

ActorManagers::ActorManagers(const SharedDataSystem& shared)
    : Models(shared.GpuAnimationManager()),
      Beams(shared.BeamAnimationManager()),
      Effects(shared.ParticleAnimationManager()),
      Sounds(shared.SoundManager()) {}

QM_AnimationSystem::AnimationManager* ActorManagers::Drawing(ActorResourceType kind) const {
    switch (kind) {
        case ActorResourceType::GpuAnimation: return Models;
        case ActorResourceType::BeamAnimation: return Beams;
        case ActorResourceType::ParticleAnimation: return Effects;
        default: return nullptr;
    }
}

std::optional<int> ActorManagers::FindTypeId(const ActorResource& resource) const {
    if (const auto* manager = Drawing(resource.ResourceType)) {
        const int id = manager->GetAnimationTypeId(resource.Name);
        return id != QM_AnimationSystem::NoId ? std::optional(id) : std::nullopt;
    }
    // A drawn kind whose manager is missing also gets here, and finds nothing because it is not a
    // sound.
    int id = 0;
    const bool isLoadedSound = resource.ResourceType == ActorResourceType::Sound &&
                               Sounds != nullptr && Sounds->GetSoundId(resource.Name, id);
    return isLoadedSound ? std::optional(id) : std::nullopt;
}

int ActorManagers::Create(ActorResourceType kind, int typeId, const QM_AnimationSystem::Pose& pose,
                          const Vector3& scale) const {
    if (auto* manager = Drawing(kind)) {
        return manager->SpawnNewUnit(typeId, 0, pose.Position, pose.Rotation, scale);
    }
    // Sounds is used unchecked, so the kind must belong to a resource that FindTypeId has found.
    // Pose and scale do not reach a sound.
    return kind == ActorResourceType::Sound ? Sounds->Create(typeId) : 0;
}

bool ActorManagers::IsFinished(ActorResourceType kind, int instanceId) const {
    if (const auto* manager = Drawing(kind)) {
        return manager->IsFinishPlaying(instanceId);
    }
    return kind == ActorResourceType::Sound && !Sounds->IsPlaying(instanceId);
}

void ActorManagers::Remove(ActorResourceType kind, int instanceId) const {
    if (auto* manager = Drawing(kind)) {
        manager->RemoveUnit(instanceId);
    } else if (kind == ActorResourceType::Sound) {
        Sounds->Remove(instanceId);
    }
}

}  // namespace QELM::Engine::Presentation
