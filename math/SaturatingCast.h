#pragma once

#include <concepts>
#include <limits>

namespace QELM::Engine::Common::FixedPointMath {

/// Truncates toward zero, stopping at the ends of the integer's range; NaN gives zero. A plain
/// cast is undefined out there, and processors do disagree about it.
template <std::integral Integer>
constexpr Integer SaturatingCast(double value) {
    using Limits = std::numeric_limits<Integer>;
    if (value >= static_cast<double>(Limits::max())) {
        return Limits::max();
    }
    if (value >= static_cast<double>(Limits::min())) {
        return static_cast<Integer>(value);
    }
    return value < 0 ? Limits::min() : 0;
}

}  // namespace QELM::Engine::Common::FixedPointMath
