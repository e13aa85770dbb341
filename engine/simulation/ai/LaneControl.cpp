/*
 * Starts, stops, turns and repairs a creep's walk along its lane by writing two components.
 * MoveType in MovementComponent says whether the lane moves the unit at present, while
 * WaypointsMoveComponent keeps the node index, direction and dispersal through an interruption, so
 * that a resumed walk goes on from the same node. A separate search finds spots to wander to near
 * the lane.
 */
#include "engine/simulation/ai/LaneControl.h"

#include <algorithm>

#include "engine/simulation/SharedDataSystem.h"
#include "engine/simulation/movement/MoveSystem.h"
#include "engine/simulation/movement/PathfindingSystem.h"

namespace QELM::Engine::Ai {
namespace {

using WaypointExtensions::CalculateWaypointLerpPosition;

constexpr int WanderTries = 10;
constexpr float WanderRange = 0.5f;

const Waypoints& LaneOf(const AiUnit& unit) {
    return unit.World.Shared.SharedData().WaypointsData.GetWaypoints(
        unit.Get<WaypointsMoveComponent>().WaypointsId);
}

/// Measured from the lane, so that a long wander cannot carry a creep off the road.
FVector WanderOrigin(const AiUnit& unit) {
    const FVector position = unit.Position().x0z();
    const auto& walk = unit.Get<WaypointsMoveComponent>();
    const Waypoints& lane = LaneOf(unit);
    // The index names the node ahead, so the one before it starts the present stretch. The clamp
    // keeps an index past the end on the last node.
    const int previous = std::min(walk.WaypointsNodeIndex, lane.NodeCount()) - 1;
    if (walk.WaypointsMoveState == WaypointsMoveState::Finished || previous < 0) {
        return position;
    }
    const FVector node = CalculateWaypointLerpPosition(lane, previous, walk.Dispersal).x0y();
    // Drops the sideways part of the distance: with the node at (0, 0, 0), a stretch along x and
    // the creep at (3, 0, 0.4), the origin is (3, 0, 0).
    return node + FVector::Project(position - node, lane.Orientations[previous].x0y());
}

}  // namespace

bool HasWaypoint(const AiUnit& unit) {
    return unit.Get<WaypointsMoveComponent>().WaypointsId != 0;
}

bool IsWaypointFinished(const AiUnit& unit) {
    return unit.Get<MovementComponent>().MoveType != MoveType::Waypoints &&
           unit.Get<WaypointsMoveComponent>().WaypointsMoveState == WaypointsMoveState::Finished;
}

void PauseWaypointMovement(const AiUnit& unit) {
    auto& movement = unit.Get<MovementComponent>();
    // A walk of another kind goes on undisturbed.
    if (movement.MoveType == MoveType::Waypoints) {
        movement.SetToIdle();
    }
}

bool ResumeWaypointMovement(const AiUnit& unit) {
    auto& movement = unit.Get<MovementComponent>();
    if (movement.MoveType == MoveType::Waypoints) {
        return false;
    }
    // Only a paused walk becomes a moving one; a finished state survives the switch of MoveType.
    auto& state = unit.Get<WaypointsMoveComponent>().WaypointsMoveState;
    if (state == WaypointsMoveState::Paused) {
        state = WaypointsMoveState::Moving;
    }
    movement.MoveType = MoveType::Waypoints;
    return true;
}

void AbandonWaypoint(const AiUnit& unit) {
    unit.Get<WaypointsMoveComponent>().WaypointsMoveState = WaypointsMoveState::OnFinished;
}

bool ReturnToForwardWaypoint(const AiUnit& unit) {
    auto& walk = unit.Get<WaypointsMoveComponent>();
    const Waypoints& lane = LaneOf(unit);
    const FVector2 position = unit.Position().xz();
    for (int index = std::max(walk.WaypointsNodeIndex, 0); index < lane.NodeCount(); ++index) {
        const FVector2 node = CalculateWaypointLerpPosition(lane, index, walk.Dispersal);
        const FVector2 inbound = lane.Orientations[std::max(index - 1, 0)];
        // A node counts as ahead if the way to it agrees with the lane's direction into it. On a
        // stretch along x, a unit at x = 5 skips a node at x = 3 (-1) and takes one at x = 8 (1).
        if (FVector2::Dot((node - position).normalized(), inbound) <= 0) {
            continue;
        }
        unit.Get<MovementComponent>().SetTargetPosition(node.x0y()).MoveType = MoveType::Waypoints;
        walk.WaypointsNodeIndex = index;
        walk.Backwards = false;
        // Nodes may have been skipped, so the distance left is worked out anew from the chosen
        // one.
        walk.RemainingNodeDistance = MoveSystem::CalculateRouteLength(walk.Dispersal, index, lane);
        return true;
    }
    return false;
}

bool RevertWaypointMovement(const AiUnit& unit) {
    // This happens before the check below, so the unit walks its lane again even when the answer
    // is false.
    ResumeWaypointMovement(unit);
    auto& walk = unit.Get<WaypointsMoveComponent>();
    if (walk.WaypointsNodeIndex < 1) {
        return false;
    }
    walk.Backwards = true;
    unit.Get<MovementComponent>().ReachDestination = false;
    return true;
}

bool FindRandomWalkableLocation(const AiUnit& unit, FVector& position) {
    const FVector origin = WanderOrigin(unit);
    FRandom& random = unit.World.Shared.Random();
    auto& path = unit.Get<Buffer<PathfindingWayPoints>>();
    for (int attempt = 0; attempt < WanderTries; ++attempt) {
        // Separate statements fix the order of the two draws; C++ leaves the order open for
        // arguments of one call.
        const FP x = random.Next(-WanderRange, WanderRange);
        const FP z = random.Next(-WanderRange, WanderRange);
        position = origin + FVector(x, 0, z);
        // A path from the spot to itself asks merely whether the spot is walkable.
        if (unit.World.Pathfinding.PathQuery(position, position, path)) {
            return true;
        }
    }
    position = origin;
    return false;
}

}  // namespace QELM::Engine::Ai
