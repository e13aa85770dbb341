/*
 * Turns decisions about place and direction into orders, and answers the questions that lead to
 * them. Walking orders pass through GoToPosition, which also settles what becomes of the present
 * fight; turning orders set a target rotation in TurningComponent. The area checks measure on the
 * ground plane from DefenseAreaCenter, with ResetRadius for being home and DefenseRadius for
 * enemies. RotationToward underlies both the facing checks and the turns.
 */
#include "engine/simulation/ai/Steering.h"

#include <optional>

#include "engine/components/EnumNames.h"
#include "engine/simulation/SharedDataSystem.h"
#include "engine/simulation/ai/Combat.h"
#include "engine/simulation/movement/MoveSystem.h"
#include "engine/simulation/weapons/WeaponSystemExtension.h"

namespace QELM::Engine::Ai {
namespace {

/// Added to the squared reset radius, so that a radius of 0 still has an inside.
constexpr FP SquaredHomeTolerance = 0.01;

}  // namespace

std::optional<FQuaternion> RotationToward(const FVector& from, const FVector& to, bool is2D) {
    const FVector way = is2D ? (to - from).x0z() : to - from;
    // Without a direction there is no rotation to look along. The callers take the empty result as
    // facing the point already, with nothing to turn to.
    if (way.IsNearlyZero()) {
        return std::nullopt;
    }
    return FQuaternion::LookRotation(way.normalized());
}

void GoToPosition(AiUnit& unit, const FVector& position, Fight fight, Route route) {
    unit.World.Movement.MoveToLocation(unit.Self, position, route == Route::Pathfinding);
    // The move order has gone out by now; keeping the fight leaves target and engagement
    // untouched.
    if (fight == Fight::Keep) {
        return;
    }
    // The pair is broken up before the target is cleared, while the unit still knows whom it
    // fights.
    if (IsEngaged(unit)) {
        DisEngage(unit, OwnSwings::Cancel);
        ClearEngage(unit);
    }
    SetAttackTarget(unit, Entity::Null);
}

void GoToTarget(AiUnit& unit, Entity target, Route route) {
    const Fight fight = target == unit.Behavior.TargetEntity ? Fight::Keep : Fight::Leave;
    // The order names the spot where the target stands now, so following one that moves takes a
    // new call.
    GoToPosition(unit, unit.PositionOf(target), fight, route);
}

void ReturnToDefenseCenter(AiUnit& unit, Route route) {
    const FVector place = unit.Get<ChildrenComponent>().LocalPositionOffset;
    // Leaves the fight on every call, so a target chosen beforehand is lost; search afterwards.
    GoToPosition(unit, unit.Behavior.DefenseAreaCenter + place, Fight::Leave, route);
}

void StopMovement(const AiUnit& unit) {
    unit.Get<MovementComponent>().SetToIdle();
}

bool UnitReachedTargetPosition(const AiUnit& unit, const FVector& position, bool is2D) {
    const FVector way = position - unit.Position();
    // Exact, where RotationToward takes a nearly zero distance as none: a unit can be too close to
    // turn and still not have arrived.
    return (is2D ? way.x0z() : way).IsZero();
}

void FinishMoveToLocation(AiUnit& unit, const FVector& goal) {
    BehaviorComponent& behavior = unit.Behavior;
    if (!UnitReachedTargetPosition(unit, goal)) {
        // Still under way, so the state stays and a later call looks again.
        if (unit.IsMoving()) {
            return;
        }
        if (Build::OutputDebugLog()) {
            Log::Error(
                "Failed to move to location <{}>. Behavior state is <MoveToLocation> but movement "
                "state is Idle. Force set <{}> from <{}>.",
                behavior.TargetPosition, NameOf(behavior.BehaviorType), unit.Position());
        }
        // Without this a unit that was stopped short would stay in its state for good. The whole
        // goal is written, height included.
        unit.Get<PositionComponent>().Value = goal;
    }
    behavior.BehaviorState = BehaviorState::RandomAttack;
}

void SetDefenseAreaCenter(AiUnit& unit, const FVector& position) {
    unit.Behavior.DefenseAreaCenter = position.x0z();
    unit.Store();
}

bool WithinResetRadius(const AiUnit& unit) {
    const BehaviorComponent& behavior = unit.Behavior;
    // Squares spare a root. A reset radius of 0 accepts up to 0.1 from the centre, as 0.1 squared
    // is 0.01; a radius of 2 accepts hardly more than 2.
    return FVector2::DistanceSquared(unit.Position().xz(), behavior.DefenseAreaCenter.xz()) <=
           behavior.ResetRadius * behavior.ResetRadius + SquaredHomeTolerance;
}

bool IsUnitInArea(const AiContext& world, Entity unit, const FVector& center, FP radius) {
    const FVector2 position = world.Entities.Get<PositionComponent>(unit).xz();
    // Height is ignored, and a unit exactly on the edge is inside.
    return FVector2::DistanceSquared(center.xz(), position) <= radius * radius;
}

bool IsTargetInDefenseArea(const AiUnit& unit, Entity target) {
    const BehaviorComponent& behavior = unit.Behavior;
    const WeaponInfo& weapon =
        unit.World.Shared.SharedData().WeaponData.GetWeaponInfo(behavior.SearchWeaponId);
    // NO_EXTEND matches the reach that SearchForEnemy uses for the defence area, so finding and
    // keeping an enemy follow the same rule.
    const FP radius = WeaponSystemExtension::ExtendedRange(
        behavior.DefenseRadius, unit.Self, target, unit.World.Entities, weapon.DistanceCheckMode,
        Proto::NO_EXTEND);
    return IsUnitInArea(unit.World, target, behavior.DefenseAreaCenter, radius);
}

bool IsTargetOutsideDefenseArea(const AiUnit& unit, Entity target) {
    return !IsTargetInDefenseArea(unit, target);
}

bool IsUnitOutsideDefenseArea(const AiUnit& unit) {
    // The unit stands in as its own target, so the same weapon's way of measuring applies to it.
    return IsTargetOutsideDefenseArea(unit, unit.Self);
}

bool IsUnitFaceTargetLocation(const PositionComponent& position, const RotationComponent& rotation,
                              const FVector& location, FP angle, bool is2D) {
    const auto wanted = RotationToward(position.Value, location, is2D);
    // The limit holds to either side: with 20 degrees allowed, being 15 off counts as facing and
    // 25 does not.
    return !wanted || FQuaternion::Angle(*wanted, rotation.Value()) <= angle;
}

bool IsUnitFaceTargetLocation(const AiUnit& unit, const FVector& location, FP angle, bool is2D) {
    return IsUnitFaceTargetLocation(unit.Get<PositionComponent>(), unit.Get<RotationComponent>(),
                                    location, angle, is2D);
}

bool IsUnitFaceTarget(const AiUnit& unit, Entity target, FP angle, bool is2D) {
    return IsUnitFaceTargetLocation(unit, unit.PositionOf(target), angle, is2D);
}

bool TurnTowardTargetPosition(const AiUnit& unit, const FVector& position, bool is2D) {
    const auto wanted = RotationToward(unit.Position(), position, is2D);
    if (wanted) {
        unit.Get<TurningComponent>().SetTargetRotation(*wanted);
    }
    return wanted.has_value();
}

bool TurnTowardTarget(const AiUnit& unit, Entity target, bool is2D) {
    return TurnTowardTargetPosition(unit, unit.PositionOf(target), is2D);
}

}  // namespace QELM::Engine::Ai
