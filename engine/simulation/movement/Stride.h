#pragma once

#include "engine/components/MovementComponents.h"
#include "engine/components/PoseComponents.h"
#include "platform/navigation/Agent.h"

namespace QELM::Engine {

/// The direction along which a unit was last turned, and the target rotation that gave. A unit
/// held in a crowd turns the same way frame after frame, and a rotation costs a square root and a
/// division or two. The zero direction matches nothing.
struct LastTurn {
    FVector Direction;
    FQuaternion Target;
};

/// Moves a unit towards its target position for one frame, and turns it the way it goes. Its agent,
/// if it has one, steers it round others, or holds it so that it only turns. `lastTurn` belongs to
/// the unit and is kept from frame to frame.
void TakeStride(FVector& position, MovementComponent& movement, TurningComponent& turning,
                Platform::Navigation::Agent* agent, float deltaTime, LastTurn& lastTurn);

}  // namespace QELM::Engine
