#pragma once

#include <optional>

#include "platform/core/Json.h"

namespace QELM::Engine::Common {

/// How far from the origin, in world units along each axis, a position in a level file may lie.
/// The simulation squares distances in FP, whose whole part has 31 bits: a point much farther out
/// overflows the first time that a unit measures its way to it.
inline constexpr double WorldExtent = 10000;

/// The first element of the array that is a number beyond WorldExtent, or not finite. Nothing when
/// there is none, also for a node that is no array: reading it is the casts' to report.
std::optional<double> CoordinateBeyondWorld(const Platform::Json& point);

}  // namespace QELM::Engine::Common
