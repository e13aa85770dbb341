/*
 * Carries out a unit's fight frame by frame: it pairs units up, moves and turns them, and starts
 * their swings. EngageWithTarget makes a pair by writing each unit into the other's behaviour, and
 * DisEngage undoes it on both sides. ChaseAttackTarget sees through IsEngagedWith whether the pair
 * still holds, then either walks to an attack position and fights from there or simply closes in
 * and strikes. The unit's own changes go to its working copy in unit.Behavior, while those to an
 * opponent go straight to the opponent's record. Independent weapons run apart from all this, each
 * with a target in its own slot.
 */
#include "engine/simulation/ai/Combat.h"

#include <optional>

#include "engine/simulation/SharedDataSystem.h"
#include "engine/simulation/ai/Armament.h"
#include "engine/simulation/ai/Facing.h"
#include "engine/simulation/ai/Search.h"
#include "engine/simulation/ai/Steering.h"
#include "engine/simulation/core/TagSystem.h"
#include "engine/simulation/weapons/WeaponSystem.h"
#include "engine/simulation/weapons/WeaponSystemExtension.h"

namespace QELM::Engine::Ai {
namespace {

/// An attack position lies this far inside the reach, so that rounding cannot put it outside.
constexpr FP ReachMargin = 0.01;
/// Degrees either way by which an attack position strays from the target's side.
constexpr int AttackAngleSpread = 10;

// An unarmed target is never engaged, only attacked. NoEngaged is the passing refusal, which a
// creep sets while it is morphed or afraid; the behaviour type and the tag are separate refusals.
bool CanBeEngaged(const AiUnit& unit, Entity target) {
    const auto& enemy = unit.Get<BehaviorComponent>(target);
    return unit.World.Weapons.UnitWeaponCount(target) > 0 && !enemy.NoEngaged &&
           enemy.BehaviorType != BehaviorType::TdCreepNoEngage &&
           !unit.World.Tags.HasTag(target, NoEngageTagName);
}

/// Of the first dependent weapon with which the attacker may strike the target.
std::optional<FP> ReachAgainst(const AiContext& world, Entity attacker, Entity target) {
    // Slot order decides: with reaches of 2 and 5 in the first two usable slots the answer is 2.
    for (const auto& slot : world.Entities.GetBuffer<WeaponBufferElement>(attacker)) {
        const WeaponInfo* weapon = EnabledDependentWeapon(world, slot);
        if (weapon != nullptr && world.Weapons.FilterIncludes(*weapon, attacker, target) &&
            world.Weapons.CheckValidators(*weapon, attacker, target)) {
            return world.Weapons.Reach(*weapon, attacker, target);
        }
    }
    // Empty means the attacker cannot strike this target at all, which CalculateAttackPosition
    // must tell apart from a short reach.
    return std::nullopt;
}

// Does one thing a frame, in this order: turn, strike, or move closer. A swing therefore starts
// only when the unit both faces the target and reaches it.
void FightFromAttackPosition(AiUnit& unit, Entity target) {
    StopMovement(unit);
    if (const Facing facing(unit, unit.PositionOf(target), UnitAttackAngle); !facing.Faces()) {
        facing.Turn();
    } else if (!TargetIsOutOfDependentWeaponsRange(unit, target)) {
        TryInitiateAttack(unit, target, WeaponSet::Dependent);
    } else if (unit.Get<BehaviorComponent>(target).BehaviorState != BehaviorState::MoveToLocation) {
        // Only one of the two closes in at a time, or they could trade places for ever.
        unit.Behavior.AttackPosition = CalculateAttackPosition(unit, target);
        GoToAttackPosition(unit);
    }
}

// Walks only once it faces the spot, but turns in either case, so the heading is still corrected
// on the way.
void ApproachAttackPosition(AiUnit& unit) {
    const Facing facing(unit, unit.Behavior.AttackPosition, UnitAttackAngle);
    if (facing.Faces()) {
        GoToAttackPosition(unit);
    } else {
        StopMovement(unit);
    }
    facing.Turn();
}

/// The slot's target while that is in range, else a new one; null when there is none.
Entity AimIndependentWeapon(AiUnit& unit, WeaponBufferElement& slot, const WeaponInfo& weapon) {
    // Keeping a target that still serves saves a search and stops the weapon from switching
    // between enemies.
    if (TargetIsValid(unit.World, slot.Target) &&
        !TargetIsOutWeaponRange(weapon, unit, slot.Target)) {
        return slot.Target;
    }
    const Entity enemy = SearchForEnemy(unit, weapon, weapon.TargetFilter, unit.Position(),
                                        ScanRange(weapon, unit), /*inDefArea=*/false);
    // Without a new target, a swing that is under way keeps its old one.
    if (!enemy.IsNull()) {
        slot.Target = enemy;
    }
    // May be null while the slot still names its old target, so callers must use this result and
    // not read the slot.
    return enemy;
}

}  // namespace

// Both sides must name each other. If a third unit takes the target by force, this turns false for
// the former partner, which then goes on as a unit that is not engaged.
bool IsEngagedWith(const AiUnit& unit, Entity target) {
    const auto& own = unit.StoredBehavior();
    const auto& other = unit.Get<BehaviorComponent>(target);
    return own.EngageStatus == EngageStatus::Engaged && own.TargetEntity == target &&
           other.EngageStatus == EngageStatus::Engaged && other.TargetEntity == unit.Self;
}

bool TargetIsInEngageArea(const AiUnit& unit, Entity target, const FVector& center) {
    if (!unit.Exists(target)) {
        Log::Error("Trying to check if target is in engage area but target entity Does Not Exist.");
        return false;
    }
    FP radius = unit.Behavior.EngageRadius;
    // Id 0 stands for no search weapon, and the plain radius applies.
    if (const int weaponId = unit.Behavior.SearchWeaponId; weaponId != 0) {
        const auto& weapon = unit.World.Shared.SharedData().WeaponData.GetWeaponInfo(weaponId);
        radius = WeaponSystemExtension::ExtendedRange(radius, unit.Self, target,
                                                      unit.World.Entities, weapon.DistanceCheckMode,
                                                      weapon.DistanceExtendMode);
    }
    return IsUnitInArea(unit.World, target, center, radius);
}

// Refuses before anything is written, so a false result leaves both units as they were.
bool EngageWithTarget(AiUnit& unit, Entity target, bool forceEngage) {
    if (unit.WeaponsAreSuppressed() || !CanBeEngaged(unit, target)) {
        return false;
    }
    auto& enemy = unit.Get<BehaviorComponent>(target);
    // An existing pair is left untouched. Callers come here every frame of a fight, and working
    // out the attack position again would draw a new angle each time and keep the unit shuffling.
    if (!forceEngage && enemy.EngageStatus == EngageStatus::Engaged) {
        return enemy.TargetEntity == unit.Self;
    }
    // Takes effect at once: an enemy whose step comes later in this frame already finds itself
    // engaged.
    enemy.EngageStatus = EngageStatus::Engaged;
    enemy.TargetEntity = unit.Self;
    // A hero or a troop that is engaged would otherwise walk off to the spot of an earlier fight.
    enemy.AttackPosition = unit.PositionOf(target).x0z();
    unit.Behavior.EngageStatus = EngageStatus::Engaged;
    SetAttackTarget(unit, target);
    unit.Behavior.AttackPosition = CalculateAttackPosition(unit, target);
    return true;
}

bool EngageOrAttackTarget(AiUnit& unit, Entity target, FVector center) {
    if (!TargetIsValid(unit.World, target)) {
        DisEngage(unit, OwnSwings::Finish);
        return false;
    }
    // A target that is too far from the centre, or already taken, is still attacked, only without
    // a pair. The cleared status records that.
    if (!TargetIsInEngageArea(unit, target, center) || !EngageWithTarget(unit, target)) {
        SetAttackTarget(unit, target);
        ClearEngage(unit);
    }
    if (TargetIsValid(unit.World, unit.Behavior.TargetEntity)) {
        ChaseAttackTarget(unit, target);
    }
    // Says that the target was valid on entry, not that the two are engaged or that a swing has
    // started.
    return true;
}

// The area limits only fights without a pair; an engaged pair may go on beyond its edge.
bool TargetIsWorthPursuing(const AiUnit& unit) {
    const Entity target = unit.Behavior.TargetEntity;
    return IsEngagedWith(unit, target) || IsTargetInDefenseArea(unit, target);
}

// Letting go comes first because it clears TargetEntity, which the search then fills again for the
// call below.
void AbandonTarget(AiUnit& unit) {
    DisEngage(unit, OwnSwings::Finish);
    if (SearchInDefenseArea(unit)) {
        EngageOrAttackTarget(unit, unit.Behavior.TargetEntity, unit.Behavior.DefenseAreaCenter);
    } else {
        unit.Behavior.BehaviorState = BehaviorState::ResetPosition;
    }
}

void DisEngage(AiUnit& unit, OwnSwings swings) {
    // Existence is enough here: a target that is no longer valid but still exists has to be
    // released as well.
    if (const Entity target = unit.Behavior.TargetEntity; unit.Exists(target)) {
        CancelWeaponsAttack(unit.World, target);
        auto& enemy = unit.Get<BehaviorComponent>(target);
        enemy.TargetEntity = Entity::Null;
        enemy.EngageStatus = EngageStatus::DisEngaged;
    }
    if (swings == OwnSwings::Cancel) {
        CancelWeaponsAttack(unit.World, unit.Self);
    }
    // Not None: a creep takes DisEngaged as its cue to return to its lane.
    unit.Behavior.EngageStatus = EngageStatus::DisEngaged;
    SetAttackTarget(unit, Entity::Null);
}

void ChaseAttackTarget(AiUnit& unit, Entity target) {
    if (!IsEngagedWith(unit, target)) {
        if (TargetIsOutOfDependentWeaponsRange(unit, target)) {
            ApproachTarget(unit, target);
        } else {
            StopMovement(unit);
            AttackWhenFacing(unit, target);
        }
    } else if (UnitReachedTargetPosition(unit, unit.Behavior.AttackPosition)) {
        // Striking is left to this branch, so an engaged unit does not attack on its way to the
        // spot, even if the target is already within reach.
        FightFromAttackPosition(unit, target);
    } else {
        ApproachAttackPosition(unit);
    }
}

void ApproachTarget(AiUnit& unit, Entity target) {
    const Facing facing(unit, unit.PositionOf(target), UnitAttackAngle);
    if (facing.Faces()) {
        GoToTarget(unit, target, Route::Pathfinding);
    } else {
        StopMovement(unit);
    }
    facing.Turn();
}

void AttackWhenFacing(const AiUnit& unit, Entity target) {
    if (const Facing facing(unit, unit.PositionOf(target), UnitAttackAngle); facing.Faces()) {
        TryInitiateAttack(unit, target, WeaponSet::Dependent);
    } else {
        facing.Turn();
    }
}

// The shorter of the two reaches counts, so that both can strike. An opponent that cannot strike
// back sets no limit; a unit that cannot strike itself has reach zero and gets a spot 0.01 from
// the target's centre.
FVector CalculateAttackPosition(const AiUnit& unit, Entity target) {
    FP reach = ReachAgainst(unit.World, unit.Self, target).value_or(FP::Zero);
    if (const auto enemyReach = ReachAgainst(unit.World, target, unit.Self)) {
        reach = FMath::Min(reach, *enemyReach);
    }
    // The generator is shared, so an extra call here changes what later callers draw.
    const int angle = unit.World.Shared.Random().Next(-AttackAngleSpread, AttackAngleSpread);
    const FVector center = unit.PositionOf(target);
    const FVector side =
        unit.Behavior.DefenseAreaCenter.x <= center.x ? FVector::left : FVector::right;
    const FVector direction = FQuaternion::AngleAxis(angle, FVector::up) * side;
    // With reaches of 3 and 2, the target at x = 10, home at x = 4 and an angle of 0, the spot is
    // at x = 10 - 1.99 = 8.01.
    return (center + direction * (reach - ReachMargin)).x0z();
}

void GoToAttackPosition(AiUnit& unit) {
    BehaviorComponent& behavior = unit.Behavior;
    // The state also speaks to the opponent: FightFromAttackPosition holds its ground while the
    // other one is in MoveToLocation.
    behavior.BehaviorState = BehaviorState::MoveToLocation;
    behavior.TargetPosition = behavior.AttackPosition;
    GoToPosition(unit, behavior.AttackPosition, Fight::Keep, Route::Straight);
}

void HandleAllIndependentWeapons(AiUnit& unit) {
    if (!unit.Get<UnitStatsComponent>().Alive() || unit.WeaponsAreSuppressed()) {
        return;
    }
    const BehaviorState state = unit.Behavior.BehaviorState;
    // MoveAttack is left out, so weapons that need a standing unit are still tried during a
    // fighting advance.
    const bool underOrders =
        state == BehaviorState::TryMoveToLocation || state == BehaviorState::MoveToTarget;
    auto& slots = unit.WeaponSlots();
    for (int index = 0; index < std::ssize(slots); ++index) {
        const WeaponInfo& weapon = unit.World.Weapons.WeaponOf(slots[index]);
        if (!slots[index].Enabled || !weapon.IndependentTargetAcquisition) {
            continue;
        }
        // Aiming goes on under a move order too, so the slot's target stays current for when the
        // unit may fire again.
        const Entity target = AimIndependentWeapon(unit, slots[index], weapon);
        if (!underOrders || weapon.CanFireWhileMoving) {
            TryInitiateAttack(unit, target, index);
        }
    }
}

}  // namespace QELM::Engine::Ai
