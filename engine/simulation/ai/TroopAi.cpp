/*
 * Runs the troops of a barracks: they guard an area around their rally point, fight enemies in it
 * and walk home when it is quiet. UpdateTdTowerTroop deals with death, a lost parent, a new rally
 * point and an unusable target, in that order, before BehaviorState picks one of the handlers.
 * RandomAttack is the hub: the walking states lead back to it, and GuardArea leaves it for
 * ResetPosition. GoToRallyPoint also places hero pets and keeps up the partnership between a hero
 * and a barracks.
 */
#include "engine/simulation/ai/TroopAi.h"

#include "engine/simulation/SharedDataSystem.h"
#include "engine/simulation/actions/ActionSystem.h"
#include "engine/simulation/ai/Armament.h"
#include "engine/simulation/ai/Combat.h"
#include "engine/simulation/ai/Facing.h"
#include "engine/simulation/ai/Formation.h"
#include "engine/simulation/ai/Search.h"
#include "engine/simulation/ai/Steering.h"
#include "engine/simulation/movement/PathfindingSystem.h"

namespace QELM::Engine::Ai {
namespace {

// Runs on each update until the troop faces the point, since RallyPointChanged stays set until
// GoToRallyPoint clears it. The fight ends on the first of these, before any turning.
void FollowNewRallyPoint(AiUnit& unit) {
    if (IsEngaged(unit)) {
        DisEngage(unit, OwnSwings::Cancel);
    } else if (TargetIsValid(unit.World, unit.Behavior.TargetEntity)) {
        CancelWeaponsAttack(unit.World, unit.Self);
        unit.Behavior.TargetEntity = Entity::Null;
    }
    const FVector rallyPoint = unit.Get<ChildrenComponent>().RallyPoint;
    if (const Facing facing(unit, rallyPoint, UnitMoveAngle); facing.Faces()) {
        GoToRallyPoint(unit);
        unit.Behavior.BehaviorState = BehaviorState::TryMoveToLocation;
    } else {
        facing.Turn();
        // The troop turns on the spot and sets out once it faces the point within UnitMoveAngle.
        StopMovement(unit);
    }
}

void FightTarget(AiUnit& unit) {
    EngageOrAttackTarget(unit, unit.Behavior.TargetEntity, unit.Behavior.DefenseAreaCenter);
}

/// Waits for a swing to end first.
void PickNextEnemy(AiUnit& unit) {
    // The cooldown is left alone here, so the search is tried again on the next update, as soon as
    // the swing is over.
    if (unit.IsFiring()) {
        return;
    }
    if (SearchInDefenseArea(unit)) {
        // Attacks in the same update, without waiting for GuardArea to come round again.
        FightTarget(unit);
    }
    unit.Behavior.SearchCoolDown = AiSearchPeriod;
}

void GuardArea(AiUnit& unit) {
    BehaviorComponent& behavior = unit.Behavior;
    // Read once, before PickNextEnemy can restart the cooldown.
    const bool maySearch = behavior.SearchCoolDown <= 0;
    if (IsArmedAgainstTarget(unit)) {
        // Renewed for as long as there is an enemy to fight, so the way home starts a full
        // AiResetPeriod after the last one at the earliest.
        behavior.ResetCoolDown = AiResetPeriod;
        if (!TargetIsWorthPursuing(unit)) {
            AbandonTarget(unit);
        } else if (!IsEngaged(unit) && maySearch) {
            // It is only helping another's fight, and keeps looking for an enemy of its own.
            PickNextEnemy(unit);
        } else {
            FightTarget(unit);
        }
    } else if (maySearch) {
        // Searching comes before going home. A search that finds nothing starts its cooldown, and
        // while that runs the branch below gets its chance.
        PickNextEnemy(unit);
    } else if (behavior.ResetCoolDown <= 0 && UnitIsIdle(unit)) {
        behavior.BehaviorState = BehaviorState::ResetPosition;
        behavior.ResetCoolDown = AiResetPeriod;
    }
}

/// An attack position has to be reached exactly, so the troop walks through whoever is in the way.
void WalkToAttackPosition(AiUnit& unit) {
    if (auto* agent = unit.World.Pathfinding.GetRVOAgent(unit.Self)) {
        agent->Layer = RVOLayer::None;
        agent->CollidesWith = RVOLayer::None;
    }
    // The goal is flattened to height 0, and a troop that stopped short is put there.
    FinishMoveToLocation(unit, unit.Behavior.TargetPosition.x0z());
}

void WalkToRallyPoint(AiUnit& unit) {
    // One that was stopped on the way would otherwise wait for its arrival for ever.
    if (UnitReachedTargetPosition(unit, unit.Behavior.TargetPosition) || !unit.IsMoving()) {
        unit.Behavior.BehaviorState = BehaviorState::RandomAttack;
    }
}

void WalkHome(AiUnit& unit) {
    // Must come before the search, because it clears the target. The order is given again on each
    // update, until an enemy turns up or a new rally point is set.
    ReturnToDefenseCenter(unit, Route::Straight);
    // Outside the reset radius the troop does not look for enemies, so it cannot be drawn off
    // again half way.
    if (WithinResetRadius(unit) && SearchWithCooldown(unit, /*searchInDefenseArea=*/true)) {
        unit.Behavior.BehaviorState = BehaviorState::RandomAttack;
    }
}

/// A rally point set on a hero makes it the barracks' partner; one set away from it ends that.
void UpdatePartnership(const AiUnit& unit, ChildrenComponent& troop) {
    auto& barracks = unit.Get<BehaviorComponent>(troop.Parent);
    auto* named = unit.World.Entities.TryGet<BehaviorComponent>(troop.RallyPointUnit);
    if (named != nullptr && named->BehaviorType == BehaviorType::TdHero) {
        // Each troop does this for itself as it sets out, with its own reset radius as the limit.
        MakeRoomForHero(troop, unit.RadiusOf(troop.RallyPointUnit), unit.Behavior.ResetRadius);
        named->FormationPartner = troop.Parent;
        barracks.FormationPartner = troop.RallyPointUnit;
        // The order has been used up; the partnership now lives in the two FormationPartner
        // fields.
        troop.RallyPointUnit = Entity::Null;
    } else if (const Entity hero = barracks.FormationPartner; unit.Exists(hero)) {
        const FP radius = unit.RadiusOf(hero);
        // The limit is twice the hero's radius, squared: for a radius of 0.5, a point more than 1
        // away ends the partnership. The first troop to notice resets the places of all, and the
        // others then find no partner.
        if (FVector::DistanceSquared(unit.PositionOf(hero), troop.RallyPoint) >
            4 * radius * radius) {
            ResetTroopFormationByHero(unit.World, hero, unit.Get<BehaviorComponent>(hero));
        }
    }
}

FVector DrawPetPlace(FRandom& random) {
    const FP x = random.Next(0.5f, 1.0f);
    const FP z = random.Next(0.5f, 1.0f);
    // The side is drawn apart from the distance, so the pet keeps at least 0.5 away on both axes.
    // With x = 0.6, z = 0.8, left and ahead, the place is (-0.6, 0, 0.8).
    const bool right = random.Next(0, 1) == 1;
    const bool ahead = random.Next(0, 1) == 1;
    return {right ? x : -x, 0, ahead ? z : -z};
}

}  // namespace

void UpdateTdTowerTroop(AiUnit& unit) {
    if (RemoveIfDead(unit)) {
        return;
    }
    const auto& troop = unit.Get<ChildrenComponent>();
    if (troop.IsOrphan(unit.World.Entities)) {
        unit.World.Actions.EnqueueKillAction(unit.Self, unit.Self);
        return;
    }
    UpdateResetCooldown(unit);
    UpdateSearchCooldown(unit);
    // Comes before the look at the target, so a new rally point outranks a fight.
    if (troop.RallyPointChanged) {
        FollowNewRallyPoint(unit);
        return;
    }
    const Entity target = unit.Behavior.TargetEntity;
    if (!target.IsNull() && NoValidWeaponToAttack(unit, target, WeaponSet::Dependent)) {
        // No usable weapon is left against this target. A swing under way may finish, and the
        // state handlers wait for the next update.
        DisEngage(unit, OwnSwings::Finish);
        return;
    }
    switch (unit.Behavior.BehaviorState) {
        case BehaviorState::RandomAttack: return GuardArea(unit);
        case BehaviorState::MoveToLocation: return WalkToAttackPosition(unit);
        case BehaviorState::TryMoveToLocation: return WalkToRallyPoint(unit);
        case BehaviorState::ResetPosition: return WalkHome(unit);
        default: return;
    }
}

void GoToRallyPoint(AiUnit& unit) {
    BehaviorComponent& behavior = unit.Behavior;
    auto& troop = unit.Get<ChildrenComponent>();
    behavior.TargetPosition = troop.RallyPoint;
    if (behavior.BehaviorType == BehaviorType::TdTowerTroop) {
        // Has to run before the offset is added, since it may lengthen the offset or set it back.
        UpdatePartnership(unit, troop);
        behavior.TargetPosition += troop.LocalPositionOffset;
    } else if (behavior.BehaviorType == BehaviorType::TdHeroPet) {
        behavior.TargetPosition += DrawPetPlace(unit.World.Shared.Random());
    }
    GoToPosition(unit, behavior.TargetPosition, Fight::Leave, Route::Straight);
    // The area is centred on the rally point, not on the troop's own place, so the troops of one
    // barracks guard the same ground: with the point at (4, 0, 2) and an offset of (0.5, 0, 0),
    // the troop walks to (4.5, 0, 2) but guards around (4, 0, 2).
    behavior.DefenseAreaCenter = troop.RallyPoint.x0z();
    troop.RallyPointChanged = false;
}

}  // namespace QELM::Engine::Ai
