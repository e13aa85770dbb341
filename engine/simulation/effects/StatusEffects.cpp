/*
 * Applies effects that change the state of a unit already in play, or the gold of its player. The
 * handlers resolve the unit first and return without changes when there is none. Heals and
 * property changes share one formula: AmountOf turns the configured amount into points, then the
 * sum of the record's expressions is added. Passive behaviors, tags, gold and UI messages are
 * passed on to the systems that keep them, while mana, shield and bounty are written straight into
 * the unit's components.
 */
#include <algorithm>

#include "engine/simulation/core/TagSystem.h"
#include "engine/simulation/effects/EffectHandlers.h"
#include "engine/simulation/ui/UiStateSystem.h"

namespace QELM::Engine {
namespace {

/// A "percentage" is a fraction of the maximum: 0.25 is a quarter.
FP AmountOf(Proto::ValueType type, FP amount, FP maximum) {
    // Every type other than PERCENTAGE is taken as plain points, and the maximum is then ignored.
    return type == Proto::PERCENTAGE ? amount * maximum : amount;
}

}  // namespace

ApplyEffectResult ApplyEffectHeal(const EffectHeal& effect, const EffectCall& call) {
    const Proto::EffectHeal& record = effect.Proto.heal();
    const auto unit = call.Unit(EffectProtoExtensions::LocationOrDefault(record));
    if (!unit) {
        return unit.Result;
    }
    // The expressions are added after the scaling, as plain points: 0.25 of a MaxHealth of 400
    // plus expressions worth 20 heals 120.
    FP amount = AmountOf(effect.ValueType, effect.HealAmount,
                         call.Get<UnitHealthComponent>(unit.Value).MaxHealth) +
                call.Sum(record.expressions(), effect);
    // The caster may lack this component, so it is looked up with TryGet; the heal then goes ahead
    // unmodified.
    const auto* healer =
        call.Context.Entities.TryGet<UnitPropertyModifierComponent>(call.Caster.Entity);
    // The caster's modifier covers the whole amount, expressions included, but a PERCENTAGE heal
    // skips it and keeps its share of the maximum.
    if (effect.ValueType == Proto::VALUE && healer != nullptr) {
        amount = healer->HealModifier.Apply(amount);
    }
    // A heal can neither hurt nor revive: an amount of zero or less, or a dead unit, changes
    // nothing and still reports success.
    if (amount > 0 && call.Get<UnitStatsComponent>(unit.Value).Alive()) {
        call.Context.Units.ApplyAddHealth(unit.Value, amount);
    }
    return ApplyEffectResult::Success;
}

ApplyEffectResult ApplyModifyUnitProperty(const EffectModifyUnitProperty& effect,
                                          const EffectCall& call) {
    const Proto::EffectModifyUnitProperty& record = effect.Proto.modify_unit_property();
    const auto unit = call.Unit(EffectProtoExtensions::LocationOrDefault(record));
    if (!unit) {
        return unit.Result;
    }
    // The maximum is a parameter because a percentage refers to the property being changed,
    // MaxMana or MaxShield. A negative amount drains.
    const auto change = [&](FP maximum) {
        return AmountOf(effect.ValueType, effect.Amount, maximum) +
               call.Sum(record.expressions(), effect);
    };
    // The change starts from the clamped value and is stored through the clamping setter, so the
    // limits stay the component's business.
    if (record.which_property() == Proto::EffectModifyUnitProperty::MANA) {
        auto& mana = call.Get<UnitManaComponent>(unit.Value);
        mana.SetCurManaClamped(mana.CurManaClamped() + change(mana.MaxMana));
    } else if (record.which_property() == Proto::EffectModifyUnitProperty::SHIELD) {
        auto& shield = call.Get<UnitShieldComponent>(unit.Value);
        shield.SetCurShieldClamped(shield.CurShieldClamped() + change(shield.MaxShield));
    } else {
        // Any other property is refused with nothing changed.
        return ApplyEffectResult::InvalidParameter;
    }
    return ApplyEffectResult::Success;
}

ApplyEffectResult ApplyEffectApplyBehavior(const EffectApplyBehavior& effect,
                                           const EffectCall& call) {
    const Proto::EffectApplyBehavior& record = effect.Proto.apply_behavior();
    const auto unit = call.Unit(EffectProtoExtensions::TargetOrDefault(record));
    if (!unit) {
        return unit.Result;
    }
    if (effect.PassiveBehavior.Id == 0) {
        return ApplyEffectResult::InvalidParameter;
    }
    // A duration of 0 means unset and is passed on as no value, which keeps it apart from a real
    // duration of zero length.
    const auto duration =
        record.duration() != 0 ? std::optional<FP>(record.duration()) : std::nullopt;
    // At least one stack is applied, so a record that leaves the count at 0 still has an effect.
    call.Context.Passives.ApplyPassiveBehavior(effect.PassiveBehavior.Id, unit.Value,
                                               std::max(record.stack_count(), 1), duration);
    return ApplyEffectResult::Success;
}

ApplyEffectResult ApplyEffectRemoveBehavior(const EffectRemoveBehavior& effect,
                                            const EffectCall& call) {
    const Proto::EffectRemoveBehavior& record = effect.Proto.remove_behavior();
    const auto unit = call.Unit(EffectProtoExtensions::TargetOrDefault(record));
    if (!unit) {
        return unit.Result;
    }
    if (effect.PassiveBehavior.Id == 0) {
        return ApplyEffectResult::InvalidParameter;
    }
    // The stack count goes through as written, 0 included; it is not raised to 1 as it is when a
    // behavior is applied.
    call.Context.Passives.RemovePassiveBehavior(effect.PassiveBehavior.Id, unit.Value,
                                                record.stack_count());
    return ApplyEffectResult::Success;
}

ApplyEffectResult ApplyEffectApplyTag(const EffectApplyTag& effect, const EffectCall& call) {
    const auto unit = call.Unit(Proto::EffectUnitTarget::TARGET_UNIT);
    if (!unit) {
        // Whatever kept the unit from being found, this handler reports InvalidTarget instead of
        // the lookup's own result.
        return ApplyEffectResult::InvalidTarget;
    }
    const Proto::EffectApplyTag& record = effect.Proto.apply_tag();
    // The tag is filed under the caster's effect tree, the same id by which
    // ExpressionContext::GetTagCount looks up a tag that is not global.
    call.Context.Tags.AddTag(unit.Value, call.Caster.EffectTreeId, record.tag_name(),
                             record.duration(), record.stack_count());
    return ApplyEffectResult::Success;
}

ApplyEffectResult ApplyEffectRemoveTag(const EffectRemoveTag& effect, const EffectCall& call) {
    // A location is refused outright, even if it still names a unit.
    if (call.Target.Type == TargetType::Location) {
        return ApplyEffectResult::InvalidTarget;
    }
    const auto unit = call.Unit(Proto::EffectUnitTarget::TARGET_UNIT);
    if (unit) {
        // No effect tree is passed here, unlike in AddTag, so the removal goes by unit and name.
        call.Context.Tags.RemoveTag(unit.Value, effect.Proto.remove_tag().tag_name());
    }
    return unit.Result;
}

ApplyEffectResult ApplyEffectAddGold(const EffectAddGold& effect, const EffectCall& call) {
    const Proto::EffectAddGold& record = effect.Proto.add_gold();
    const auto unit = call.Unit(EffectProtoExtensions::TargetOrDefault(record));
    if (!unit) {
        return unit.Result;
    }
    // The gold goes to the player who owns the unit; the unit itself supplies just the player id
    // and the place for the message.
    call.Context.Units.ApplyAddGold(call.Get<UnitComponent>(unit.Value).PlayerId, effect.Amount);
    if (record.display_in_ui()) {
        call.Context.Ui.AddUiMessage(
            AddGoldEffectMessage{.E = unit.Value,
                                 .Position = call.Get<PositionComponent>(unit.Value),
                                 .GoldAmount = effect.Amount});
    }
    return ApplyEffectResult::Success;
}

ApplyEffectResult ApplyEffectChangeBounty(const EffectSetBounty& effect, const EffectCall& call) {
    const auto unit = call.Unit(effect.Proto.set_bounty_().which_unit());
    if (unit) {
        // The amount replaces the old bounty and is not added to it: 30 set over 50 leaves 30.
        call.Get<UnitValueComponent>(unit.Value).Bounty = effect.Amount;
    }
    return unit.Result;
}

}  // namespace QELM::Engine
