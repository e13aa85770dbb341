/*
 * Builds the health, mana and shield pools from their records and works out how full each one is.
 * All three go through the same two helpers, so a change to either helper changes every pool.
 */
#include "engine/components/VitalComponents.h"

namespace QELM::Engine {
namespace {

FP FractionOf(FP current, FP maximum) {
    // The test for 0 comes first because it guards the division. An overfull pool, such as 150 of
    // 100, still gives 1.
    return maximum == 0 ? FP::Zero : FMath::Clamp01(current / maximum);
}

template <typename Pool, typename Record>
Pool StartingPool(int start, int maximum, const Record& record) {
    // The values are in the order of the fields, which all three pools must share. A start below 1
    // means a full pool: start 0 with maximum 200 gives 200. The wait begins at zero, so a new
    // unit regenerates without delay.
    return {start >= 1 ? start : maximum, maximum, record.regeneration(), FP::Zero,
            record.regeneration_delay()};
}

}  // namespace

UnitHealthComponent UnitHealthComponent::FromProto(const Proto::HealthComponent& record) {
    return StartingPool<UnitHealthComponent>(record.start_health(), record.max_health(), record);
}

FP UnitHealthComponent::Fraction() const {
    return FractionOf(CurHealth, MaxHealth);
}

UnitManaComponent UnitManaComponent::FromProto(const Proto::ManaComponent& record) {
    return StartingPool<UnitManaComponent>(record.start_mana(), record.max_mana(), record);
}

FP UnitManaComponent::Fraction() const {
    return FractionOf(CurMana, MaxMana);
}

UnitShieldComponent UnitShieldComponent::FromProto(const Proto::ShieldComponent& record) {
    return StartingPool<UnitShieldComponent>(record.start_shield(), record.max_shield(), record);
}

FP UnitShieldComponent::Fraction() const {
    return FractionOf(CurShield, MaxShield);
}

}  // namespace QELM::Engine
