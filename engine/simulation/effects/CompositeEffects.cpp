/*
 * Handles effects that work by applying other effects: sets, switches, area searches and
 * enumerations of a unit list. An enumeration searches for units and spends its steps on them.
 * Without a step delay it does so in one call; with one it takes a single step, and a one-shot
 * timer queues the effect again with the steps that are left. Each such round searches anew, from
 * the source and target that ContinueLater stored.
 */
#include <ranges>

#include "engine/simulation/actions/ActionSystem.h"
#include "engine/simulation/core/TimerSystem.h"
#include "engine/simulation/effects/AreaSearch.h"
#include "engine/simulation/effects/EffectHandlers.h"

namespace QELM::Engine {
namespace {

bool FallsThrough(const EffectEnumerateUnitList& effect) {
    return effect.IterationMode == Proto::EffectEnumerateUnitList::FALL_THROUGH;
}

/// Leaves the remaining steps to a timer. `hit` is the unit of the step just taken.
void ContinueLater(const EffectEnumerateUnitList& effect, EffectCall call, Entity hit,
                   int stepsLeft) {
    // The call is a copy, so the new source and target reach only the timer.
    if (effect.UpdateSource) {
        call.Source = EffectSource::UnitEffectSource(hit, call.Context.Entities);
    }
    if (FallsThrough(effect)) {
        // Both the unit and its place, so that the chain goes on from there if the unit vanishes.
        call.Target = {TargetType::Location, hit, call.Get<PositionComponent>(hit).Value};
    }
    TimerSystem::CreateTimer(call.Context.Entities,
                             {.EffectId = effect.EffectId,
                              .Caster = call.Caster,
                              .Source = call.Source,
                              .Target = call.Target,
                              .StepCount = stepsLeft},
                             effect.StepDelay, 1);
}

// Spends up to `steps` impacts on the units. Only a fall-through list moves on after a hit;
// otherwise the same unit is hit until it vanishes or fails the validator. For units A and B and 3
// steps, fall-through with repeat hits A, B, A, fall-through without repeat hits A, B and stops,
// and no fall-through hits A three times.
void StepThrough(const EffectEnumerateUnitList& effect, const EffectCall& call,
                 std::vector<Entity>& units, int steps) {
    size_t index = 0;
    // Never reset, so that a repeating list with nobody left to hit comes to an end.
    size_t emptyVisits = 0;
    const FrameBudget& budget = call.Context.Actions.Budget();
    while (steps > 0 && emptyVisits < units.size() && !budget.Stopped()) {
        if (index == units.size()) {
            if (!effect.RepeatList) {
                return;
            }
            index = 0;
        }
        const Entity unit = units[index];
        if (!call.Context.Entities.Exists(unit)) {
            ++emptyVisits;
            ++index;
            continue;
        }
        const EffectCall step = call.AimedAt(EntityTarget(unit));
        if (!step.Passes(effect.ValidatorRef.Id, &effect)) {
            // Clears the slot, so that later laps pass over it as an empty one instead of trying
            // the validator again. No step is spent.
            units[index++] = Entity::Null;
            continue;
        }
        step.Apply(effect.ImpactEffect->EffectId);
        --steps;
        if (effect.StepDelay > 0) {
            return ContinueLater(effect, call, unit, steps);
        }
        if (FallsThrough(effect)) {
            ++index;
        }
    }
}

}  // namespace

ApplyEffectResult ApplySet(const EffectSet& effect, const EffectCall& call) {
    call.Context.Actors.EnqueueActionEvent(effect.EffectId, call.Source.ToTarget(), call.Target);
    for (const EffectBase* member : effect.EffectList | std::views::reverse) {
        call.Apply(member->EffectId);
    }
    return ApplyEffectResult::Success;
}

ApplyEffectResult ApplyEffectSwitch(const EffectSwitch& effect, const EffectCall& call) {
    for (const EffectSwitch::EffectCase& option : effect.Cases) {
        if (call.Passes(option.Validator.Id, &effect)) {
            call.Apply(option.Effect.Id);
            // Falling through does not waive the next test. If the first case passes and falls
            // through, the second fails and the third passes, the first and third are applied.
            if (!option.Proto.fall_through()) {
                break;
            }
        }
    }
    return ApplyEffectResult::Success;
}

ApplyEffectResult ApplyEffectAreaSearch(const EffectAreaSearch& effect, const EffectCall& call) {
    auto units = call.Context.UnitLists.Take();
    const int found = AreaSearch(effect, call, *units);
    if (effect.FinalEffect != nullptr) {
        for (const Entity unit : *units | std::views::reverse) {
            call.AimedAt(EntityTarget(unit)).Apply(effect.FinalEffect->EffectId);
        }
    }
    if (effect.MissingEffect != nullptr) {
        const FrameBudget& budget = call.Context.Actions.Budget();
        // Applies the missing effect once for each unfilled place, at the call's own target: a
        // maximum of 5 with 3 found gives 2. An effect without a maximum has no places to fill.
        for (int place = found; place < effect.MaxUnitCount && !budget.Stopped(); ++place) {
            call.Apply(effect.MissingEffect->EffectId);
        }
    }
    return ApplyEffectResult::Success;
}

ApplyEffectResult ApplyEffectEnumerateUnitList(const EffectEnumerateUnitList& effect,
                                               EffectCall call, int stepCount) {
    if (effect.SearchEffect == nullptr || effect.ImpactEffect == nullptr) {
        return ApplyEffectResult::InvalidParameter;
    }
    // Brings the target up to date with where its unit is now. If the unit is gone, the target
    // stays as it was, which lets a delayed chain go on from the place ContinueLater saved.
    if (const auto* position =
            call.Context.Entities.TryGet<PositionComponent>(call.Target.Entity)) {
        call.Target = {TargetType::Unit, call.Target.Entity, position->Value};
    }
    auto units = call.Context.UnitLists.Take();
    if (AreaSearch(*effect.SearchEffect, call, *units) < 1) {
        return ApplyEffectResult::EffectFailure;
    }
    StepThrough(effect, call, *units, stepCount);
    return ApplyEffectResult::Success;
}

}  // namespace QELM::Engine
