#pragma once

#include "engine/components/MovementComponents.h"
#include "engine/components/PoseComponents.h"
#include "platform/navigation/Agent.h"

namespace QELM::Engine {

/// Moves a unit towards its target position for one frame, and turns it the way it goes. Its agent,
/// if it has one, steers it round others, or holds it so that it only turns.
void TakeStride(FVector& position, MovementComponent& movement, TurningComponent& turning,
                Platform::Navigation::Agent* agent, float deltaTime);

}  // namespace QELM::Engine
