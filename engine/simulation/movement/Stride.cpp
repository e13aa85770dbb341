#include "engine/simulation/movement/Stride.h"

#include <algorithm>

namespace QELM::Engine {

namespace {

constexpr float ArrivalDistance = 0.01f;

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
    // end. That length is taken in floats, as the target's is: a fixed-point length of the last
    // hundredths of a unit is coarse enough to fall short of it, and the unit would stop short.
    const float journey = Platform::Length(ToVector(movement.Destination) - ToVector(position));
    Vector2 goal = here + heading * journey;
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
    // The unit lands on its target when the step, clamped as above, is as long as the way there:
    // a target beyond this frame's speed is a whole frame further, however little beyond it lies.
    const bool reaches = speed * deltaTime >= distance && Platform::Length(goal - here) >= distance;
    position = reaches ? movement.TargetPosition : position + step;

    if (distance < ArrivalDistance && movement.MoveType == MoveType::MoveToPosition) {
        movement.SetToIdle().ReachDestination = true;
    } else {
        movement.AnimationState = MoveAnimationState::Walk;
    }
}

}  // namespace QELM::Engine
