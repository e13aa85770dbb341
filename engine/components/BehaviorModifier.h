#pragma once

#include "engine/common/Types.h"
#include "qelm/engine/behavior.pb.h"

namespace QELM::Engine {

/// A change to one statistic. All zeros changes nothing.
struct BehaviorModifier {
    /// Added before the factors apply.
    FP Scaled;
    /// Added after them.
    FP Unscaled;
    FP AdditiveFactor;
    FP PositiveUnifiedFactor;
    FP NegativeUnifiedFactor;
    FP MultiplierFactor;

    static BehaviorModifier FromProto(const Proto::BehaviorModifier& record);

    FP UnifiedFactor() const { return PositiveUnifiedFactor + NegativeUnifiedFactor; }

    /// Unified factors that cancel out count as none.
    bool IsEmpty() const;

    FP Apply(FP value) const {
        return (value + Scaled) * (FP::One + AdditiveFactor) * (FP::One + UnifiedFactor()) *
                   (FP::One + MultiplierFactor) +
               Unscaled;
    }

    /// Flat and additive terms add up, multipliers compound, and of the unified factors only the
    /// strongest of each sign counts.
    void Accumulate(const BehaviorModifier& other);
};

}  // namespace QELM::Engine
