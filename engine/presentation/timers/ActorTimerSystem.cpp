/*
 * Keeps actor timers as entities and moves them forward by the input system's delta time in each
 * update. CreateTimer and RemoveTimer only queue an entity in the caller's command buffer, so a
 * request takes effect once that buffer is played back. An update first gathers the cancel
 * requests, then walks the timers; new events and removals go through the barrier's buffer, while
 * progress is written in place.
 */
#include "engine/presentation/timers/ActorTimerSystem.h"

#include "engine/components/ActorComponents.h"
#include "engine/simulation/core/InputSystem.h"

namespace QELM::Engine::Presentation {

ActorTimerSystem::ActorTimerSystem()
    : JobComponentSystemWithInitializer(
          Schedule{.After = {"ActorCleanupSystem"}, .AlwaysUpdate = true}) {}

void ActorTimerSystem::OnCreate() {
    m_actorTimerArchetype = Entities().CreateArchetype<ActorTimerComponent>();
    m_actorTimerEventArchetype = Entities().CreateArchetype<ActorTimerEventComponent>();
    m_actorTimerCommandArchetype = Entities().CreateArchetype<ActorTimerCommandComponent>();
    m_timerGroup = GetEntityQuery<ActorTimerComponent>();
    m_commandGroup = GetEntityQuery<ActorTimerCommandComponent>();
}

void ActorTimerSystem::InitializeCrossReferences() {
    Fetch(m_barrier, m_inputSystem);
}

void ActorTimerSystem::CreateTimer(Commands& commands, Entity scope, Entity actor, int id,
                                   const Proto::ActorAction::CreateTimer& record) const {
    commands.CreateEntity(m_actorTimerArchetype,
                          ActorTimerComponent::FromProto(scope, actor, id, record));
}

void ActorTimerSystem::RemoveTimer(Commands& commands, Entity actor, int id) const {
    commands.CreateEntity(m_actorTimerCommandArchetype, ActorTimerCommandComponent{actor, id});
}

void ActorTimerSystem::OnUpdate() {
    Commands& commands = m_barrier->CreateCommandBuffer();
    // Must come before the timers are walked, since Advance looks each one up in the set filled
    // here.
    CollectCancellations(commands);

    const FP deltaTime = m_inputSystem->DeltaTime();
    m_timerGroup.ForEach([&](Entity entity, ActorTimerComponent& timer) {
        if (!Advance(timer, deltaTime, commands)) {
            commands.DestroyEntity(entity);
        }
    });
}

void ActorTimerSystem::CollectCancellations(Commands& commands) {
    // A request counts for one update only, so a later timer with the same actor and id is not
    // caught by it.
    m_cancelled.clear();
    m_commandGroup.ForEach([&](Entity entity, const ActorTimerCommandComponent& command) {
        m_cancelled.emplace(command.Actor, command.Id);
        commands.DestroyEntity(entity);
    });
}

bool ActorTimerSystem::Advance(ActorTimerComponent& timer, FP deltaTime, Commands& commands) const {
    // Checked before time is added, so a timer that is cancelled or has lost its actor leaves no
    // event, even if it was due now.
    if (!Entities().Has<ActorComponent>(timer.Actor) ||
        m_cancelled.contains({timer.Actor, timer.Id})) {
        return false;
    }
    timer.Progress += deltaTime;
    if (timer.Progress < timer.Duration) {
        return true;
    }
    commands.CreateEntity(m_actorTimerEventArchetype,
                          ActorTimerEventComponent{timer.Scope, timer.Actor, timer.Id});
    // Keeps the overshoot. With a duration of 1 and progress going from 0.9 to 1.2, the timer
    // fires and carries 0.2 into its next round.
    timer.Progress -= timer.Duration;
    return timer.Repeat != 0;
}

}  // namespace QELM::Engine::Presentation
