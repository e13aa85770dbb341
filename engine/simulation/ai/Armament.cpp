/*
 * Tells whether a unit's weapons can be used on a target, reach it or begin an attack, by walking
 * the weapon slots and asking WeaponSystem about each. A WeaponSet narrows the walk: All admits
 * every slot, Dependent leaves out weapons that acquire targets on their own. The slot-based range
 * checks share IsOutOfRange, while TargetIsOutWeaponRange and ScanRange work on a single weapon's
 * data.
 */
#include "engine/simulation/ai/Armament.h"

#include "engine/data/units/BehaviorProtoExtensions.h"
#include "engine/simulation/weapons/WeaponSystem.h"
#include "engine/simulation/weapons/WeaponSystemExtension.h"

namespace QELM::Engine::Ai {
namespace {

bool Contains(WeaponSet weapons, const WeaponInfo& weapon) {
    return weapons == WeaponSet::All || !weapon.IndependentTargetAcquisition;
}

// One weapon that counts and reaches the target settles the answer as false. A unit with no slots,
// or none that count, is therefore out of range of everything.
bool IsOutOfRange(const AiUnit& unit, Entity target, WeaponSet weapons, bool skipInvalidWeapons) {
    const WeaponSystem& system = unit.World.Weapons;
    const auto& slots = unit.WeaponSlots();
    for (int index = 0; index < std::ssize(slots); ++index) {
        const WeaponInfo& weapon = system.WeaponOf(slots[index]);
        if (!Contains(weapons, weapon)) {
            continue;
        }
        // When invalid weapons are skipped, a weapon that is disabled or whose validators refuse
        // the target cannot bring it into range. Otherwise even a disabled one can.
        const bool counts =
            !skipInvalidWeapons ||
            (slots[index].Enabled && system.CheckValidators(weapon, unit.Self, target));
        if (counts && !system.TargetIsOutOfWeaponRange(unit.Self, target, index)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool HasValidWeaponToAttack(const AiUnit& unit, Entity target, WeaponSet weapons) {
    return unit.Exists(target) && unit.World.Weapons.ValidWeaponCount(
                                      unit.Self, target, weapons == WeaponSet::Dependent) > 0;
}

// Also true when the target no longer exists.
bool NoValidWeaponToAttack(const AiUnit& unit, Entity target, WeaponSet weapons) {
    return !HasValidWeaponToAttack(unit, target, weapons);
}

bool IsArmedAgainstTarget(const AiUnit& unit) {
    const Entity target = unit.Behavior.TargetEntity;
    // HasValidWeaponToAttack itself checks only that the target exists, so a dead one has to be
    // ruled out first.
    return TargetIsValid(unit.World, target) &&
           HasValidWeaponToAttack(unit, target, WeaponSet::Dependent);
}

bool TryInitiateAttack(const AiUnit& unit, Entity target, WeaponSet weapons, bool rotate) {
    const auto& slots = unit.WeaponSlots();
    for (int index = 0; index < std::ssize(slots); ++index) {
        // The first slot that succeeds ends the walk, so the order of the slots is their priority
        // and one call starts at most one attack.
        if (Contains(weapons, unit.World.Weapons.WeaponOf(slots[index])) &&
            TryInitiateAttack(unit, target, index, rotate)) {
            return true;
        }
    }
    return false;
}

bool TryInitiateAttack(const AiUnit& unit, Entity target, int weaponIndex, bool rotate) {
    // Every result other than Success becomes false, so the caller does not learn why an attack
    // failed to start.
    return unit.World.Weapons.TryWeaponAttack(unit.Self, target, weaponIndex, rotate) ==
           InitiateAttackResult::Success;
}

void CancelWeaponsAttack(const AiContext& world, Entity unit) {
    world.Weapons.CancelWeaponAttack(unit, /*ignoreIndependentWeapon=*/false,
                                     /*ignoreWeaponsCanBeUsedWhileMoving=*/true);
}

bool TargetIsOutOfDependentWeaponsRange(const AiUnit& unit, Entity target,
                                        bool skipInvalidWeapons) {
    return IsOutOfRange(unit, target, WeaponSet::Dependent, skipInvalidWeapons);
}

bool TargetIsOutOfAllWeaponRange(const AiUnit& unit, Entity target, bool skipInvalidWeapons) {
    return IsOutOfRange(unit, target, WeaponSet::All, skipInvalidWeapons);
}

bool TargetWithinAnyWeaponRange(const AiUnit& unit, Entity target) {
    return !TargetIsOutOfAllWeaponRange(unit, target);
}

bool TargetIsOutWeaponRange(const WeaponInfo& weapon, const AiUnit& unit, Entity target) {
    const FP farthest = unit.World.Weapons.Reach(weapon, unit.Self, target);
    const FP nearest = unit.World.Weapons.MinimalReach(weapon, unit.Self, target);
    const FP squared =
        FVector2::DistanceSquared(unit.Position().xz(), unit.PositionOf(target).xz());
    // The range is a ring on the ground whose two edges belong to it, compared in squares to avoid
    // a root. With reaches of 2 and 5, an offset of (3, 4) gives 25, which is not above 25 and so
    // in range; a distance of 1 gives 1, which is below 4 and so too close.
    return squared > farthest * farthest || squared < nearest * nearest;
}

FP ScanRange(const WeaponInfo& weapon, const AiUnit& unit) {
    return BehaviorProtoExtensions::ModifiedScanRange(weapon.Stats, unit.Get<WeaponComponent>());
}

FP LongestDepWeaponScanRange(const AiUnit& unit) {
    FP longest;
    for (const WeaponBufferElement& slot : unit.WeaponSlots()) {
        if (const WeaponInfo* weapon = EnabledDependentWeapon(unit.World, slot)) {
            // The question concerns no particular target, hence Entity::Null in its place.
            const FP range = WeaponSystemExtension::ExtendedRange(
                ScanRange(*weapon, unit), unit.Self, Entity::Null, unit.World.Entities,
                weapon->DistanceCheckMode, weapon->DistanceExtendMode);
            longest = FMath::Max(longest, range);
        }
    }
    return longest;
}

// Null stands for a disabled slot as well as for an independent weapon, so one test lets a loop
// skip both. The caller does not own the weapon pointed to.
const WeaponInfo* EnabledDependentWeapon(const AiContext& world, const WeaponBufferElement& slot) {
    const WeaponInfo& weapon = world.Weapons.WeaponOf(slot);
    return slot.Enabled && !weapon.IndependentTargetAcquisition ? &weapon : nullptr;
}

}  // namespace QELM::Engine::Ai
