#pragma once

#include "engine/components/BehaviorModifier.h"

namespace QELM::Engine {

/// The stages named "On..." last one update.
enum class WeaponStage {
    None,
    Ready,
    PreSwing,
    BackSwing,
    Cooldown,
    OnStarted,
    OnDamagePoint,
    OnCanceled,
    OnFinished,
};

enum class InitiateAttackResult {
    Success,
    NotReady,
    OutOfRange,
    OutOfMinimalRange,
    Disabled,
    FilterFailed,
    ValidatorFailed,
    InvalidTarget,
    UnitIsBusy,
    UnitWeaponSuppressed,
    InternalError,
};

/// One weapon slot of a unit. Times are seconds.
struct WeaponBufferElement {
    int Id = 0;
    FP PreSwing;
    FP BackSwing;
    Bool Enabled;
    /// 1 while a behaviour has switched the weapon on.
    int EnableCount = 0;
    /// Counts down in every stage, and may go below 0.
    FP CooldownTimer;
    FP StageTimer;
    WeaponStage Stage = WeaponStage::None;
    Entity Target;
    /// From the attacker to the target, when the attack began.
    FVector TargetDirection;

    WeaponBufferElement() = default;
    WeaponBufferElement(int id, FP preSwing, FP backSwing, bool defaultEnabled)
        : Id(id),
          PreSwing(preSwing),
          BackSwing(backSwing),
          Enabled(defaultEnabled),
          Stage(WeaponStage::Ready) {}
};

/// What a unit's weapons share.
struct WeaponComponent {
    /// 0 for none.
    int CurrentFiringWeaponId = 0;
    BehaviorModifier AttackSpeedModifier;
    BehaviorModifier WeaponRangeModifier;
    BehaviorModifier WeaponScanRangeModifier;
    BehaviorModifier WeaponDamageModifier;
    BehaviorModifier WeaponDamageTakenModifier;
    BehaviorModifier CriticalChanceModifier;

    bool IsFiring() const { return CurrentFiringWeaponId != 0; }
};

}  // namespace QELM::Engine
