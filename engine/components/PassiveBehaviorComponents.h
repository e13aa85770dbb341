#pragma once

#include "engine/common/Types.h"
#include "qelm/engine/behavior.pb.h"

namespace QELM::Engine {

enum class PassiveBehaviorRemoveState { None, Remove };

/// Seconds.
struct DamageResponseStatus {
    FP RemainingCooldown;
    FP Cooldown;

    static DamageResponseStatus FromProto(const Proto::DamageResponse& record) {
        return {.Cooldown = record.cooldown()};
    }
};

/// One behaviour on a unit. Times are seconds; effects are catalog ids.
struct PassiveBehaviorBufferElement {
    int BehaviorId = 0;
    /// `Remove` once its removal has been queued.
    PassiveBehaviorRemoveState RemoveState = PassiveBehaviorRemoveState::None;
    int StackCount = 0;
    /// 0 or less is permanent.
    FP Duration;
    /// 0 or less means no periodic effect.
    FP PeriodicInterval;
    int PeriodicEffect = 0;
    /// Still to run; a negative count never runs out.
    int PeriodicEffectCount = 0;
    int ExpireEffect = 0;
    FP Progress;
    FP PeriodicProgress;
    Bool Enabled;
    Bool PersistThroughMorph;
    Bool UpdateDurationWhileDisabled;
    /// The bundle of tags that it put on the unit; 0 for none.
    int AppliedTagInstanceId = 0;
    Engine::DamageResponseStatus DamageResponseStatus;

    bool CanUseDamageResponse() const { return DamageResponseStatus.RemainingCooldown <= 0; }

    /// Starts the response's cooldown. False when it has none.
    bool UseDamageResponse() {
        if (DamageResponseStatus.Cooldown <= 0) {
            return false;
        }
        DamageResponseStatus.RemainingCooldown = DamageResponseStatus.Cooldown;
        return true;
    }
};

}  // namespace QELM::Engine
