/*
 * Keeps a unit's ability buttons in step with the unit. Building fills four parallel lists from
 * the shared data of the unit's type; each visible update then copies mana, position, selection
 * and ability states out of the entity store. The lists are rebuilt only when the unit's type id
 * differs from the one they were built for, and always before the states are refreshed, since both
 * go by the same indices.
 */
#include "engine/simulation/ui/AbilitiesFrame.h"

#include <algorithm>

#include "engine/data/effects/Effects.h"
#include "engine/simulation/SharedDataSystem.h"
#include "engine/simulation/core/TowerBuildLimitSystem.h"
#include "engine/simulation/input/LocalInputSystem.h"
#include "engine/simulation/ui/UiStateSystem.h"

namespace QELM::Engine {

namespace {

/// Null for an ability that is no morph, or whose target is unknown.
const UnitInfo* MorphTargetOf(const AbilityInfo& ability, const SharedData& sharedData) {
    const EffectBase& effect = sharedData.EffectData.GetEffect(ability.EffectRef.Id);
    if (effect.EffectType() != EffectType::Morph) {
        return nullptr;
    }
    return sharedData.UnitTypeData.GetUnitInfo(effect.As<EffectMorph>().TargetEntityRef.Id);
}

FP GoldCostOf(const UnitInfo& unitType) {
    return unitType.GetComponent<UnitValueComponent>().UnitGoldCost;
}

}  // namespace

void AbilitiesFrame::InitFrame(UiStateSystem& system) {
    UiFrame::InitFrame(system);
    if (const auto* unit = system.Entities().TryGet<UnitComponent>(BindingEntity)) {
        BuildLists(unit->TypeId(), system.m_sharedDataSystem->SharedData());
    }
}

bool AbilitiesFrame::UpdateFrame(UiStateSystem& system) {
    const EntityManager& entities = system.Entities();
    const auto* unit = entities.TryGet<UnitComponent>(BindingEntity);
    if (unit == nullptr) {
        return false;
    }
    // A hidden frame stays alive with its old values; a morph in the meantime is caught by the
    // type check at the next visible update.
    if (!Visible) {
        return true;
    }
    if (unit->TypeId() != UnitType) {
        BuildLists(unit->TypeId(), system.m_sharedDataSystem->SharedData());
    }
    UnitMana = entities.Get<UnitManaComponent>(BindingEntity);
    EntityPosition = entities.Get<PositionComponent>(BindingEntity).Value;
    UnitSelection = entities.Get<UnitSelectionComponent>(BindingEntity);
    RefreshStates(system);
    return true;
}

void AbilitiesFrame::BuildLists(int unitType, const SharedData& sharedData) {
    // Noted even when the type turns out to be unknown, so that the empty lists are not rebuilt at
    // each update.
    UnitType = unitType;
    Info = sharedData.UnitTypeData.GetUnitInfo(unitType);
    Abilities.clear();
    AbilityCosts.clear();
    AbilityLocalStates.clear();
    AbilityStates.clear();
    if (Info == nullptr) {
        return;
    }
    for (const DataReference& ability : Info->Reference.AbilityList) {
        AddAbility(sharedData.AbilityData.GetAbility(ability.Id), sharedData);
    }
}

void AbilitiesFrame::AddAbility(const AbilityInfo& ability, const SharedData& sharedData) {
    FP cost = ability.GoldCost;
    AbilityLocalState local;
    if (const UnitInfo* target = MorphTargetOf(ability, sharedData)) {
        // A morph from a unit worth 100 to one worth 250 costs 150; towards a cheaper unit the
        // cost is negative.
        if (ability.UseUnitCostDifference) {
            cost = GoldCostOf(*target) - GoldCostOf(*Info);
        }
        const int cardId = target->Proto.card_id();
        if (cardId != 0 && cardId != Info->Proto.card_id()) {
            local = {.CardId = cardId, .AffinityIndex = target->Proto.affinity_index()};
        }
    }
    Abilities.push_back(&ability);
    AbilityCosts.push_back(cost);
    AbilityLocalStates.push_back(local);
    // Holds the place until RefreshStates fills it, so that one index fits all four lists.
    AbilityStates.emplace_back();
}

void AbilitiesFrame::RefreshStates(const UiStateSystem& system) {
    const auto& slots = system.Entities().GetBuffer<AbilityBufferElement>(BindingEntity);
    const auto& limits = system.m_towerBuildLimitSystem->Limits();
    const int aimed = system.m_localInputSystem->GetTargetingAbility(BindingEntity);
    // Should the buffer be shorter than the lists, the abilities beyond it keep the state they
    // had.
    for (size_t i = 0; i < std::min(Abilities.size(), slots.size()); ++i) {
        AbilityStates[i] = slots[i];
        AbilityLocalState& local = AbilityLocalStates[i];
        // An aimed id of 0 counts as none, and activates no button.
        local.IsActivated = aimed != 0 && aimed == Abilities[i]->Id;
        const auto limit = limits.find(local.CardId);
        local.BuildLimit = local.CardId != 0 && limit != limits.end() ? &limit->second : nullptr;
    }
}

}  // namespace QELM::Engine
