#pragma once

#include "math/FP.h"

namespace QELM::Engine::Common {

/// Two bounds as the data gave them: nothing checks that they are in order.
template <typename T>
struct RangeInterval {
    T Min{};
    T Max{};

    bool operator==(const RangeInterval&) const = default;
};

using FRangeInterval = RangeInterval<FixedPointMath::FP>;

}  // namespace QELM::Engine::Common
