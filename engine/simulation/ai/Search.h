#pragma once

#include "engine/simulation/ai/AiContext.h"

namespace QELM::Engine {
struct UnitFilter;
struct WeaponInfo;
}  // namespace QELM::Engine

/// Finding enemies. A search that looks and finds none clears the target that the unit had.
namespace QELM::Engine::Ai {

/// The first, in the filter's order, of the units in the circle that the weapon may attack; null
/// without one. Notes the weapon in `SearchWeaponId`. Nearness is to the unit, not to `center`.
Entity SearchForEnemy(AiUnit& unit, const WeaponInfo& weapon, const UnitFilter& filter,
                      const FVector& center, FP radius, bool inDefArea);

/// Sets the unit's target to what the first of its dependent weapons finds within its scan range.
bool DependentWeaponsSearch(AiUnit& unit, FVector2 center);

/// The same within the defence area, preferring enemies that nobody has engaged, then the nearest.
bool SearchInDefenseArea(AiUnit& unit);

/// One of the two above, unless the search cooldown runs; finding nothing starts that.
bool SearchWithCooldown(AiUnit& unit, bool searchInDefenseArea);

}  // namespace QELM::Engine::Ai
