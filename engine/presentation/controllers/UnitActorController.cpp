/*
 * Turns unit events into changes of the actor's base state and walk speed, and destroys the actor
 * when its unit is removed unless its data preserves it.
 */
#include "engine/presentation/controllers/UnitActorController.h"

namespace QELM::Engine::Presentation {

bool UnitActorController::OnEvent(ActorScope& scope, ActorNode& node, const ActorEvent& event) {
    if (event.Type == ActorEventType::UnitRemove &&
        !Data.Proto.unit_actor().preserve_on_unit_remove()) {
        Destroy(scope, node);
        return true;
    }

    if (event.Type == ActorEventType::UnitStand) {
        Entities().Get<ModelActorStateComponent>(node.Actor).BaseState = ModelActorBaseState::Stand;
        ResetAnimationCommand(node);
    } else if (event.Type == ActorEventType::UnitWalk) {
        auto& state = Entities().Get<ModelActorStateComponent>(node.Actor);
        state.BaseState = ModelActorBaseState::Walk;
        // The offset is relative to normal speed: walking at 3 with an animation speed of 2 gives
        // 0.5, and equal speeds give 0.
        state.WalkAnimationSpeedOffset =
            event.UnitWalkSpeed / Data.UnitActorWalkAnimationSpeed - FP::One;
        ResetAnimationCommand(node);
    }
    return false;
}

}  // namespace QELM::Engine::Presentation
