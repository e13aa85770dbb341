/*
 * Drives creeps that walk a lane and creeps that hold an area. UpdateTdCreep runs through its
 * cases in a fixed order, and the first that applies takes the whole frame, so tags outrank fights
 * and fights outrank walking. EngageStatus carries a fight from frame to frame: Engaged while it
 * lasts, DisEngaged until RecoverFromFight has run, then None. A creep without a lane or at its
 * end gets an area from ToJungleCreep and fights through JungleCreepAttack, as jungle creeps do.
 */
#include "engine/simulation/ai/CreepAi.h"

#include "engine/components/EnumNames.h"
#include "engine/simulation/SharedDataSystem.h"
#include "engine/simulation/ai/Armament.h"
#include "engine/simulation/ai/Combat.h"
#include "engine/simulation/ai/LaneControl.h"
#include "engine/simulation/ai/Search.h"
#include "engine/simulation/ai/Steering.h"
#include "engine/simulation/core/TagSystem.h"

namespace QELM::Engine::Ai {
namespace {

/// Seconds between a polymorphed creep's changes of mind.
constexpr FP WanderPeriod = 1;
/// How far towards the ship a creep at its lane's end centres its defence area.
constexpr FP SiegeCenterFraction = 0.3;

// The new type sends the unit to UpdateJungleCreep from the next frame on, so the warning is not
// repeated for it.
void ConvertLanelessCreep(AiUnit& unit) {
    const UnitInfo* type =
        unit.World.Shared.SharedData().UnitTypeData.GetUnitInfo(unit.Get<UnitComponent>().TypeId());
    Log::Warning("Unit <{}> has no waypoint assigned as <{}>. Converted to TdJungleCreep.",
                 type != nullptr ? type->Name : "", NameOf(unit.Behavior.BehaviorType));
    ToJungleCreep(unit, unit.Position(), /*changeBehaviorType=*/true);
}

// The creep stands and strikes from where it is; walking to an attack position is left to its
// opponent.
void FightEngager(AiUnit& unit, bool laneFinished) {
    if (!laneFinished) {
        PauseWaypointMovement(unit);
    }
    const Entity engager = unit.Behavior.TargetEntity;
    // A search, or a morph, can take the target away and leave the status behind.
    if (engager.IsNull()) {
        // With no target there is nobody to release. The call only turns the status to DisEngaged,
        // so that the next frame recovers.
        DisEngage(unit, OwnSwings::Finish);
        return;
    }
    StopMovement(unit);
    AttackWhenFacing(unit, engager);
}

// A creep does not leave its lane to chase: a target that gets out of range is dropped, and the
// walk resumes by way of RecoverFromFight.
void AttackPasserBy(AiUnit& unit) {
    const Entity target = unit.Behavior.TargetEntity;
    if (TargetIsOutOfDependentWeaponsRange(unit, target)) {
        DisEngage(unit, OwnSwings::Finish);
    } else {
        AttackWhenFacing(unit, target);
    }
}

void RecoverFromFight(AiUnit& unit, bool laneFinished) {
    // Makes the recovery a single frame; with DisEngaged left in place the creep would never get
    // past this case to walk or besiege.
    ClearEngage(unit);
    if (!laneFinished) {
        ReturnToForwardWaypoint(unit);
        ResumeWaypointMovement(unit);
    }
}

void BesiegeShip(AiUnit& unit) {
    const Entity ship = unit.World.ShipEntity;
    if (!unit.Behavior.CreepDefenseAreaIsSet) {
        const FVector position = unit.Position();
        const FVector goal = unit.Exists(ship) ? unit.PositionOf(ship) : position;
        // With the ship 10 away the centre lies 3 towards it, leaving 7 between centre and ship.
        // Without a ship the creep's own position is the centre. The type stays, so UpdateTdCreep
        // still handles tags and engagements.
        ToJungleCreep(unit, FVector::Lerp(position, goal, SiegeCenterFraction),
                      /*changeBehaviorType=*/false);
    }
    if (unit.Exists(ship)) {
        unit.Behavior.TargetEntity = ship;
    }
    JungleCreepAttack(unit);
}

// Measures to the ship's edge: at a distance of 12 and a ship radius of 3, a scan range of 9 is
// enough. Without an enabled dependent weapon the range is 0, and the creep has to be within the
// ship's radius.
bool SeesShip(const AiUnit& unit) {
    const Entity ship = unit.World.ShipEntity;
    return unit.Exists(ship) &&
           FVector2::Distance(unit.PositionOf(ship).xz(), unit.Position().xz()) -
                   unit.RadiusOf(ship) <=
               LongestDepWeaponScanRange(unit);
}

void WalkLane(AiUnit& unit, bool aggressive) {
    const bool maySearch = unit.Behavior.SearchCoolDown <= 0;
    if (maySearch && SeesShip(unit)) {
        AbandonWaypoint(unit);
        unit.Behavior.SearchCoolDown = AiSearchPeriod;
        return;
    }
    // Comes before the search, because the pause after a find has to have the last word.
    ResumeWaypointMovement(unit);
    if (aggressive && maySearch) {
        if (DependentWeaponsSearch(unit, unit.Position().xz())) {
            PauseWaypointMovement(unit);
        }
        unit.Behavior.SearchCoolDown = AiSearchPeriod;
    }
}

/// Releases whoever fights the unit, and lets nobody engage it again.
void BreakAway(AiUnit& unit) {
    unit.Behavior.NoEngaged = true;
    DisEngage(unit, OwnSwings::Cancel);
    // Replaces the DisEngaged that DisEngage leaves. The way back to the lane is up to
    // ComeToSenses here, not to RecoverFromFight.
    ClearEngage(unit);
}

// Clears both conditions whichever one has ended. If the fear tag outlasts a morph, Flee therefore
// starts afresh in the next frame.
void ComeToSenses(AiUnit& unit) {
    ReturnToForwardWaypoint(unit);
    unit.Behavior.Polymorph = false;
    unit.Behavior.Fear = false;
    unit.Behavior.NoEngaged = false;
}

void Wander(AiUnit& unit) {
    BehaviorComponent& behavior = unit.Behavior;
    behavior.PolymorphChangeLocationCd -= unit.World.DeltaTime;
    // The first frame of a morph picks a spot at once, whatever the countdown says; later ones
    // wait for it to run out.
    if (!behavior.Polymorph) {
        behavior.Polymorph = true;
        BreakAway(unit);
        StopMovement(unit);
    } else if (behavior.PolymorphChangeLocationCd <= 0) {
        behavior.PolymorphChangeLocationCd = WanderPeriod;
    } else {
        return;
    }
    if (FVector spot; FindRandomWalkableLocation(unit, spot)) {
        GoToPosition(unit, spot, Fight::Keep, Route::Straight);
    }
}

void Flee(AiUnit& unit) {
    // The flag makes this happen once per fright. On later frames nothing is done here, and the
    // creep keeps to the reversed movement.
    if (!unit.Behavior.Fear) {
        RevertWaypointMovement(unit);
        unit.Behavior.Fear = true;
        BreakAway(unit);
    }
}

}  // namespace

void UpdateTdCreep(AiUnit& unit, bool aggressive) {
    if (RemoveIfDead(unit)) {
        return;
    }
    // Has to precede the tags, whose handling works on the creep's waypoints.
    if (!HasWaypoint(unit)) {
        ConvertLanelessCreep(unit);
        return;
    }
    UpdateSearchCooldown(unit);
    if (HandleTagBehavior(unit)) {
        return;
    }
    const bool laneFinished = IsWaypointFinished(unit);
    const bool hasTarget = !unit.Behavior.TargetEntity.IsNull();
    // Only lets go in this frame; the recovery follows in the next, once the status reads
    // DisEngaged.
    if (hasTarget && !TargetIsValid(unit.World, unit.Behavior.TargetEntity)) {
        DisEngage(unit, OwnSwings::Finish);
    } else if (IsEngaged(unit)) {
        FightEngager(unit, laneFinished);
    } else if (aggressive && hasTarget) {
        AttackPasserBy(unit);
    } else if (IsDisEngaged(unit)) {
        RecoverFromFight(unit, laneFinished);
    } else if (laneFinished) {
        BesiegeShip(unit);
    } else {
        WalkLane(unit, aggressive);
    }
}

void UpdateJungleCreep(AiUnit& unit) {
    if (RemoveIfDead(unit)) {
        return;
    }
    UpdateResetCooldown(unit);
    UpdateSearchCooldown(unit);
    BehaviorState& state = unit.Behavior.BehaviorState;
    if (state == BehaviorState::RandomAttack) {
        JungleCreepAttack(unit);
    } else if (state == BehaviorState::ResetPosition) {
        ReturnToDefenseCenter(unit, Route::Straight);
        // Being within the reset radius is enough to attack again; the centre itself need not be
        // reached. Without a ship the creep stays in this state.
        if (WithinResetRadius(unit) && unit.Exists(unit.World.ShipEntity)) {
            state = BehaviorState::RandomAttack;
        }
    }
}

void JungleCreepAttack(AiUnit& unit) {
    BehaviorComponent& behavior = unit.Behavior;
    const Entity target = behavior.TargetEntity;
    if (!IsArmedAgainstTarget(unit)) {
        if (unit.Exists(unit.World.ShipEntity)) {
            // Only picks the ship; turning and striking wait for the next frame, when the weapons
            // are checked against it.
            behavior.TargetEntity = unit.World.ShipEntity;
        } else if (behavior.ResetCoolDown <= 0 && UnitIsIdle(unit)) {
            behavior.BehaviorState = BehaviorState::ResetPosition;
            behavior.ResetCoolDown = AiResetPeriod;
        }
    } else if (IsUnitOutsideDefenseArea(unit)) {
        DisEngage(unit, OwnSwings::Finish);
        behavior.BehaviorState = BehaviorState::ResetPosition;
    } else if (TargetIsOutOfDependentWeaponsRange(unit, target)) {
        ApproachTarget(unit, target);
    } else {
        StopMovement(unit);
        AttackWhenFacing(unit, target);
    }
}

void ToJungleCreep(AiUnit& unit, const FVector& position, bool changeBehaviorType) {
    const Entity ship = unit.World.ShipEntity;
    const bool hasShip = unit.Exists(ship);
    // Taken from the unit, even where the area is centred elsewhere.
    const FP distance = hasShip ? FVector::Distance(unit.Position(), unit.PositionOf(ship))
                                : LongestDepWeaponScanRange(unit);
    BehaviorComponent& behavior = unit.Behavior;
    behavior.DefenseAreaCenter = position.x0z();
    // With the ship 10 away and of radius 2, the defence and engage radii are 12 and the reset
    // radius is 10. A creep that has left the area must thus come back a little way inside before
    // it attacks again.
    behavior.DefenseRadius = distance + (hasShip ? unit.RadiusOf(ship) : FP::Zero);
    behavior.EngageRadius = behavior.DefenseRadius;
    behavior.ResetRadius = distance;
    behavior.BehaviorState = BehaviorState::RandomAttack;
    behavior.TargetEntity = ship;
    if (changeBehaviorType) {
        behavior.BehaviorType = BehaviorType::TdJungleCreep;
    }
}

// A morph outranks fear. The flags are tested even without tags, since a vanished tag is what ends
// either condition. The frame of recovery also returns true, so the normal step resumes one frame
// later.
bool HandleTagBehavior(AiUnit& unit) {
    const TagSystem& tags = unit.World.Tags;
    // Most creeps carry no tag at all; those are looked up once rather than for each name.
    const bool tagged = !unit.Get<Buffer<UnitTagBufferElement>>().empty();
    if (tagged && tags.HasTag(unit.Self, PolymorphTagName)) {
        Wander(unit);
    } else if (unit.Behavior.Polymorph) {
        ComeToSenses(unit);
        // The first frame of a morph does not set the countdown, so it is made ready here for the
        // next one.
        unit.Behavior.PolymorphChangeLocationCd = WanderPeriod;
    } else if (tagged && tags.HasTag(unit.Self, FearTagName)) {
        Flee(unit);
    } else if (unit.Behavior.Fear) {
        ComeToSenses(unit);
    } else {
        return false;
    }
    return true;
}

}  // namespace QELM::Engine::Ai
