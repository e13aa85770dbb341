#pragma once

#include "engine/common/Types.h"
#include "qelm/engine/unit.pb.h"

// A unit's three pools. In each, `Regeneration` is points a second, `RegenerationDelay` the seconds
// still to wait for it, and `MaxRegenerationDelay` the wait that damage restarts. `Fraction` lies
// in [0, 1] and is 0 for a pool without a maximum.

namespace QELM::Engine {

struct UnitHealthComponent {
    FP CurHealth;
    FP MaxHealth;
    FP Regeneration;
    FP RegenerationDelay;
    FP MaxRegenerationDelay;

    static UnitHealthComponent FromProto(const Proto::HealthComponent& record);

    FP CurHealthClamped() const { return FMath::Clamp(CurHealth, FP::Zero, MaxHealth); }
    void SetCurHealthClamped(FP value) { CurHealth = FMath::Clamp(value, FP::Zero, MaxHealth); }
    FP Fraction() const;

    /// Never below 1, so that no living unit shows 0.
    int DisplayCurHealth() const { return FMath::Max(CurHealth, FP::One).AsInt(); }
    int DisplayMaxHealth() const { return FMath::Max(MaxHealth, FP::One).AsInt(); }
};

struct UnitManaComponent {
    FP CurMana;
    FP MaxMana;
    FP Regeneration;
    FP RegenerationDelay;
    FP MaxRegenerationDelay;

    static UnitManaComponent FromProto(const Proto::ManaComponent& record);

    FP CurManaClamped() const { return FMath::Clamp(CurMana, FP::Zero, MaxMana); }
    void SetCurManaClamped(FP value) { CurMana = FMath::Clamp(value, FP::Zero, MaxMana); }
    FP Fraction() const;
    int DisplayCurMana() const { return CurMana.AsInt(); }
    int DisplayMaxMana() const { return MaxMana.AsInt(); }
};

struct UnitShieldComponent {
    FP CurShield;
    FP MaxShield;
    FP Regeneration;
    FP RegenerationDelay;
    FP MaxRegenerationDelay;

    static UnitShieldComponent FromProto(const Proto::ShieldComponent& record);

    FP CurShieldClamped() const { return FMath::Clamp(CurShield, FP::Zero, MaxShield); }
    void SetCurShieldClamped(FP value) { CurShield = FMath::Clamp(value, FP::Zero, MaxShield); }
    FP Fraction() const;
    int DisplayCurShield() const { return CurShield.AsInt(); }
    int DisplayMaxShield() const { return MaxShield.AsInt(); }
};

}  // namespace QELM::Engine
