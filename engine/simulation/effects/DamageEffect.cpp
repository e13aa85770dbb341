/*
 * Carries a dose of damage from its effect to the victim's shield and health. ApplyEffectDamage
 * finds the victim and sums the amount, and only a positive amount against a living unit becomes a
 * Blow. Strike then applies the modifiers and gathers damage responses, first the attacker's and
 * then the defender's. Responses change the amount as they are gathered, but their effects wait in
 * a batch until the damage is dealt. A Blow refers to its call and must not outlive it.
 */
#include "engine/components/AbilityComponents.h"
#include "engine/components/WeaponComponent.h"
#include "engine/simulation/effects/EffectHandlers.h"

namespace QELM::Engine {
namespace {

using Side = Proto::DamageResponse::LocationType;

/// One dose of damage on its way into a living unit.
class Blow {
public:
    // The fatal amount is fixed here, before anything changes the blow: 30 health and 20 shield
    // make it 50.
    Blow(const EffectCall& call, Entity victim, FP amount)
        : m_call(call),
          m_victim(victim),
          m_amount(amount),
          m_fatalAmount(call.Get<UnitHealthComponent>(victim).CurHealth +
                        call.Get<UnitShieldComponent>(victim).CurShield),
          m_responses(call.Context.Effects) {}

    void Strike() {
        const EffectCaster& caster = m_call.Caster;
        if (m_call.Context.Entities.Exists(caster.Entity)) {
            ApplyDamageModifiers();
            // Damage that already comes from an attacker's response gathers no further attacker
            // responses, so such a response cannot keep setting itself off.
            if (caster.DamageResponseType != EffectDamageResponseType::Attacker) {
                CollectResponses(caster.Entity, Proto::DamageResponse::ATTACKER);
            }
        }
        // Skips the defender's responses only when a defender's response hurts its own caster.
        // When it hurts another unit, that unit may still answer.
        if (m_victim != caster.Entity ||
            caster.DamageResponseType != EffectDamageResponseType::Defender) {
            CollectResponses(m_victim, Proto::DamageResponse::DEFENDER);
        }
        // Modifiers can take a blow below zero, which must not charge the shield.
        Deal(FMath::Max(m_amount, FP::Zero));
        // Comes after the damage, so the response effects meet the victim as the blow left it,
        // perhaps dead.
        m_responses.Apply();
    }

private:
    void ApplyDamageModifiers() {
        if (m_call.Caster.Source == EffectDamageSource::Weapon) {
            Modify(&WeaponComponent::WeaponDamageModifier,
                   &WeaponComponent::WeaponDamageTakenModifier);
        } else if (m_call.Caster.Source == EffectDamageSource::Ability) {
            Modify(&AbilityComponent::AbilityDamageModifier,
                   &AbilityComponent::AbilityDamageTakenModifier);
        }
    }

    template <typename Component>
    void Modify(BehaviorModifier Component::*dealt, BehaviorModifier Component::*taken) {
        // The victim's modifier works on the amount that the caster's has already changed.
        m_amount = (m_call.Get<Component>(m_call.Caster.Entity).*dealt).Apply(m_amount);
        m_amount = (m_call.Get<Component>(m_victim).*taken).Apply(m_amount);
    }

    void CollectResponses(Entity unit, Side side) {
        // Taken by reference, so that UseDamageResponse changes the unit's own element and not a
        // copy. It is called only for a response that answered; a failed roll uses nothing up.
        for (auto& element : m_call.Get<Buffer<PassiveBehaviorBufferElement>>(unit)) {
            if (!element.Enabled || !element.CanUseDamageResponse()) {
                continue;
            }
            const BehaviorInfo& behavior =
                *m_call.Context.Data().BehaviorData.GetBehavior(element.BehaviorId);
            if (behavior.Proto.has_damage_response() &&
                Answers(behavior.Proto.damage_response(), side)) {
                Respond(behavior, side);
                element.UseDamageResponse();
            }
        }
    }

