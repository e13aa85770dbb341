/*
 * Shifts a weapon's range limits by the radii of the two units: the target's pushes the outer
 * limit out and pulls the inner one in, while the source's, when included, is added to both.
 */
#include "engine/simulation/weapons/WeaponSystemExtension.h"

#include "engine/components/UnitStatsComponent.h"

namespace QELM::Engine::WeaponSystemExtension {
namespace {

FP SourceRadius(Entity source, const EntityManager& entities, Proto::DistanceExtendModes mode) {
    const bool included = mode == Proto::INCLUDE_SOURCE_UNIT_RADIUS;
    const auto* stats = included ? entities.TryGet<UnitStatsComponent>(source) : nullptr;
    return stats != nullptr ? stats->Radius : FP::Zero;
}

/// Null unless the target's edge counts.
const UnitStatsComponent* EdgeOwner(Entity target, const EntityManager& entities,
                                    Proto::DistanceCheckModes mode) {
    return mode == Proto::CHECK_CLOSEST_EDGE ? entities.TryGet<UnitStatsComponent>(target)
                                             : nullptr;
}

}  // namespace

FP ExtendedRange(FP value, Entity source, Entity target, const EntityManager& entities,
                 Proto::DistanceCheckModes distanceCheckMode,
                 Proto::DistanceExtendModes distanceExtendMode) {
    if (const auto* stats = EdgeOwner(target, entities, distanceCheckMode)) {
        // A range of 5, a target radius of 0.5 and a source radius of 0.75 make 6.25 when both
        // count.
        value += stats->Radius;
    }
    return value + SourceRadius(source, entities, distanceExtendMode);
}

FP ExtendedMinRange(FP value, Entity source, Entity target, const EntityManager& entities,
                    Proto::DistanceCheckModes distanceCheckMode,
                    Proto::DistanceExtendModes distanceExtendMode) {
    if (const auto* stats = EdgeOwner(target, entities, distanceCheckMode)) {
        // The floor comes before the source's radius is added: a minimum of 1 against a target
        // radius of 2 gives 0, then 0.75 with a source radius of 0.75.
        value = FMath::Max(value - stats->Radius, FP::Zero);
    }
    return value + SourceRadius(source, entities, distanceExtendMode);
}

}  // namespace QELM::Engine::WeaponSystemExtension
