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

/// One weapon slot of a unit. Times are seconds. What the weapon update reads of every slot in
/// every frame comes first, within 16 bytes, so that it never spans two cache lines.
struct WeaponBufferElement {
    WeaponStage Stage = WeaponStage::None;
    Bool Enabled;
    /// Counts down in every stage, and may go below 0.
    FP CooldownTimer;
    int Id = 0;
    /// 1 while a behaviour has switched the weapon on.
    int EnableCount = 0;
    FP StageTimer;
    FP PreSwing;
    FP BackSwing;
    Entity Target;
    /// From the attacker to the target, when the attack began.
    FVector TargetDirection;

    WeaponBufferElement() = default;
    WeaponBufferElement(int id, FP preSwing, FP backSwing, bool defaultEnabled)
        : Stage(WeaponStage::Ready),
          Enabled(defaultEnabled),
          Id(id),
          PreSwing(preSwing),
          BackSwing(backSwing) {}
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
