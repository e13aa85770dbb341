#pragma once

#include <vector>

#include "engine/components/TimerComponents.h"
#include "engine/simulation/SystemBases.h"

namespace QELM::Engine {

class ActionSystem;
class InputSystem;
class SharedDataSystem;

/// Counts timer entities down, and queues what each was made for when it runs out. A timer fires
/// once a frame at most, and one with no firings left goes in the next update.
class TimerSystem final : public JobComponentSystemWithInitializer {
public:
    using TimerType = Engine::TimerType;
    using TimeUpAction = Engine::TimeUpAction;
    using TimerComponent = Engine::TimerComponent;
    using RunEffectDataComponent = Engine::RunEffectDataComponent;

    struct TimeUpActionCmd {
        Engine::Entity Entity;
        TimeUpAction Action = TimeUpAction::None;
    };

    TimerSystem();

    static EntityArchetype TimerSystemArchetype(EntityManager& manager);

    static Entity CreateTimer(EntityManager& manager, const TimerComponent& timerComponent);

    /// A timer that applies an effect `lifeCount` times, every `period` seconds.
    static Entity CreateTimer(EntityManager& manager, const RunEffectDataComponent& effectData,
                              FP period, int lifeCount);

private:
    void OnCreate() override;
    void InitializeCrossReferences() override;
    void OnUpdate() override;

    void Advance(Entity entity, TimerComponent& timer, FP deltaTime);
    void Execute(const TimeUpActionCmd& command);
    void RunEffect(const RunEffectDataComponent& data);

    std::vector<TimeUpActionCmd> m_timerUpActionQueue;
    InputSystem* m_inputSystem = nullptr;
    ActionSystem* m_actionSystem = nullptr;
    SharedDataSystem* m_sharedDataSystem = nullptr;
};

}  // namespace QELM::Engine
