/*
 * Fills a unit's starting stats from its record, and prints a state's two counts. The entity state
 * is left at `Uninitialized`, so the unit is neither alive nor dead until other code sets it to
 * `Normal`.
 */
#include "engine/components/UnitStatsComponent.h"

#include <fmt/format.h>

namespace QELM::Engine {

std::string UnitStateFlag::ToString() const {
    return fmt::format("({},{})", StaticCount, DynamicCount);
}

UnitStatsComponent UnitStatsComponent::FromProto(const Proto::UnitStatsComponent& record) {
    UnitStatsComponent stats{.TargetPriority = record.target_priority(),
                             .SelectionPriority = record.selection_priority(),
                             .Radius = record.radius()};
    stats.UnitState.Set(UnitStateFlags::Ground, record.ground());
    stats.UnitState.Set(UnitStateFlags::Air, record.air());
    stats.UnitState.Set(UnitStateFlags::Selectable, record.selectable());
    // Immortality is a count, not a bit: a record's 1 and a behaviour's 1 make 2, and when the
    // behaviour's share returns to 0 the unit is still immortal.
    stats.UnitState.Immortal.StaticCount = record.immortal() ? 1 : 0;
    return stats;
}

}  // namespace QELM::Engine
