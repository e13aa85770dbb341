#include "engine/simulation/movement/Stride.h"

#include <algorithm>

namespace QELM::Engine {

namespace {

constexpr float ArrivalDistance = 0.01f;

/// The AI wants a unit exactly on its target, so a last step must not fall short by rounding.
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
    const float stepLength = std::min(Platform::Length(goal - here), longest);
    position = distance > stepLength + RoundingSlack ? position + step : movement.TargetPosition;

    if (distance < ArrivalDistance && movement.MoveType == MoveType::MoveToPosition) {
        movement.SetToIdle().ReachDestination = true;
    } else {
        movement.AnimationState = MoveAnimationState::Walk;
    }
}

}  // namespace QELM::Engine
