#pragma once

#include <cstdint>

#include "engine/components/BehaviorModifier.h"
#include "qelm/engine/unit.pb.h"

namespace QELM::Engine {

enum class MoveType : uint8_t { Idle, MoveToPosition, Waypoints, Pathfinding };

/// How far a unit has come along its lane or path.
enum class WaypointsMoveState : uint8_t { Paused, StartMoving, Moving, OnFinished, Finished };

enum class MoveAnimationState { Idle, Walk };

namespace MoveSystemMoveTypeExtensions {

constexpr bool IsMoving(MoveType moveType) {
    return moveType != MoveType::Idle;
}

}  // namespace MoveSystemMoveTypeExtensions

/// A unit's walking. The operations change the component in place.
struct MovementComponent {
    /// Set while the unit casts: it gets no new target and its avoidance agent is locked.
    Bool Blocked;
    Engine::MoveType MoveType = Engine::MoveType::Idle;
    /// World units a second, before modifiers.
    FP OriginalMoveSpeed;
    /// Above the ground.
    FP Height;
    BehaviorModifier MoveSpeedModifier;
    /// The point it walks to now.
    FVector TargetPosition;
    /// Where the order ends.
    FVector Destination;
    /// What the actors were last told.
    MoveAnimationState LastAnimationState = MoveAnimationState::Idle;
    MoveAnimationState AnimationState = MoveAnimationState::Idle;
    Bool ReachDestination;
    /// Held back by a crowd at its destination.
    Bool BlockedByRVO;

    MovementComponent() = default;
    explicit MovementComponent(FP originalMoveSpeed, FP height = {})
        : OriginalMoveSpeed(originalMoveSpeed), Height(height) {}

    static MovementComponent FromProto(const Proto::MovementComponent& record) {
        return MovementComponent(record.move_speed(), record.unit_height());
    }

    FP ModifiedMoveSpeed() const { return MoveSpeedModifier.Apply(OriginalMoveSpeed); }

    MovementComponent& SetToIdle() {
        MoveType = Engine::MoveType::Idle;
        return *this;
    }

    MovementComponent& Block() {
        Blocked = true;
        return *this;
    }

    MovementComponent& Unblock() {
        Blocked = false;
        return *this;
    }

    MovementComponent& SetTargetPosition(const FVector& position) {
        TargetPosition = position;
        return *this;
    }
};

/// A unit's place on a lane.
struct WaypointsMoveComponent {
    Engine::WaypointsMoveState WaypointsMoveState = Engine::WaypointsMoveState::Paused;
    /// 0 for no lane.
    int WaypointsId = 0;
    /// The node it heads for; walking backwards, it heads for the one before.
    int WaypointsNodeIndex = 0;
    /// Across the road: 0 on the left edge, 1 on the right.
    FP Dispersal;
    Bool Backwards;
    /// Along the lane, from that node to the last.
    FP RemainingNodeDistance;
    FP DistanceToNextNode;
    int WayPointsCount = 0;
    FVector LastTargetPosition;

    /// What is left to walk to the lane's end.
    FP RemainingDistance() const { return DistanceToNextNode + RemainingNodeDistance; }
    bool MovingAndNotReachLastPart() const { return RemainingDistance() > 3; }
};

/// A unit's place on its planned path.
struct PathfindingStateComponent {
    Engine::WaypointsMoveState WaypointsMoveState = Engine::WaypointsMoveState::Paused;
    /// The point it heads for.
    int NodeIndex = 0;
    FVector LastTargetPosition;
};

/// One corner of a planned path.
struct PathfindingWayPoints {
    FVector Value;

    PathfindingWayPoints() = default;
    PathfindingWayPoints(const FVector& value) : Value(value) {}
    operator const FVector&() const { return Value; }
};

}  // namespace QELM::Engine
