#include "engine/simulation/movement/Stride.h"

#include <algorithm>

namespace QELM::Engine {

namespace {

constexpr float ArrivalDistance = 0.01f;

/// The goal's distance goes through a fixed-point length, which for the last hundredths of a
/// unit is coarse enough to fall short of the target's: forgive that much, so that a unit that
/// stops on its target stands exactly on it.
constexpr float RoundingSlack = 1e-4f;

/// Leaves the avoidance a little speed to dodge with.
constexpr float TopSpeedFactor = 1.01f;

bool TurnAlong(TurningComponent& turning, const FVector& direction, LastTurn& lastTurn) {
    if (direction.IsNearlyZero()) {
        return false;
    }
    // The same direction gives the same rotation; one set by someone else is worked out anew.
    if (direction != lastTurn.Direction || turning.TargetRotation() != lastTurn.Target) {
        turning.SetTargetRotation(FQuaternion::LookRotation(direction));
        lastTurn = {direction, turning.TargetRotation()};
    }
    return true;
}

}  // namespace

void TakeStride(FVector& position, MovementComponent& movement, TurningComponent& turning,
                Platform::Navigation::Agent* agent, float deltaTime, LastTurn& lastTurn) {
    const FVector towardsTarget = (movement.TargetPosition - position).x0z();
    if (movement.BlockedByRVO || (agent != nullptr && agent->Locked)) {
        TurnAlong(turning, towardsTarget, lastTurn);
        return;
    }

    const Vector2 here = ToVector2(position.xz());
    const Vector2 toTarget = ToVector2(movement.TargetPosition.xz()) - here;
    const float distance = Platform::Length(toTarget);
    const Vector2 heading = distance > 0 ? toTarget / distance : toTarget;

    // Avoidance slows a unit that nears its goal, so the goal is put as far off as the journey's
    // end.
    Vector2 goal = here + heading * (movement.Destination - position).magnitude().AsFloat();
    float speed = movement.ModifiedMoveSpeed().AsFloat();
    if (agent != nullptr) {
        agent->SetTarget(goal, speed, speed * TopSpeedFactor);
        goal = agent->ComputedTarget();
        speed = agent->ComputedSpeed();
    }

    const float longest = std::min(speed * deltaTime, distance);
    const FVector step = ToFVector2(Platform::ClampLength(goal - here, longest)).x0y();
    if (!TurnAlong(turning, step, lastTurn)) {
        TurnAlong(turning, towardsTarget, lastTurn);
    }
    // Only the goal's length is forgiven its rounding: a target beyond this frame's speed is
    // a whole frame further, however little beyond it lies.
    const bool reaches =
        speed * deltaTime >= distance && Platform::Length(goal - here) + RoundingSlack >= distance;
    position = reaches ? movement.TargetPosition : position + step;

    if (distance < ArrivalDistance && movement.MoveType == MoveType::MoveToPosition) {
        movement.SetToIdle().ReachDestination = true;
    } else {
        movement.AnimationState = MoveAnimationState::Walk;
    }
}

}  // namespace QELM::Engine
