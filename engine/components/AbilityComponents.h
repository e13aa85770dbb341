#pragma once

#include <cstdint>

#include "engine/components/EffectContext.h"
#include "qelm/engine/ability.pb.h"

namespace QELM::Engine {

/// The stages named "On..." last one update.
enum class AbilityStage : uint8_t {
    None,
    Ready,
    /// Waiting to hear whether the cast succeeded.
    Casting,
    /// Made with a maximum of no charges.
    NoCharge,
    PrepTime,
    FinishTime,
    Cooldown,
    OnCastBegan,
    OnCastFinished,
    OnStart,
    OnCanceled,
    OnFinished,
};

/// One ability slot of a unit. Times are seconds.
struct AbilityBufferElement {
    int Id = 0;
    Proto::Ability::CastType CastType = Proto::Ability::NONE_CAST_TYPE;
    FP PrepTime;
    FP FinishTime;
    /// To regain one charge.
    FP Period;
    Bool Enabled;
    /// 1 while a behaviour has switched the ability on.
    int EnableCount = 0;
    Bool Hide;
    /// 1 while a behaviour shows the ability.
    int ShowCount = 0;
    int CurrentCharge = 0;
    int MaxCharge = 0;
    /// Left until the next charge.
    FP Cooldown;
    FP StageTimer;
    AbilityStage Stage = AbilityStage::None;
    /// From the caster to the target, when the last cast began.
    FVector TargetDirection;

    /// Whether a cast is under way.
    bool IsActive() const {
        return Stage != AbilityStage::Ready && Stage != AbilityStage::NoCharge &&
               Stage != AbilityStage::Cooldown;
    }
};

/// What a unit's abilities share.
struct AbilityComponent {
    /// Of the ability that was started last.
    Engine::Target Target;
    BehaviorModifier CooldownModifier;
    BehaviorModifier ChargeTimeModifier;
    BehaviorModifier AbilityDamageModifier;
    BehaviorModifier AbilityDamageTakenModifier;
};

}  // namespace QELM::Engine
