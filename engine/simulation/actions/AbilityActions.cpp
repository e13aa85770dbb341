/*
 * Decides whether an ordered cast may start and carries out its effect once it is due. A start
 * runs through TryStart, whose single outcome then feeds both the debug log and the player's HUD,
 * so the checks are made once and the reports cannot disagree. Execution is a separate, later
 * call: the unit may have died or lost its mana since, so life and cost are tested again there.
 * From the moment the unit is known to have stats, each path through execution signals the
 * AbilitySystem exactly once, with true for a paid cast and false for a cancelled one.
 */
#include "engine/simulation/actions/AbilityActions.h"

#include "engine/simulation/SharedDataSystem.h"
#include "engine/simulation/abilities/AbilitySystem.h"
#include "engine/simulation/actions/ActionContext.h"
#include "engine/simulation/ui/UiStateSystem.h"

namespace QELM::Engine {
namespace {

// Shown both when a start is refused as not castable and when payment fails after the prep time,
// so the two read the same to the player.
constexpr const char* NoEnoughCost = "No Enough Cost";

}  // namespace

// A dead or missing source, or a dead or missing target unit, ends the order without any message,
// even for a player. The target is taken by value because TryStart may change it, and ShowToPlayer
// must then mark the changed place.
void AbilityActions::ApplyStartAbility(int abilityId, Entity source, Target target, int player) {
    const auto* sourceStats = m_context.Entities.TryGet<UnitStatsComponent>(source);
    if (sourceStats == nullptr || !sourceStats->Alive()) {
        return;
    }
    if (target.Type == TargetType::Unit) {
        const auto* targetStats = m_context.Entities.TryGet<UnitStatsComponent>(target.Entity);
        if (targetStats == nullptr || targetStats->Dead()) {
            return;
        }
    }
    const AbilityInfo& ability = m_context.Data().AbilityData.GetAbility(abilityId);
    const StartOutcome outcome = TryStart(ability, source, target);
    if (Build::OutputDebugLog()) {
        Explain(outcome, ability);
    }
    if (outcome == StartOutcome::FilteredOut) {
        m_context.Ui.SetUserFeedbackMessage(fmt::format(
            "Ability <{}> cannot be cast on this target. Filter failed.", ability.Name));
    }
    if (player != 0) {
        ShowToPlayer(outcome, ability, target);
    }
}

// The first failed check names the outcome, so a target that is both out of range and unfit counts
// as OutOfRange. The range check has to come before TryStartAbility, which receives the target as
// that check left it.
AbilityActions::StartOutcome AbilityActions::TryStart(const AbilityInfo& ability, Entity source,
                                                      Target& target) {
    AbilitySystem& abilities = m_context.Abilities;
    if (!abilities.AbilityCanBeCast(ability.Id, source)) {
        return StartOutcome::NotCastable;
    }
    if (!abilities.CheckRangeMode(ability.Id, source, target)) {
        return StartOutcome::OutOfRange;
    }
    if (!PassesFilter(ability, source, target)) {
        return StartOutcome::FilteredOut;
    }
    return abilities.TryStartAbility(ability.Id, source, target) ? StartOutcome::Started
                                                                 : StartOutcome::Refused;
}

// A target that is not a unit passes without a look at the filter, and its Entity is never read.
bool AbilityActions::PassesFilter(const AbilityInfo& ability, Entity source,
                                  const Target& target) const {
    const EntityManager& entities = m_context.Entities;
    return target.Type != TargetType::Unit ||
           UnitFilterExtensions::Includes(ability.TargetFilter, entities.Get<UnitComponent>(source),
                                          entities.Get<UnitComponent>(target.Entity),
                                          entities.Get<UnitStatsComponent>(target.Entity));
}

// Started and Refused log nothing.
void AbilityActions::Explain(StartOutcome outcome, const AbilityInfo& ability) {
    if (outcome == StartOutcome::NotCastable) {
        Log::Warning("Ability with ID <{}>cannot be cast. It's not ready yet or no enough cost",
                     ability.Id);
    } else if (outcome == StartOutcome::OutOfRange) {
        Log::Warning("Ability with name <{}> is out of range.", ability.Name);
    } else if (outcome == StartOutcome::FilteredOut) {
        Log::Warning("Ability with name <{}> cannot be cast on this target. Filter failed.",
                     ability.Name);
    }
}

// The order of the branches matters. A rally ability that is out of range skips the notification
// and falls through to the fail marker, together with FilteredOut and Refused. The last branch is
// reached only by Started, and a started ability that is no rally shows nothing.
void AbilityActions::ShowToPlayer(StartOutcome outcome, const AbilityInfo& ability,
                                  const Target& target) {
    HudHooks& hud = m_context.Shared.UiManager();
    const Vector3 place = ToVector(target.GetLocation(m_context.Entities));
    if (outcome == StartOutcome::NotCastable) {
        m_context.Ui.SetUserFeedbackMessage(NoEnoughCost);
        hud.ShowNotification(NoEnoughCost);
    } else if (outcome == StartOutcome::OutOfRange && !ability.IsRallyAbility) {
        hud.ShowNotification("Ability Out Of Range");
    } else if (outcome != StartOutcome::Started) {
        hud.ShowCommandFail(place);
    } else if (ability.IsRallyAbility) {
        hud.ShowCommandRally(place);
    }
}

void AbilityActions::ApplyExecuteAbility(int abilityId, Entity source, const Target& target) {
    const auto* stats = m_context.Entities.TryGet<UnitStatsComponent>(source);
    if (stats == nullptr) {
        return;
    }
    AbilitySystem& abilities = m_context.Abilities;
    if (stats->Dead()) {
        // The cast is still under way in the AbilitySystem, so it has to be told of the cancel;
        // returning alone would leave it waiting for a signal.
        abilities.SignalAbility(source, abilityId, false);
        return;
    }
    const AbilityInfo& ability = m_context.Data().AbilityData.GetAbility(abilityId);
    // The cost is paid here and not at the start, so a cast cancelled during its prep time has
    // cost nothing.
    if (!abilities.TryConsumeAbilityCost(abilityId, source)) {
        if (Build::OutputDebugLog()) {
            Log::Warning("Ability cannot be cast after prep time, maybe a mana burn.");
        }
        m_context.Ui.SetUserFeedbackMessage(NoEnoughCost);
        abilities.SignalAbility(source, abilityId, false);
        return;
    }

    // Before the effect, which may be a morph that replaces the unit's abilities.
    abilities.SignalAbility(source, abilityId, true);
    m_context.Effects.ApplyEffect(ability.EffectRef.Id, CasterOf(ability, source),
                                  EffectSource::UnitEffectSource(source, m_context.Entities),
                                  target);
    // Comes after the effect, so the script sees its results. Id and name come from the catalog
    // entry, which does not depend on the abilities the unit has by now.
    m_context.Script->OnUnitUseAbility(source, ability.Id, ability.Name);
}

// The modifiers of all upgrades listed under the ability's name are added into one, which replaces
// the caster's DamageModifier. Without such a list the caster keeps the one that AbilityCaster
// gave it.
EffectCaster AbilityActions::CasterOf(const AbilityInfo& ability, Entity source) const {
    EffectCaster caster = EffectCaster::AbilityCaster(source, m_context.Entities);
    if (const UpgradeList* upgrades =
            m_context.Data().UpgradeData.GetAbilityUpgrades(ability.Name)) {
        BehaviorModifier modifier;
        for (const UpgradeInfo* upgrade : *upgrades) {
            modifier.Accumulate(
                BehaviorModifier::FromProto(upgrade->Proto.ability().damage_modifier()));
        }
        caster.DamageModifier = modifier;
    }
    return caster;
}

// The call comes from a queued request, so the unit may be gone by the time it runs; the script
// then hears nothing.
void AbilityActions::OnActivateAbility(Entity unit, int abilityId) {
    if (m_context.Entities.Exists(unit)) {
        m_context.Script->OnUnitActivateAbility(
            unit, abilityId, m_context.Data().AbilityData.GetAbilityName(abilityId));
    }
}

void AbilityActions::OnDeactivateAbility(Entity unit, int abilityId) {
    if (m_context.Entities.Exists(unit)) {
        m_context.Script->OnUnitDeactivateAbility(
            unit, abilityId, m_context.Data().AbilityData.GetAbilityName(abilityId));
    }
}

}  // namespace QELM::Engine
