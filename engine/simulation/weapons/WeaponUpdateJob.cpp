/*
 * Advances the weapon slots of one unit by a frame, each by at most one stage: a swing goes
 * through wind-up, damage point, follow-through and cooldown back to Ready. What others must do
 * about it goes out as commands in two queues, for the caller to work through afterwards. An
 * attack enters from outside, by a slot being set to OnStarted.
 */
#include "engine/simulation/weapons/WeaponUpdateJob.h"

#include <optional>

namespace QELM::Engine {
namespace {

// OnStarted is left out, so a suppressed unit's new attack first queues its Start and is cancelled
// one update later, with a Stop to match.
bool IsInterruptible(WeaponStage stage) {
    return stage == WeaponStage::PreSwing || stage == WeaponStage::OnDamagePoint ||
           stage == WeaponStage::BackSwing;
}

}  // namespace

void WeaponUpdateJob::Execute(Entity unit, const UnitStatsComponent& stats,
                              WeaponComponent& weapons, Buffer<WeaponBufferElement>& slots) const {
    const bool suppressed = static_cast<bool>(stats.UnitState.SuppressWeapon);
    // Most slots wait, ready, and never need the speed: the unit's weapon record is large, and is
    // read only when a slot does.
    std::optional<FP> knownSpeed;
    const auto speedOf = [&] {
        if (!knownSpeed) {
            knownSpeed = weapons.AttackSpeedModifier.Apply(FP::One);
        }
        return *knownSpeed;
    };
    for (int index = 0; index < std::ssize(slots); ++index) {
        WeaponBufferElement& slot = slots[index];
        if (slot.CooldownTimer > 0) {
            slot.CooldownTimer -= DeltaTime * speedOf();
        }
        if (IsInterruptible(slot.Stage) && (suppressed || !slot.Enabled)) {
            slot.Stage = WeaponStage::OnCanceled;
            continue;
        }
        switch (slot.Stage) {
            case WeaponStage::OnStarted:
                slot.Stage = WeaponStage::PreSwing;
                slot.StageTimer = slot.PreSwing;
                PlayAnimationCmdQueue.push_back({AttackAnimationType::Start, unit, slot.Id,
                                                 (slot.PreSwing + slot.BackSwing) / speedOf(),
                                                 slot.TargetDirection});
                break;
            case WeaponStage::PreSwing:
                UpdateStageTimer(speedOf(), slot.StageTimer, slot.Stage,
                                 WeaponStage::OnDamagePoint);
                break;
            case WeaponStage::OnDamagePoint:
                CastEffectCmdQueue.push_back({unit, slot.Id, index});
                // The cast that follows may still overwrite this with OnCanceled, when the target
                // is gone or too far.
                slot.Stage = WeaponStage::BackSwing;
                slot.StageTimer = slot.BackSwing;
                break;
            case WeaponStage::BackSwing:
                UpdateStageTimer(speedOf(), slot.StageTimer, slot.Stage, WeaponStage::OnFinished);
                break;
            case WeaponStage::OnCanceled:
            case WeaponStage::OnFinished:
                // A weapon that swings independently must not release another weapon's claim when
                // it ends.
                if (weapons.CurrentFiringWeaponId == slot.Id) {
                    weapons.CurrentFiringWeaponId = 0;
                }
                slot.Stage = WeaponStage::Cooldown;
                PlayAnimationCmdQueue.push_back({AttackAnimationType::Stop, unit, slot.Id});
                break;
            case WeaponStage::Cooldown:
                if (slot.CooldownTimer <= 0) {
                    slot.Stage = WeaponStage::Ready;
                }
                break;
            case WeaponStage::None:
            case WeaponStage::Ready: break;
        }
    }
}

void WeaponUpdateJob::UpdateStageTimer(FP speed, FP& timer, WeaponStage& stage,
                                       WeaponStage nextStage) const {
    // The stage changes in the update after the timer has run out: 0.1 at steps of 0.04 goes to
    // 0.06, 0.02 and -0.02, and the fourth update moves on. The overshoot is dropped.
    if (timer > 0) {
        timer -= DeltaTime * speed;
    } else {
        timer = FP::Zero;
        stage = nextStage;
    }
}

}  // namespace QELM::Engine
