/*
 * Releases the animation instance of each actor marked for removal, then has its entity destroyed.
 * It runs after ActorSystem, so it sees the marks that were set there in the same update.
 */
#include "engine/presentation/ActorCleanupSystem.h"

#include "engine/presentation/models/ActorManagers.h"
#include "engine/simulation/SharedDataSystem.h"

namespace QELM::Engine::Presentation {

void ActorCleanupSystem::OnCreate() {
    m_actorGroup = GetEntityQuery<ActorComponent, ModelActorAnimationStateComponent>();
}

void ActorCleanupSystem::InitializeCrossReferences() {
    Fetch(m_sharedDataSystem);
}

void ActorCleanupSystem::OnUpdate() {
    m_actorGroup.ForEach([&](Entity entity, const ActorComponent& actor,
                             const ModelActorAnimationStateComponent& state) {
        if (actor.RemoveState == ActorRemoveState::Remove) {
            DestoryModelActor(entity, actor, state);
        }
    });
}

void ActorCleanupSystem::DestoryModelActor(Entity entity, const ActorComponent& actor,
                                           const ModelActorAnimationStateComponent& state) {
    // An actor can be removed before its animation was created. It then has no instance to give
    // back, and only the entity goes.
    if (state.CreateState == AnimationCreateState::Created) {
        ActorManagers(*m_sharedDataSystem).Remove(actor.AnimationType, state.AnimationInstanceId);
    }
    // Issued as a command, because OnUpdate is still walking the query that contains this entity.
    PostUpdateCommands().DestroyEntity(entity);
}

}  // namespace QELM::Engine::Presentation
