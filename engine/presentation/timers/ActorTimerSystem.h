#pragma once

#include <set>

#include "engine/presentation/timers/ActorTimerBarrier.h"
#include "engine/presentation/timers/ActorTimerComponents.h"

namespace QELM::Engine {
class InputSystem;
}

namespace QELM::Engine::Presentation {

/// Advances the actors' timers. One that elapses leaves an event entity, which ActorSystem picks
/// up in the next frame. A timer fires at most once an update, and goes when its actor does.
class ActorTimerSystem final : public JobComponentSystemWithInitializer {
public:
    using Label = PresentationGroup;
    using Commands = Platform::Ecs::EntityCommandBuffer;

    ActorTimerSystem();

    void CreateTimer(Commands& commands, Entity scope, Entity actor, int id,
                     const Proto::ActorAction::CreateTimer& record) const;

    /// Cancels all such timers in the next update, also those created after this call.
    void RemoveTimer(Commands& commands, Entity actor, int id) const;

private:
    /// An actor and a timer id.
    using CommandKey = std::pair<Entity, int>;

    void OnCreate() override;
    void InitializeCrossReferences() override;
    void OnUpdate() override;

    void CollectCancellations(Commands& commands);

    /// Returns whether the timer lives on.
    bool Advance(ActorTimerComponent& timer, FP deltaTime, Commands& commands) const;

    EntityArchetype m_actorTimerArchetype;
    EntityArchetype m_actorTimerEventArchetype;
    EntityArchetype m_actorTimerCommandArchetype;
    ActorTimerBarrier* m_barrier = nullptr;
    InputSystem* m_inputSystem = nullptr;
    EntityQuery m_timerGroup;
    EntityQuery m_commandGroup;
    std::set<CommandKey> m_cancelled;
};

}  // namespace QELM::Engine::Presentation
