#pragma once

#include <vector>

#include "engine/components/BehaviorComponents.h"
#include "engine/data/units/UnitFilter.h"

/// Orders units by a filter's sort keys. The sort is not stable, and how it shuffles equal units
/// decides which of them is attacked: another algorithm would play a different battle.
/// The units must exist. Main thread only.
namespace QELM::Engine::UnitFilterExtensions {

/// Distances are measured from `center`. A filter without keys leaves the order alone.
void Sort(const UnitFilter& filter, std::vector<Entity>& units, const EntityManager& entities,
          const FVector& center);

/// Leaves just the first `count` units of what `Sort` gives, without ordering the rest.
void SortAndKeepFirst(const UnitFilter& filter, std::vector<Entity>& units,
                      const EntityManager& entities, const FVector& center, int count);

/// -1, 0 or 1: any other status comes before `Engaged`.
constexpr int Compare(EngageStatus left, EngageStatus right) {
    return int{left == EngageStatus::Engaged} - int{right == EngageStatus::Engaged};
}

}  // namespace QELM::Engine::UnitFilterExtensions
