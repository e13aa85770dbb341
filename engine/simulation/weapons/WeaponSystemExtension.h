#pragma once

#include "engine/common/Types.h"
#include "qelm/engine/effect.pb.h"

/// Turns a range from the data into a distance between two units' centres. A source or a target
/// that does not exist has no radius.
namespace QELM::Engine::WeaponSystemExtension {

/// Adds the target's radius when its closest edge counts, and the source's when that is included.
FP ExtendedRange(FP value, Entity source, Entity target, const EntityManager& entities,
                 Proto::DistanceCheckModes distanceCheckMode,
                 Proto::DistanceExtendModes distanceExtendMode);

/// For an inner limit: the target's radius is taken off instead, down to 0.
FP ExtendedMinRange(FP value, Entity source, Entity target, const EntityManager& entities,
                    Proto::DistanceCheckModes distanceCheckMode,
                    Proto::DistanceExtendModes distanceExtendMode);

}  // namespace QELM::Engine::WeaponSystemExtension