    /// Validators may draw random numbers, as the roll does, so the order of these tests counts.
    bool Answers(const Proto::DamageResponse& response, Side side) const {
        // The roll comes last and is drawn only if all else passes. The fatal test sees the amount
        // as changed so far: against a fatal amount of 50, a blow of 60 that an earlier response
        // halved to 30 no longer sets off a fatal-only response.
        return m_call.PassesAll(response.validators(), nullptr) && response.location() == side &&
               (!response.fatal_only() || m_amount >= m_fatalAmount) &&
               m_call.Context.Random().Next(0.0f, 1.0f) <= FP(response.chance());
    }

    void Respond(const BehaviorInfo& behavior, Side side) {
        // Changes the amount at once, so the responses that follow, on either side, see the new
        // value. A response without an effect does only this.
        m_amount = BehaviorModifier::FromProto(behavior.Proto.damage_response().damage_modifier())
                       .Apply(m_amount);
        const int effectId = behavior.DamageResponseEffect.Id;
        if (effectId == 0) {
            return;
        }
        EntityManager& entities = m_call.Context.Entities;
        const Entity attacker = m_call.Caster.Entity;
        if (side == Proto::DamageResponse::ATTACKER) {
            m_responses.Add(effectId, m_call.Caster.ToAttackDamageResponseCaster(entities),
                            EffectSource::UnitEffectSource(attacker, entities),
                            EntityTarget(m_victim));
        } else {
            m_responses.Add(effectId, EffectCaster::DefendCaster(m_victim, entities),
                            EffectSource::UnitEffectSource(m_victim, entities),
                            EntityTarget(attacker));
        }
    }

    // Takes from the shield first and passes on what is left. With 20 shield and 50 health, a blow
    // of 30 leaves 0 and 40; a blow of 15 leaves 5 shield and returns before it touches the health
    // or its regeneration delay.
    void Deal(FP amount) const {
        auto& shield = m_call.Get<UnitShieldComponent>(m_victim);
        if (shield.CurShield > 0) {
            const FP absorbed = FMath::Min(shield.CurShield, amount);
            shield.CurShield -= absorbed;
            shield.RegenerationDelay = shield.MaxRegenerationDelay;
            amount -= absorbed;
        }
        if (amount == 0) {
            return;
        }
        auto& health = m_call.Get<UnitHealthComponent>(m_victim);
        health.SetCurHealthClamped(health.CurHealthClamped() - amount);
        health.RegenerationDelay = health.MaxRegenerationDelay;
        // Repeated here for a victim whose shield was already empty, since the branch above is
        // then skipped.
        shield.RegenerationDelay = shield.MaxRegenerationDelay;
        // The clamped setter stops at 0, so an exact comparison is enough to detect death.
        if (health.CurHealth == 0) {
            m_call.Context.LifeCycle.ApplyDeath(m_call.Caster, m_call.Source, m_victim);
        }
    }

    const EffectCall& m_call;
    Entity m_victim;
    FP m_amount;
    FP m_fatalAmount;
    EffectBatch m_responses;
};

}  // namespace

ApplyEffectResult ApplyEffectDamage(const EffectDamage& effect, const EffectCall& call) {
    const Proto::EffectDamage& record = effect.Proto.damage();
    const auto victim = call.Unit(EffectProtoExtensions::LocationOrDefault(record));
    if (!victim) {
        // Whatever the reason: missiles land on empty ground all the time, and that is no mistake.
        return ApplyEffectResult::EffectFailure;
    }
    call.Context.Actors.EnqueueActionEvent(effect.EffectId, call.Source.ToTarget(),
                                           EntityTarget(victim.Value));

    FP amount = effect.DamageAmount + call.Sum(record.expressions(), effect);
    if (call.Caster.DamageModifier.HasValue()) {
        amount = call.Caster.DamageModifier.Value.Apply(amount);
    }
    // An amount of 0 or less, or a victim that is already dead, changes nothing, yet the effect
    // still counts as a success and its event has been sent.
    if (amount > 0 && call.Get<UnitStatsComponent>(victim.Value).Alive()) {
        Blow(call, victim.Value, amount).Strike();
    }
    return ApplyEffectResult::Success;
}

}  // namespace QELM::Engine
