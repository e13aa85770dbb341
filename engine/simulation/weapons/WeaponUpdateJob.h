#pragma once

#include <vector>

#include "engine/components/UnitStatsComponent.h"
#include "engine/components/WeaponComponent.h"

namespace QELM::Engine {

/// A swing has reached its damage point.
struct CastEffectCmd {
    Entity Attacker;
    int WeaponId = 0;
    int WeaponIndex = 0;
};

enum class AttackAnimationType { Start, Stop };

struct AttackAnimationCmd {
    AttackAnimationType Type = AttackAnimationType::Start;
    Entity Attacker;
    int WeaponId = 0;
    /// Seconds.
    FP Duration;
    FVector Direction;
};

/// Moves weapon slots on by one stage step. What must happen outside the slots is queued.
struct WeaponUpdateJob {
    void Execute(Entity unit, const UnitStatsComponent& stats, WeaponComponent& weapons,
                 Buffer<WeaponBufferElement>& slots) const;

    /// A stage ends one update after its timer has run out.
    void UpdateStageTimer(FP speed, FP& timer, WeaponStage& stage, WeaponStage nextStage) const;

    FP DeltaTime;
    std::vector<CastEffectCmd>& CastEffectCmdQueue;
    std::vector<AttackAnimationCmd>& PlayAnimationCmdQueue;
};

}  // namespace QELM::Engine
