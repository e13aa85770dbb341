#pragma once

#include "engine/simulation/ai/AiContext.h"

/// Switches a creep's walk along its lane on, off and round. MoveSystem does the walking.
namespace QELM::Engine::Ai {

bool HasWaypoint(const AiUnit& unit);
bool IsWaypointFinished(const AiUnit& unit);

void PauseWaypointMovement(const AiUnit& unit);

/// False when the unit is walking its lane already.
bool ResumeWaypointMovement(const AiUnit& unit);

/// Ends the walk as though the lane ended here.
void AbandonWaypoint(const AiUnit& unit);

/// Sends the unit to the next node that lies ahead of it. False without a lane or such a node.
bool ReturnToForwardWaypoint(const AiUnit& unit);

/// Makes the unit walk back the way it came. False when it has not reached the first node yet.
bool RevertWaypointMovement(const AiUnit& unit);

/// A walkable spot within half a unit each way of where the creep would be on its lane. False,
/// and that place itself, when ten tries find none. Overwrites the unit's planned path.
bool FindRandomWalkableLocation(const AiUnit& unit, FVector& position);

}  // namespace QELM::Engine::Ai
