/*
 * Works out the price of a cast once, on construction, and then answers from those stored amounts
 * whether it can be paid, or takes it from the caster and the player. The price is either the
 * ability's own health, mana and gold, or the gold between two unit types when the ability morphs
 * its caster.
 */
#include "engine/simulation/abilities/AbilityCost.h"

#include "engine/components/Components.h"
#include "engine/data/SharedData.h"

namespace QELM::Engine {
namespace {

/// The unit type that the ability morphs into; 0 when it does not, or the type is unknown.
int MorphTargetOf(const AbilityInfo& ability, const SharedData& data) {
    const EffectBase& effect = data.EffectData.GetEffect(ability.EffectRef.Id);
    return effect.EffectType() == EffectType::Morph ? effect.As<EffectMorph>().TargetEntityRef.Id
                                                    : 0;
}

FP GoldCostOf(int typeId, const SharedData& data) {
    return data.UnitTypeData.GetUnitComponentData<UnitValueComponent>(typeId).UnitGoldCost;
}

}  // namespace

AbilityCost::AbilityCost(const AbilityInfo& ability, Entity caster, EntityManager& entities,
                         SharedData& data)
    : m_entities(entities),
      m_caster(caster),
      m_player(data.PlayerData.GetPlayerInfo(entities.Get<UnitComponent>(caster).PlayerId)),
      m_addsToUnitCost(ability.AddToUnitCost) {
    const int newType = ability.UseUnitCostDifference ? MorphTargetOf(ability, data) : 0;
    if (newType != 0) {
        // Read before the morph is carried out; with the new type already in place the difference
        // would be zero.
        const int oldType = entities.Get<UnitComponent>(caster).TypeId();
        // From a type worth 100 to one worth 150 this gives 50, and the other way -50, which
        // paying adds to the player's gold.
        m_gold = GoldCostOf(newType, data) - GoldCostOf(oldType, data);
        m_isCostDifference = true;
    } else {
        m_health = ability.HealthCost;
        m_mana = ability.ManaCost;
        m_gold = ability.GoldCost;
    }
}

bool AbilityCost::IsAffordable() const {
    if (m_isCostDifference) {
        return m_player.Gold >= m_gold;
    }
    // A cost of zero or less passes untested. Health must exceed its cost: 20 health cannot pay
    // 20, but 20 mana can.
    return (m_health <= 0 || m_entities.Get<UnitHealthComponent>(m_caster).CurHealth > m_health) &&
           (m_mana <= 0 || m_entities.Get<UnitManaComponent>(m_caster).CurMana >= m_mana) &&
           (m_gold <= 0 || m_player.Gold >= m_gold);
}

void AbilityCost::Pay() {
    // The clamp keeps a negative cost from healing.
    m_entities.Get<UnitHealthComponent>(m_caster).CurHealth -= FMath::Max(m_health, FP::Zero);
    m_entities.Get<UnitManaComponent>(m_caster).CurMana -= FMath::Max(m_mana, FP::Zero);
    if (m_gold > 0 || m_isCostDifference) {
        m_player.Gold -= m_gold;
    }
    if (m_addsToUnitCost) {
        m_entities.Get<UnitValueComponent>(m_caster).AdditionalCost += m_gold;
    }
}

}  // namespace QELM::Engine
