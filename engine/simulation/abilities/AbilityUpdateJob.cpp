/*
 * Moves the ability slots of one unit on by a single step per call. Execute recharges a slot
 * first, then either cancels it or runs the case of its current stage, so a cast needs at least
 * one call for each stage it passes. Two timers stay apart: Cooldown brings charges back whatever
 * the stage, while StageTimer measures PrepTime and then FinishTime. No case here leaves Casting,
 * so that stage lasts until something outside the job changes it. All slots of the unit act on the
 * same MovementComponent.
 */
#include "engine/simulation/abilities/AbilityUpdateJob.h"

namespace QELM::Engine {
namespace {

void BeginCast(AbilityBufferElement& slot, MovementComponent& movement) {
    if (slot.PrepTime > 0) {
        slot.Stage = AbilityStage::PrepTime;
        slot.StageTimer = slot.PrepTime;
        movement.SetToIdle();
    } else {
        slot.Stage = AbilityStage::OnCastBegan;
    }
}

// With MaxCharge 2 and Period 10, a cast from full goes from 2 to 1 and sets Cooldown to 10. A
// second cast with 6 left goes from 1 to 0 and keeps the 6.
void ConsumeCharge(AbilityBufferElement& slot) {
    // With a charge missing already, the recharge is running and is not started again.
    if (slot.CurrentCharge == slot.MaxCharge) {
        slot.Cooldown = slot.Period;
    }
    --slot.CurrentCharge;
    if (slot.FinishTime > 0) {
        slot.Stage = AbilityStage::FinishTime;
        slot.StageTimer = slot.FinishTime;
    } else {
        slot.Stage = AbilityStage::OnFinished;
    }
}

}  // namespace

void AbilityUpdateJob::Execute(Entity unit, const UnitStatsComponent& stats,
                               const AbilityComponent& abilities, MovementComponent& movement,
                               Buffer<AbilityBufferElement>& slots) const {
    using enum AbilityStage;
    for (int index = 0; index < std::ssize(slots); ++index) {
        AbilityBufferElement& slot = slots[index];
        // Must come before the cancel check, whose continue would otherwise keep disabled and
        // suppressed slots from recharging.
        UpdateAbilityCooldown(slot, abilities);
        const bool interruptible = slot.Stage == PrepTime || slot.Stage == FinishTime;
        if (interruptible && (stats.UnitState.SuppressAbility || !slot.Enabled)) {
            // The charge is taken at OnCastFinished, so a cancel during PrepTime costs none and
            // one during FinishTime does not give it back.
            slot.Stage = OnCanceled;
            continue;
        }
        switch (slot.Stage) {
            case Ready:
                if (slot.Enabled && slot.CastType == Proto::Ability::AUTO) {
                    // The stage stays Ready, so the ability is offered again in each update until
                    // something starts it.
                    AutoAbilityQueue.push_back({slot.Id, unit});
                }
                break;
            case OnStart:
                BeginCast(slot, movement);
                AnimationQueue.push_back(
                    {unit, slot.Id, true, slot.TargetDirection, slot.PrepTime + slot.FinishTime});
                break;
            case PrepTime:
                if (!UpdateStageTimer(slot, OnCastBegan)) {
                    movement.Block();
                }
                break;
            case OnCastBegan:
                CastAbilityQueue.push_back({slot.Id, index, unit, abilities.Target});
                slot.Stage = Casting;
                break;
            case OnCastFinished: ConsumeCharge(slot); break;
            case FinishTime: UpdateStageTimer(slot, OnFinished); break;
            case OnCanceled:
            case OnFinished:
                slot.Stage = slot.CurrentCharge == 0 ? Cooldown : Ready;
                movement.Unblock();
                AnimationQueue.push_back({unit, slot.Id, false});
                break;
            case Cooldown:
                // A charge can come back early, and then the next recharge has begun already.
                if (slot.Cooldown <= 0 || slot.CurrentCharge > 0) {
                    slot.Stage = Ready;
                }
                break;
            case NoCharge:
                if (slot.MaxCharge >= 1) {
                    // UpdateAbilityCooldown has run already in this update and may have added a
                    // charge as soon as MaxCharge rose. Going back to 0 makes the first charge
                    // take a full Period.
                    slot.CurrentCharge = 0;
                    slot.Cooldown = slot.Period;
                    slot.Stage = Cooldown;
                }
                break;
            case None:
            case Casting: break;
            default:
                throw Platform::ArgumentOutOfRangeError(
                    fmt::format("{} is not an ability stage.", static_cast<int>(slot.Stage)));
        }
    }
}

void AbilityUpdateJob::UpdateAbilityCooldown(AbilityBufferElement& slot,
                                             const AbilityComponent& abilities) const {
    if (slot.CurrentCharge >= slot.MaxCharge) {
        return;
    }
    // A charge arrives in the update after Cooldown has run out. The increment happens only then,
    // and the next recharge starts from a whole Period, without the time by which the last one
    // overshot.
    if (slot.Cooldown <= 0 && ++slot.CurrentCharge < slot.MaxCharge) {
        slot.Cooldown = slot.Period;
    }
    if (slot.Cooldown > 0) {
        // 2 is twice as fast and -2 half as fast; 0 changes nothing.
        const FP rate = abilities.CooldownModifier.Apply(FP::One);
        slot.Cooldown -= rate > 0 ? DeltaTime * rate : rate < 0 ? DeltaTime / -rate : DeltaTime;
    }
}

bool AbilityUpdateJob::UpdateStageTimer(AbilityBufferElement& slot, AbilityStage nextStage) const {
    // With a DeltaTime of 0.5 and a timer of 1, the calls leave 0.5 (false), leave 0 (true), and
    // then change the stage (true).
    if (slot.StageTimer > 0) {
        slot.StageTimer -= DeltaTime;
    } else {
        slot.StageTimer = FP::Zero;
        slot.Stage = nextStage;
    }
    return slot.StageTimer <= 0;
}

}  // namespace QELM::Engine
