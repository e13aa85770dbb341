/*
 * Reads modifiers from their records and merges them, keeping each factor as an offset from one so
 * that zero is neutral.
 */
#include "engine/components/BehaviorModifier.h"

namespace QELM::Engine {

BehaviorModifier BehaviorModifier::FromProto(const Proto::BehaviorModifier& record) {
    const FP unified = record.unified_factor();
    return {.Scaled = record.scaled(),
            .Unscaled = record.unscaled(),
            .AdditiveFactor = record.additive_factor(),
            .PositiveUnifiedFactor = FMath::Max(unified, FP::Zero),
            .NegativeUnifiedFactor = FMath::Min(unified, FP::Zero),
            .MultiplierFactor = record.multiplier_factor()};
}

bool BehaviorModifier::IsEmpty() const {
    return Scaled == 0 && Unscaled == 0 && AdditiveFactor == 0 && UnifiedFactor() == 0 &&
           MultiplierFactor == 0;
}

void BehaviorModifier::Accumulate(const BehaviorModifier& other) {
    Scaled += other.Scaled;
    Unscaled += other.Unscaled;
    AdditiveFactor += other.AdditiveFactor;
    PositiveUnifiedFactor = FMath::Max(PositiveUnifiedFactor, other.PositiveUnifiedFactor);
    NegativeUnifiedFactor = FMath::Min(NegativeUnifiedFactor, other.NegativeUnifiedFactor);
    // Compounds the full multipliers, then takes the one off again: 0.5 and 0.5 give 1.5 * 1.5 - 1
    // = 1.25.
    MultiplierFactor = (FP::One + MultiplierFactor) * (FP::One + other.MultiplierFactor) - FP::One;
}

}  // namespace QELM::Engine
