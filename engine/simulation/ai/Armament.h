#pragma once

#include "engine/simulation/ai/AiContext.h"

namespace QELM::Engine {
struct WeaponInfo;
}

/// A unit's weapons taken together. The dependent ones share the unit's target; the independent
/// ones each find their own.
namespace QELM::Engine::Ai {

enum class WeaponSet { Dependent, All };

/// Whether the target exists and an enabled weapon may attack it, in range or not.
bool HasValidWeaponToAttack(const AiUnit& unit, Entity target, WeaponSet weapons);
bool NoValidWeaponToAttack(const AiUnit& unit, Entity target, WeaponSet weapons);

/// Whether the unit's own target is valid and a dependent weapon may attack it.
bool IsArmedAgainstTarget(const AiUnit& unit);

/// Starts the first weapon that will start.
bool TryInitiateAttack(const AiUnit& unit, Entity target, WeaponSet weapons, bool rotate = false);
bool TryInitiateAttack(const AiUnit& unit, Entity target, int weaponIndex, bool rotate = false);

/// Cancels the swings of all weapons but those that can fire on the move.
void CancelWeaponsAttack(const AiContext& world, Entity unit);

/// An invalid weapon is one that is disabled or whose validators refuse the target.
bool TargetIsOutOfDependentWeaponsRange(const AiUnit& unit, Entity target,
                                        bool skipInvalidWeapons = true);
bool TargetIsOutOfAllWeaponRange(const AiUnit& unit, Entity target, bool skipInvalidWeapons = true);
bool TargetWithinAnyWeaponRange(const AiUnit& unit, Entity target);

/// Too far for the weapon, or too near.
bool TargetIsOutWeaponRange(const WeaponInfo& weapon, const AiUnit& unit, Entity target);

/// With the unit's modifier.
FP ScanRange(const WeaponInfo& weapon, const AiUnit& unit);

/// Over the enabled dependent weapons; 0 without one.
FP LongestDepWeaponScanRange(const AiUnit& unit);

/// Null unless the slot is enabled and its weapon a dependent one.
const WeaponInfo* EnabledDependentWeapon(const AiContext& world, const WeaponBufferElement& slot);

}  // namespace QELM::Engine::Ai
