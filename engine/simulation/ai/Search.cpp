/*
 * Finds a unit its next enemy, weapon by weapon. The public searches differ in circle and sort
 * order, and share AcquireTarget, which walks the weapon slots, and SearchForEnemy, which collects
 * units from the grid, filters them and keeps the first. The results go into the unit's
 * TargetEntity and SearchWeaponId, and SearchCoolDown spaces out the searches that fail.
 */
#include "engine/simulation/ai/Search.h"

#include "engine/data/units/WeaponData.h"
#include "engine/simulation/ai/Armament.h"
#include "engine/simulation/evaluators/UnitSort.h"
#include "engine/simulation/spatial/GridPartitionSystem.h"
#include "engine/simulation/weapons/WeaponSystem.h"
#include "engine/simulation/weapons/WeaponSystemExtension.h"

namespace QELM::Engine::Ai {
namespace {

/// Lets each enabled dependent weapon search in turn, until one finds the unit a target.
template <typename Search>
bool AcquireTarget(AiUnit& unit, Search search) {
    // Suppressed weapons do not search at all, so the unit keeps the target it had.
    if (unit.WeaponsAreSuppressed()) {
        return false;
    }
    for (const WeaponBufferElement& slot : unit.WeaponSlots()) {
        if (const WeaponInfo* weapon = EnabledDependentWeapon(unit.World, slot)) {
            // Written for every weapon tried, so a failed search leaves null here. Slot order
            // decides: once an earlier weapon finds an enemy, later ones are not asked, even if
            // theirs would be nearer.
            unit.Behavior.TargetEntity = search(*weapon);
            if (!unit.Behavior.TargetEntity.IsNull()) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

Entity SearchForEnemy(AiUnit& unit, const WeaponInfo& weapon, const UnitFilter& filter,
                      const FVector& center, FP radius, bool inDefArea) {
    AiContext& world = unit.World;
    const FP reach = WeaponSystemExtension::ExtendedRange(
        radius, unit.Self, Entity::Null, world.Entities, weapon.DistanceCheckMode,
        inDefArea ? Proto::NO_EXTEND : weapon.DistanceExtendMode);
    // One list in the world serves each search and is overwritten by the next, so nothing may hold
    // on to its contents.
    std::vector<Entity>& candidates = world.Candidates;
    world.Grid.GetUnitsInCircle(center, reach, weapon.DistanceCheckMode, candidates);

    const UnitComponent& searcher = unit.Get<UnitComponent>();
    std::erase_if(candidates, [&](Entity candidate) {
        return !UnitFilterExtensions::Includes(filter, searcher, unit.Get<UnitComponent>(candidate),
                                               unit.Get<UnitStatsComponent>(candidate)) ||
               !world.Weapons.CheckValidators(weapon, unit.Self, candidate) ||
               candidate == unit.Self;
    });
    UnitFilterExtensions::SortAndKeepFirst(filter, candidates, world.Entities, unit.Position(), 1);

    unit.Behavior.SearchWeaponId = candidates.empty() ? 0 : weapon.Id;
    return candidates.empty() ? Entity::Null : candidates.front();
}

bool DependentWeaponsSearch(AiUnit& unit, FVector2 center) {
    return AcquireTarget(unit, [&](const WeaponInfo& weapon) {
        return SearchForEnemy(unit, weapon, weapon.TargetFilter, center.x0y(),
                              ScanRange(weapon, unit), /*inDefArea=*/false);
    });
}

bool SearchInDefenseArea(AiUnit& unit) {
    return AcquireTarget(unit, [&](const WeaponInfo& weapon) {
        // A copy, because the weapon's own filter must keep its sort order for other searches.
        // With an engaged enemy at distance 1 and free ones at 3 and 2, the one at 2 wins.
        UnitFilter filter = weapon.TargetFilter;
        filter.PrimarySortKey = Proto::SearchFilter::ENGAGED;
        filter.PrimarySortOrder = Proto::SearchFilter::LOWEST_FIRST;
        filter.SecondarySortKey = Proto::SearchFilter::DISTANCE_TO_SEARCH_CENTER;
        filter.SecondarySortOrder = Proto::SearchFilter::LOWEST_FIRST;
        return SearchForEnemy(unit, weapon, filter, unit.Behavior.DefenseAreaCenter,
                              unit.Behavior.DefenseRadius, /*inDefArea=*/true);
    });
}

bool SearchWithCooldown(AiUnit& unit, bool searchInDefenseArea) {
    if (unit.Behavior.SearchCoolDown > 0) {
        return false;
    }
    // A unit in mid-swing counts as finding nothing in its defence area: it keeps its target, but
    // the cooldown starts all the same. After a find the cooldown stays run out, so the next call
    // may search at once.
    const bool found = searchInDefenseArea ? !unit.IsFiring() && SearchInDefenseArea(unit)
                                           : DependentWeaponsSearch(unit, unit.Position().xz());
    if (!found) {
        unit.Behavior.SearchCoolDown = AiSearchPeriod;
    }
    return found;
}

}  // namespace QELM::Engine::Ai
