/*
 * Steps a unit that takes orders through the states in Behavior.BehaviorState. Cooldowns and input
 * are handled before the state is read, so a state set by an order is acted on in the same frame.
 * RandomAttack is the resting state to which the other handlers return; from there KeepWatch
 * fights, searches or sends the unit home. The fights run through EngageOrAttackTarget, and the
 * reset and search cooldowns, shared by the handlers, decide when the unit looks around or leaves.
 */
#include "engine/simulation/ai/ControllableAi.h"

#include "engine/simulation/ai/Armament.h"
#include "engine/simulation/ai/Combat.h"
#include "engine/simulation/ai/Search.h"
#include "engine/simulation/ai/Steering.h"
#include "engine/simulation/ai/UnitOrders.h"

namespace QELM::Engine::Ai {
namespace {

/// A reset cooldown that never runs out: the unit stays where it is until its next fight.
constexpr FP Never = FP::MaxValue;

// The centre only decides whether the two may engage; a target beyond the engage radius is still
// attacked.
void FightTarget(AiUnit& unit, bool isHero) {
    const FVector center = isHero ? unit.Behavior.DefenseAreaCenter : unit.Position();
    EngageOrAttackTarget(unit, unit.Behavior.TargetEntity, center);
}

void KeepWatch(AiUnit& unit, bool isHero) {
    BehaviorComponent& behavior = unit.Behavior;
    if (IsArmedAgainstTarget(unit)) {
        if (TargetIsWorthPursuing(unit)) {
            FightTarget(unit, isHero);
        } else {
            AbandonTarget(unit);
        }
        // Renewed on every frame with a usable target, so the wait before going home counts from
        // the end of the last fight. The zero below lets the next search follow without a wait.
        behavior.ResetCoolDown = AiResetPeriod;
        behavior.SearchCoolDown = FP::Zero;
    } else if (SearchWithCooldown(unit, isHero)) {
        FightTarget(unit, isHero);
    } else if (behavior.ResetCoolDown <= 0 && UnitIsIdle(unit)) {
        behavior.BehaviorState = BehaviorState::ResetPosition;
        behavior.ResetCoolDown = Never;
    }
}

/// A unit that cannot get to its ordered place makes its home where it has stopped.
void WalkToOrderedPlace(AiUnit& unit) {
    // Arriving and getting stuck both show as standing still; the distance to the ordered place
    // then tells them apart.
    if (unit.IsMoving()) {
        return;
    }
    if (!UnitReachedTargetPosition(unit, unit.Behavior.TargetPosition)) {
        unit.Behavior.DefenseAreaCenter = unit.Position();
    }
    unit.Behavior.BehaviorState = BehaviorState::RandomAttack;
}

// Reads the target's position anew each frame and so follows one that moves. The target is kept on
// arrival, and KeepWatch fights it if a weapon may attack it.
void WalkToTarget(AiUnit& unit) {
    const Entity target = unit.Behavior.TargetEntity;
    if (!unit.Exists(target) || UnitReachedTargetPosition(unit, unit.PositionOf(target))) {
        unit.Behavior.BehaviorState = BehaviorState::RandomAttack;
    } else {
        GoToPosition(unit, unit.PositionOf(target), Fight::Leave, Route::Pathfinding);
    }
}

void HuntTarget(AiUnit& unit, bool isHero) {
    if (IsArmedAgainstTarget(unit)) {
        // Home moves along with the hunter, so it does not turn back when the target is gone. It
        // must be set before the fight, which takes a hero's centre from it.
        SetDefenseAreaCenter(unit, unit.Position());
        FightTarget(unit, isHero);
        return;
    }
    unit.Behavior.BehaviorState = BehaviorState::RandomAttack;
    StopMovement(unit);
    // Cleared before DisEngage, which then finds no target and leaves the former one's swings and
    // state alone.
    unit.Behavior.TargetEntity = Entity::Null;
    DisEngage(unit, OwnSwings::Finish);
}

// A fight comes before the advance, and the goal waits in the meantime. Arrival is tested only on
// frames without a fight or a search, so it can be noticed a frame late.
void AdvanceFighting(AiUnit& unit, bool isHero) {
    BehaviorComponent& behavior = unit.Behavior;
    const FVector goal = behavior.TargetPosition;
    if (IsArmedAgainstTarget(unit)) {
        FightTarget(unit, isHero);
    } else if (behavior.SearchCoolDown <= 0) {
        if (!DependentWeaponsSearch(unit, unit.Position().xz())) {
            GoToPosition(unit, goal, Fight::Keep, Route::Pathfinding);
        }
        behavior.SearchCoolDown = AiSearchPeriod;
    } else if (UnitReachedTargetPosition(unit, goal)) {
        behavior.BehaviorState = BehaviorState::RandomAttack;
        SetDefenseAreaCenter(unit, goal);
    } else {
        GoToPosition(unit, goal, Fight::Keep, Route::Pathfinding);
    }
}

void WalkHome(AiUnit& unit, bool isHero) {
    BehaviorComponent& behavior = unit.Behavior;
    // Beyond the reset radius the unit does not search, so enemies on the way cannot keep drawing
    // it off.
    if (WithinResetRadius(unit) && SearchWithCooldown(unit, isHero)) {
        EngageOrAttackTarget(unit, behavior.TargetEntity, behavior.DefenseAreaCenter);
        // Must follow the call, which can leave MoveToLocation behind when it starts a walk to an
        // attack position.
        behavior.BehaviorState = BehaviorState::RandomAttack;
    } else if (UnitReachedTargetPosition(unit, behavior.DefenseAreaCenter)) {
        behavior.BehaviorState = BehaviorState::RandomAttack;
        behavior.ResetCoolDown = Never;
    } else {
        ReturnToDefenseCenter(unit, Route::Pathfinding);
    }
}

}  // namespace

void UpdateGenericControllableBehavior(AiUnit& unit, bool isTdHero) {
    if (RemoveIfDead(unit)) {
        return;
    }
    UpdateResetCooldown(unit);
    UpdateSearchCooldown(unit);
    ProcessGenericInputCmd(unit);
    switch (unit.Behavior.BehaviorState) {
        case BehaviorState::RandomAttack: return KeepWatch(unit, isTdHero);
        case BehaviorState::MoveToLocation:
            return FinishMoveToLocation(unit, unit.Behavior.TargetPosition);
        case BehaviorState::TryMoveToLocation: return WalkToOrderedPlace(unit);
        case BehaviorState::MoveToTarget: return WalkToTarget(unit);
        case BehaviorState::AttackTarget: return HuntTarget(unit, isTdHero);
        case BehaviorState::MoveAttack: return AdvanceFighting(unit, isTdHero);
        case BehaviorState::ResetPosition: return WalkHome(unit, isTdHero);
        case BehaviorState::WaypointMove:
        case BehaviorState::Turning: return;
    }
}

}  // namespace QELM::Engine::Ai
