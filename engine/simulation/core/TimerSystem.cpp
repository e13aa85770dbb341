/*
 * Counts timers down and acts on those that run out, in two passes over each update: the first
 * walks the timers and queues commands, the second carries the commands out. Effects and triggers
 * are not run here but passed to the action system's queue, and this system is ordered before that
 * one. A counted timer loses one life per firing and is destroyed in the update after its last.
 */
#include "engine/simulation/core/TimerSystem.h"

#include "engine/simulation/SharedDataSystem.h"
#include "engine/simulation/actions/ActionSystem.h"
#include "engine/simulation/core/InputSystem.h"

namespace QELM::Engine {

TimerSystem::TimerSystem()
    : JobComponentSystemWithInitializer(
          {.After = {"PassiveBehaviorSystem"}, .Before = {"ActionSystem"}}) {}

EntityArchetype TimerSystem::TimerSystemArchetype(EntityManager& manager) {
    return manager.CreateArchetype<TimerComponent, RunEffectDataComponent>();
}

Entity TimerSystem::CreateTimer(EntityManager& manager, const TimerComponent& timerComponent) {
    const Entity timer = manager.CreateEntity(TimerSystemArchetype(manager));
    manager.Set(timer, timerComponent);
    return timer;
}

Entity TimerSystem::CreateTimer(EntityManager& manager, const RunEffectDataComponent& effectData,
                                FP period, int lifeCount) {
    // The countdown starts at a full period, so nothing fires at once. A period of 2 and a count
    // of 3 fire after about 2, 4 and 6 seconds.
    const Entity timer = CreateTimer(manager, {.TimerType = TimerType::LifeCount,
                                               .Action = TimeUpAction::RunEffect,
                                               .CountdownTime = period,
                                               .LifeCount = lifeCount,
                                               .Period = period});
    manager.Set(timer, effectData);
    return timer;
}

void TimerSystem::OnCreate() {
    TimerSystemArchetype(Entities());
}

void TimerSystem::InitializeCrossReferences() {
    Fetch(m_sharedDataSystem, m_inputSystem, m_actionSystem);
}

void TimerSystem::OnUpdate() {
    const FP deltaTime = m_inputSystem->DeltaTime();
    m_timerUpActionQueue.clear();
    ForEach([&](Entity entity, TimerComponent& timer) { Advance(entity, timer, deltaTime); });
    // Runs after the walk over the timers, so that no timer is destroyed while they are being
    // visited.
    for (const TimeUpActionCmd& command : m_timerUpActionQueue) {
        if (Entities().Exists(command.Entity)) {
            Execute(command);
        }
    }
}

void TimerSystem::Advance(Entity entity, TimerComponent& timer, FP deltaTime) {
    const bool counted = timer.TimerType == TimerType::LifeCount;
    if (!counted && timer.TimerType != TimerType::Indefinite) {
        return;
    }
    // Tested before the countdown, so a timer made with a count below 1 goes without firing. The
    // last firing leaves the count at 0 but the entity in place, because Execute still has to read
    // its effect data.
    if (counted && timer.LifeCount < 1) {
        m_timerUpActionQueue.push_back({entity, TimeUpAction::Destroy});
        return;
    }
    timer.CountdownTime -= deltaTime;
    if (timer.CountdownTime <= 0) {
        // Starts a full period again and drops any overshoot: with 0.1 left and a frame of 0.25,
        // the next wait is Period, not Period less 0.15.
        timer.CountdownTime = timer.Period;
        timer.LifeCount -= counted ? 1 : 0;
        m_timerUpActionQueue.push_back({entity, timer.Action});
    }
}

void TimerSystem::Execute(const TimeUpActionCmd& command) {
    switch (command.Action) {
        case TimeUpAction::None: break;
        case TimeUpAction::RunTrigger:
            m_actionSystem->EnqueueTimeUpRunTrigger(command.Entity);
            break;
        case TimeUpAction::RunEffect:
            RunEffect(Entities().Get<RunEffectDataComponent>(command.Entity));
            break;
        case TimeUpAction::Destroy: Entities().DestroyEntity(command.Entity); break;
        default: Log::Error("Unhandled timer up action <{}>.", static_cast<int>(command.Action));
    }
}

void TimerSystem::RunEffect(const RunEffectDataComponent& data) {
    const EffectBase& effect = m_sharedDataSystem->SharedData().EffectData.GetEffect(data.EffectId);
    // This type alone carries a step count, so that an enumeration put off by a timer goes on with
    // the steps it had left.
    if (effect.EffectType() == EffectType::EnumerateUnitList) {
        m_actionSystem->EnqueueEnumerateUnitListEffect(data.EffectId, data.Caster, data.Source,
                                                       data.Target, data.StepCount);
    } else {
        m_actionSystem->EnqueueEffect(data.EffectId, data.Caster, data.Source, data.Target);
    }
}

}  // namespace QELM::Engine
