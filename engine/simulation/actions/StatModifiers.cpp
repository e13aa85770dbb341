/*
 * Rebuilds a unit's statistics after its behaviours have changed. The record passed to
 * ResetModifications only decides which statistics are touched; the values come from the type's
 * base data, the type's upgrades and the enabled behaviours in the unit's buffer. The buffer must
 * therefore already be in its new state when the call is made, and the same call then serves for
 * adding, removing and switching. Pools are worked out in full, other numeric modifiers are stored
 * on the unit unapplied, and flags and switches are resolved from the behaviours alone.
 */
#include "engine/simulation/actions/StatModifiers.h"

#include <algorithm>

#include "engine/components/AbilityComponents.h"
#include "engine/data/units/BehaviorProtoExtensions.h"

namespace QELM::Engine {
namespace {

using Record = Proto::BehaviorModifiers;

/// A statistic whose modifier is kept on the unit, for the system that uses it to apply.
struct StoredModifier {
    StatModifiers::Selector Selector;
    BehaviorModifier& (*Field)(EntityManager& entities, Entity unit);
};

// Declared for use in decltype only, so it needs no body: overload resolution deduces from a
// member pointer which component it belongs to.
template <typename Component>
Component ComponentOf(BehaviorModifier Component::*);

// Makes one plain function per field, so that fields of different components fit in one constexpr
// table. It uses Get, so the unit is expected to have the component.
template <auto Field>
BehaviorModifier& In(EntityManager& entities, Entity unit) {
    return entities.Get<decltype(ComponentOf(Field))>(unit).*Field;
}

// ResetModifications walks this table, so a further stored modifier needs only a row here. Each
// row must pair a selector with the field that holds the same statistic.
constexpr StoredModifier StoredModifiers[] = {
    {&Record::move_speed_modifier, In<&MovementComponent::MoveSpeedModifier>},
    {&Record::attack_speed_modifier, In<&WeaponComponent::AttackSpeedModifier>},
    {&Record::weapon_damage_modifier, In<&WeaponComponent::WeaponDamageModifier>},
    {&Record::ability_damage_modifier, In<&AbilityComponent::AbilityDamageModifier>},
    {&Record::weapon_damage_taken_modifier, In<&WeaponComponent::WeaponDamageTakenModifier>},
    {&Record::ability_damage_taken_modifier, In<&AbilityComponent::AbilityDamageTakenModifier>},
    {&Record::critical_chance_modifier, In<&WeaponComponent::CriticalChanceModifier>},
    {&Record::heal_modifier, In<&UnitPropertyModifierComponent::HealModifier>},
    {&Record::weapon_range_modifier, In<&WeaponComponent::WeaponRangeModifier>},
    {&Record::weapon_scan_range_modifier, In<&WeaponComponent::WeaponScanRangeModifier>},
    {&Record::ability_cooldown_modifier, In<&AbilityComponent::CooldownModifier>},
    {&Record::charge_time_modifier, In<&AbilityComponent::ChargeTimeModifier>},
};

// Pairs a flag in a behaviour's record with the counter on the unit that says how many behaviours
// raise it.
struct CountedFlag {
    bool (Proto::BehaviorFlags::*IsSet)() const;
    UnitStateFlag UnitState::*State;
};

constexpr CountedFlag CountedFlags[] = {
    {&Proto::BehaviorFlags::suppress_movement, &UnitState::SuppressMovement},
    {&Proto::BehaviorFlags::suppress_turning, &UnitState::SuppressTurning},
    {&Proto::BehaviorFlags::suppress_weapon, &UnitState::SuppressWeapon},
    {&Proto::BehaviorFlags::suppress_ability, &UnitState::SuppressAbility},
    {&Proto::BehaviorFlags::invulnerable, &UnitState::Immortal},
    {&Proto::BehaviorFlags::stealth, &UnitState::Stealth},
};

bool IsSet(const Proto::BehaviorModifier& modifier) {
    return !BehaviorProtoExtensions::IsEmpty(modifier);
}

bool Lists(const BehaviorInfo::References& references, int id) {
    return std::ranges::find(references, id, &DataReference::Id) != references.end();
}

}  // namespace

// The source keeps a reference to the unit's live buffer, not a copy, so this object must not be
// kept across changes that could move or destroy that buffer.
StatModifiers::StatModifiers(EntityManager& entities, const SharedData& data, Entity unit,
                             const UnitInfo& type)
    : m_entities(entities),
      m_data(data),
      m_unit(unit),
      m_type(type),
      m_source{data.UpgradeData.GetUnitUpgrades(type.Name),
               entities.GetBuffer<PassiveBehaviorBufferElement>(unit)} {}

void StatModifiers::ResetModifications(const Record& modifiers) const {
    if (modifiers.has_flags()) {
        ResetUnitFlags();
    }
    // A pool's maximum and regeneration are recomputed together, even when the record touches only
    // one of them. That is harmless to the other, which comes out the same from the same sources.
    if (IsSet(modifiers.max_health_modifier()) || IsSet(modifiers.health_regeneration_modifier())) {
        ResetHealth();
    }
    if (IsSet(modifiers.max_mana_modifier()) || IsSet(modifiers.mana_regeneration_modifier())) {
        ResetMana();
    }
    if (IsSet(modifiers.max_shield_modifier()) || IsSet(modifiers.shield_regeneration_modifier())) {
        ResetShield();
    }
    // The field is overwritten, not added to. When the last behaviour that changed it is gone, the
    // sum is that of the upgrades alone.
    for (const auto& [selector, field] : StoredModifiers) {
        if (IsSet((modifiers.*selector)())) {
            field(m_entities, m_unit) = AccumulateModifiers(selector);
        }
    }
    if (!modifiers.enabled_weapons().empty() || !modifiers.disabled_weapons().empty()) {
        ResetWeapons();
    }
    if (!modifiers.enabled_abilities().empty() || !modifiers.disabled_abilities().empty()) {
        ResetAbilities();
    }
    if (!modifiers.show_abilities().empty() || !modifiers.hide_abilities().empty()) {
        ResetShowOrHideAbilities();
    }
}

// Disabled behaviours stay in the buffer but contribute nothing. The lookup is dereferenced
// unchecked, so each enabled element must name a known behaviour.
template <typename Visitor>
void StatModifiers::ForEachEnabledBehavior(const Visitor& visit) const {
    for (const PassiveBehaviorBufferElement& element : m_source.Behaviors) {
        if (element.Enabled) {
            visit(*m_data.BehaviorData.GetBehavior(element.BehaviorId), element.StackCount);
        }
    }
}

// Starts from an empty modifier. A behaviour with 3 stacks is accumulated three times, just as
// three separate behaviours with one stack each would be; a stack count of zero adds nothing.
BehaviorModifier StatModifiers::AccumulateModifiers(Selector selector) const {
    BehaviorModifier sum;
    const auto add = [&](const Record& record, int times) {
        const BehaviorModifier modifier =
            BehaviorProtoExtensions::ToFixedPoint((record.*selector)());
        if (modifier.IsEmpty()) {
            return;
        }
        for (int i = 0; i < times; ++i) {
            sum.Accumulate(modifier);
        }
    };
    if (m_source.Upgrades != nullptr) {
        for (const UpgradeInfo* upgrade : *m_source.Upgrades) {
            add(upgrade->Proto.unit().modifiers(), 1);
        }
    }
    ForEachEnabledBehavior(
        [&](const BehaviorInfo& behavior, int stacks) { add(behavior.Proto.modifiers(), stacks); });
    return sum;
}

// Works from the type's base values, not from the unit's present maximum, so repeated resets do
// not compound. Raising the maximum from 100 to 150 takes a current value of 40 to 90. Lowering it
// from 150 to 100 cuts 120 to 100 but leaves 40 as it is.
template <typename Pool>
void StatModifiers::ResetPool(FP Pool::*current, FP Pool::*maximum, Selector maximumSelector,
                              Selector regenerationSelector, FP leastMaximum) const {
    const Pool base = m_type.GetComponent<Pool>();
    Pool& pool = m_entities.Get<Pool>(m_unit);
    const FP newMaximum =
        FMath::Max(AccumulateModifiers(maximumSelector).Apply(base.*maximum), leastMaximum);

    // A raised maximum comes filled; a lowered one takes only what no longer fits.
    const FP gain = newMaximum - pool.*maximum;
    pool.*current = gain > 0 ? pool.*current + gain : FMath::Min(pool.*current, newMaximum);
    pool.*maximum = newMaximum;
    pool.Regeneration = AccumulateModifiers(regenerationSelector).Apply(base.Regeneration);
}

// The floor of 1 keeps modifiers from bringing maximum health down to zero; mana and shield may go
// down to 0.
void StatModifiers::ResetHealth() const {
    ResetPool(&UnitHealthComponent::CurHealth, &UnitHealthComponent::MaxHealth,
              &Record::max_health_modifier, &Record::health_regeneration_modifier, 1);
}

void StatModifiers::ResetMana() const {
    ResetPool(&UnitManaComponent::CurMana, &UnitManaComponent::MaxMana, &Record::max_mana_modifier,
              &Record::mana_regeneration_modifier, 0);
}

void StatModifiers::ResetShield() const {
    ResetPool(&UnitShieldComponent::CurShield, &UnitShieldComponent::MaxShield,
              &Record::max_shield_modifier, &Record::shield_regeneration_modifier, 0);
}

// Counts behaviours, not stacks: two that suppress movement give 2, even if one has five stacks.
// When one of them goes, the count of 1 still holds the flag. All the flags are recounted,
// whichever the record named.
void StatModifiers::ResetUnitFlags() const {
    UnitState& state = m_entities.Get<UnitStatsComponent>(m_unit).UnitState;
    for (const CountedFlag& flag : CountedFlags) {
        int behaviors = 0;
        ForEachEnabledBehavior([&](const BehaviorInfo& behavior, int /*stacks*/) {
            behaviors += (behavior.Proto.modifiers().flags().*flag.IsSet)() ? 1 : 0;
        });
        (state.*flag.State).DynamicCount = behaviors;
    }
}

// Turning on beats turning off, and both beat the default. With a default of on, one behaviour
// that turns it off gives off; add one that turns it on and the result is on with a count of 1. A
// count of 0 can still mean on, by default. The order of the buffer plays no part, as the whole of
// it is read before deciding.
StatModifiers::Switch StatModifiers::ResolveSwitch(int id, bool onByDefault, NameList turnsOn,
                                                   NameList turnsOff) const {
    bool turnedOn = false;
    bool turnedOff = false;
    ForEachEnabledBehavior([&](const BehaviorInfo& behavior, int /*stacks*/) {
        turnedOn |= Lists((behavior.*turnsOn)(), id);
        turnedOff |= Lists((behavior.*turnsOff)(), id);
    });
    return {.On = turnedOn || (onByDefault && !turnedOff), .Count = turnedOn ? 1 : 0};
}

// The data states the default as `Disabled`, so it is negated to give the on-by-default that
// ResolveSwitch expects.
void StatModifiers::ResetWeapons() const {
    for (WeaponBufferElement& slot : m_entities.GetBuffer<WeaponBufferElement>(m_unit)) {
        const Switch enabled =
            ResolveSwitch(slot.Id, !m_data.WeaponData.GetWeaponInfo(slot.Id).Disabled,
                          &BehaviorInfo::EnabledWeapons, &BehaviorInfo::DisabledWeapons);
        slot.Enabled = enabled.On;
        slot.EnableCount = enabled.Count;
    }
}

void StatModifiers::ResetAbilities() const {
    for (AbilityBufferElement& slot : m_entities.GetBuffer<AbilityBufferElement>(m_unit)) {
        const Switch enabled =
            ResolveSwitch(slot.Id, !m_data.AbilityData.GetAbility(slot.Id).Proto.disabled(),
                          &BehaviorInfo::EnabledAbilities, &BehaviorInfo::DisabledAbilities);
        slot.Enabled = enabled.On;
        slot.EnableCount = enabled.Count;
    }
}

// Resolved as shown, then negated for storage, because the slot keeps `Hide`. An ability that one
// behaviour hides and another shows is therefore shown.
void StatModifiers::ResetShowOrHideAbilities() const {
    for (AbilityBufferElement& slot : m_entities.GetBuffer<AbilityBufferElement>(m_unit)) {
        const Switch shown =
            ResolveSwitch(slot.Id, !m_data.AbilityData.GetAbility(slot.Id).Proto.hide(),
                          &BehaviorInfo::ShowAbilities, &BehaviorInfo::HideAbilities);
        slot.Hide = !shown.On;
        slot.ShowCount = shown.Count;
    }
}

}  // namespace QELM::Engine
