#pragma once

#include <vector>

#include "engine/components/AbilityComponents.h"
#include "engine/components/MovementComponents.h"
#include "engine/components/UnitStatsComponent.h"

namespace QELM::Engine {

/// An automatic ability offers itself.
struct AutoAbilityValidateCmd {
    int AbilityId = 0;
    Entity Caster;
};

struct CastAbilityCmd {
    int AbilityId = 0;
    /// Of the slot in the caster's list.
    int AbilityIndex = 0;
    Entity Caster;
    Engine::Target Target;
};

struct StartAbilityAnimationCmd {
    Entity Caster;
    int AbilityId = 0;
    /// False to stop the animation.
    Bool IsStart;
    FVector Direction;
    /// Seconds.
    FP Duration;
};

/// Recharges ability slots and moves them on by one stage step. What must happen outside the unit
/// is queued.
struct AbilityUpdateJob {
    void Execute(Entity unit, const UnitStatsComponent& stats, const AbilityComponent& abilities,
                 MovementComponent& movement, Buffer<AbilityBufferElement>& slots) const;

    void UpdateAbilityCooldown(AbilityBufferElement& slot, const AbilityComponent& abilities) const;

    /// Whether the time is up. The stage ends one update after that.
    bool UpdateStageTimer(AbilityBufferElement& slot, AbilityStage nextStage) const;

    FP DeltaTime;
    std::vector<AutoAbilityValidateCmd>& AutoAbilityQueue;
    std::vector<CastAbilityCmd>& CastAbilityQueue;
    std::vector<StartAbilityAnimationCmd>& AnimationQueue;
};

}  // namespace QELM::Engine
