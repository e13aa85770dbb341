// The leaves of an expression tree: what they read from the world.

#include <algorithm>
#include <cctype>
#include <functional>

#include "engine/components/Components.h"
#include "engine/components/PassiveBehaviorComponents.h"
#include "engine/data/SharedData.h"
#include "engine/simulation/SharedDataSystem.h"
#include "engine/simulation/core/TagSystem.h"
#include "engine/simulation/evaluators/ExpressionContext.h"

namespace QELM::Engine {
namespace {

using Value = ExpressionValue;

// The start of the name is put in upper case before the comparison, so "gt_wave" counts as global
// as well as "GT_wave". The prefix is compared as it is and must itself be in upper case. A name
// shorter than the prefix never matches. The letter is taken as unsigned char because toupper is
// undefined for negative values.
bool IsGlobalTag(std::string_view name) {
    const std::string_view prefix = TagSystem::GlobalTagPrefix;
    return std::ranges::equal(name.substr(0, prefix.size()), prefix, {},
                              [](unsigned char letter) { return std::toupper(letter); });
}

}  // namespace

// Most kinds hand their own sub-record to a getter, while the damage and heal amounts take the
// whole value and pick out their multiplier themselves. A value with no kind is 0, and a kind
// without a case ends in the throw below the switch.
Value ExpressionContext::GetValue(const Records::Value& value) {
    using Kind = Records::Value;
    switch (value.oneof_value_type_case()) {
        case Kind::ONEOF_VALUE_TYPE_NOT_SET: return 0;
        case Kind::kConstant: return Value::FromProto(value.constant());
        case Kind::kRandom: return GetRandomValue(value.random());
        case Kind::kDamageAmount: return GetDamageAmount(value);
        case Kind::kHealAmount: return GetHealAmount(value);
        case Kind::kTagCount: return GetTagCount(value.tag_count());
        case Kind::kUnitLevel: return GetUnitLevel(value.unit_level());
        case Kind::kAbilityLevel: return GetAbilityLevel(value.ability_level());
        case Kind::kUpgradeLevel: return GetDataUpgradeLevel(value.upgrade_level());
        case Kind::kHealth: return GetHealth(value.health());
        case Kind::kMaxHealth: return GetMaxHealth(value.max_health());
        case Kind::kHealthFraction: return GetHealthFraction(value.health_fraction());
        case Kind::kMana: return GetMana(value.mana());
        case Kind::kMaxMana: return GetMaxMana(value.max_mana());
        case Kind::kManaFraction: return GetManaFraction(value.mana_fraction());
        case Kind::kShield: return GetShield(value.shield());
        case Kind::kMaxShield: return GetMaxShield(value.max_shield());
        case Kind::kShieldFraction: return GetShieldFraction(value.shield_fraction());
        case Kind::kBehaviorStackCount: return GetBehaviorStackCount(value.behavior_stack_count());
        case Kind::kBehaviorElapsedTime:
            return GetBehaviorElapsedTime(value.behavior_elapsed_time());
        case Kind::kBehaviorDuration: return GetBehaviorDuration(value.behavior_duration());
        // This kind leads back into the tree: a value can itself hold a sum, whose operands are
        // full expressions.
        case Kind::kAddExpressions: return GetValue(value.add_expressions());
    }
    throw Platform::Error(
        fmt::format("Unhandled value type {}", static_cast<int>(value.oneof_value_type_case())));
}

bool ExpressionContext::SelectUnit(Records::UnitLocation location, Entity& unit) const {
    // Cleared first, so that no earlier content of the caller's variable survives when the role
    // does not match.
    unit = Entity::Null;
    if (location == Records::CASTER_UNIT) {
        // The caster has no type to check, whereas the source and the target may be something
        // other than a unit and then leave the result null.
        unit = EffectCaster.Entity;
    } else if (location == Records::SOURCE_UNIT && EffectSource.Type == EffectSourceType::Unit) {
        unit = EffectSource.Entity;
    } else if (location == Records::TARGET_UNIT && EffectTarget.Type == TargetType::Unit) {
        unit = EffectTarget.Entity;
    }
    // An entity without a UnitComponent, such as one that has been destroyed, counts as no unit.
    // Callers rely on this when they read that component next.
    if (!Entities.Has<UnitComponent>(unit)) {
        unit = Entity::Null;
    }
    return !unit.IsNull();
}

// Draws from the generator of SharedDataSystem, so each call moves on a sequence shared with its
// other users, although the method is const. Adding, dropping or reordering a draw changes the
// results of later ones.
Value ExpressionContext::GetRandomValue(const Records::RandomValue& random) const {
    FRandom& generator = SharedDataSystem.Random();
    if (random.has_int32_value()) {
        return generator.Next(random.int32_value().min(), random.int32_value().max());
    }
    if (random.has_double_value()) {
        // The bounds are converted to FP first, so the draw itself is made in FP and not in
        // floating point.
        return generator.Next(FP(random.double_value().min()), FP(random.double_value().max()));
    }
    // With neither range given, nothing is drawn and the sequence stays where it was.
    Log::Error("Invalid expression: Value random expression type is <None>");
    return 0;
}

FP ExpressionContext::GetDamageAmount(const Records::Value& value) const {
    // The type is checked before As, which relies on the effect really being of that kind. The
    // same holds for heals below.
    if (Effect == nullptr || Effect->EffectType() != EffectType::Damage) {
        return FP::Zero;
    }
    // Uses the amount configured in the effect, before anything is added to it: a multiplier of
    // 1.5 and a DamageAmount of 40 give 60.
    return FP(value.damage_amount().multiplier()) * Effect->As<EffectDamage>().DamageAmount;
}

FP ExpressionContext::GetHealAmount(const Records::Value& value) const {
    if (Effect == nullptr || Effect->EffectType() != EffectType::Heal) {
        return FP::Zero;
    }
    // HealAmount is read as configured, whatever its value type. For a PERCENTAGE heal of 0.25, a
    // multiplier of 2 gives 0.5 and not a number of health points.
    return FP(value.heal_amount().multiplier()) * Effect->As<EffectHeal>().HealAmount;
}

Value ExpressionContext::GetTagCount(const Records::TagCount& value) const {
    Entity unit;
    if (!SelectUnit(value.unit(), unit)) {
        return 0;
    }
    // The prefix merely selects the tree; the lookup below still uses the full name, prefix
    // included.
    const int tree =
        IsGlobalTag(value.tag_name()) ? TagSystem::GlobalEffectTreeId : EffectCaster.EffectTreeId;
    // The tag system is fetched from the world when needed, as the context holds no reference to
    // it.
    auto& tags = SharedDataSystem.GetWorld().GetExistingSystem<TagSystem>();
    return tags.GetTagCount(unit, tree, value.tag_name());
}

// With std::invoke one function serves both a field, which is read, and a getter, which is called.
// SelectUnit vouches for the UnitComponent alone, so the unit must also carry the component asked
// for.
template <typename Component, typename Reader>
FP ExpressionContext::ReadUnit(Records::UnitLocation location, Reader Component::*reader) const {
    Entity unit;
    return SelectUnit(location, unit) ? std::invoke(reader, Entities.Get<Component>(unit))
                                      : FP::Zero;
}

// A missing unit reads as 0 here and in the getters below, so a test such as health < 10 also
// holds when there is no unit.
Value ExpressionContext::GetHealth(const Records::HealthValue& value) const {
    return ReadUnit(value.unit(), &UnitHealthComponent::CurHealth);
}

Value ExpressionContext::GetMaxHealth(const Records::MaxHealthValue& value) const {
    return ReadUnit(value.unit(), &UnitHealthComponent::MaxHealth);
}

Value ExpressionContext::GetHealthFraction(const Records::HealthFraction& value) const {
    return ReadUnit(value.unit(), &UnitHealthComponent::Fraction);
}

// Reads CurMana itself, not the CurManaClamped() from which ApplyModifyUnitProperty starts.
Value ExpressionContext::GetMana(const Records::ManaValue& value) const {
    return ReadUnit(value.unit(), &UnitManaComponent::CurMana);
}

Value ExpressionContext::GetMaxMana(const Records::MaxManaValue& value) const {
    return ReadUnit(value.unit(), &UnitManaComponent::MaxMana);
}

Value ExpressionContext::GetManaFraction(const Records::ManaFraction& value) const {
    return ReadUnit(value.unit(), &UnitManaComponent::Fraction);
}

Value ExpressionContext::GetShield(const Records::ShieldValue& value) const {
    return ReadUnit(value.unit(), &UnitShieldComponent::CurShield);
}

Value ExpressionContext::GetMaxShield(const Records::MaxShieldValue& value) const {
    return ReadUnit(value.unit(), &UnitShieldComponent::MaxShield);
}

Value ExpressionContext::GetShieldFraction(const Records::ShieldFraction& value) const {
    return ReadUnit(value.unit(), &UnitShieldComponent::Fraction);
}

// Gives null when the unit is missing, the name is unknown or the unit does not have the behavior.
// The pointer leads into the unit's buffer and may dangle once that buffer changes, so callers
// read from it at once and do not keep it.
const PassiveBehaviorBufferElement* ExpressionContext::FindBehavior(Records::UnitLocation location,
                                                                    const std::string& name) const {
    Entity unit;
    if (!SelectUnit(location, unit) || !SharedData.BehaviorData.Exists(name)) {
        return nullptr;
    }
    const auto& behaviors = Entities.GetBuffer<PassiveBehaviorBufferElement>(unit);
    // The name is turned into an id, as the buffer stores ids. If several elements share the id,
    // the first one is taken.
    const auto found = std::ranges::find(behaviors, SharedData.BehaviorData.GetBehavior(name).Id,
                                         &PassiveBehaviorBufferElement::BehaviorId);
    return found != behaviors.end() ? &*found : nullptr;
}

Value ExpressionContext::GetBehaviorStackCount(
    const Records::BehaviorStackCountValue& value) const {
    const auto* behavior = FindBehavior(value.unit(), value.behavior());
    // A missing behavior counts as 0 stacks, so a comparison with 0 also tells whether the unit
    // has it.
    return behavior != nullptr ? behavior->StackCount : 0;
}

Value ExpressionContext::GetBehaviorElapsedTime(
    const Records::BehaviorElapsedTimeValue& value) const {
    const auto* behavior = FindBehavior(value.unit(), value.behavior());
    // Both arms are made a Value, because the field and the plain 0 need not have the same type.
    return behavior != nullptr ? Value(behavior->Progress) : Value(0);
}

// Gives the full duration, not the time left. With a Duration of 8 and a Progress of 3 this is 8;
// the remaining 5 takes a subtraction of the elapsed time.
Value ExpressionContext::GetBehaviorDuration(const Records::BehaviorDurationValue& value) const {
    const auto* behavior = FindBehavior(value.unit(), value.behavior());
    return behavior != nullptr ? Value(behavior->Duration) : Value(0);
}

Value ExpressionContext::GetUnitLevel(const Records::UnitLevel& value) const {
    Entity unit;
    if (!SelectUnit(value.unit(), unit)) {
        return FP::Zero;
    }
    // The level comes from the record of the unit's type, so units of one type share it. A type
    // without a record gives 0.
    const UnitInfo* type =
        SharedData.UnitTypeData.GetUnitInfo(Entities.Get<UnitComponent>(unit).TypeId());
    return type != nullptr ? type->Proto.level() : 0;
}

// Looks up the named ability in the data and involves no unit, so the caster and the target make
// no difference.
Value ExpressionContext::GetAbilityLevel(const Records::AbilityLevel& value) const {
    const AbilityInfo* ability = SharedData.AbilityData.GetAbility(value.ability());
    return ability != nullptr ? ability->Proto.level() : 0;
}

Value ExpressionContext::GetDataUpgradeLevel(const Records::DataUpgradeLevel& value) const {
    const auto* upgrade = SharedData.DataUpgradeData.GetDataUpgrade(value.data_upgrade());
    // The level stands in the upgrade's own record; no player is consulted. The result is an FP in
    // both cases, also when the upgrade is unknown and gives 0.
    return FP(upgrade != nullptr ? upgrade->Proto.level() : 0);
}

}  // namespace QELM::Engine
