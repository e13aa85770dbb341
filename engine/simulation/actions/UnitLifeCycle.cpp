/*
 * Ends units and changes their type. Death pays the bounty, marks the stats and applies the death
 * responses but leaves the entity standing; removal sets the state Removing and defers the
 * destruction; a sale pays the refund and queues a removal. The state in the unit's stats keeps a
 * second death or removal from taking effect, and m_sold does the same for refunds. A morph swaps
 * the type and leaves the rest to UnitInitializer.
 */
#include "engine/simulation/actions/UnitLifeCycle.h"

#include <algorithm>

#include "engine/simulation/actions/ActionContext.h"
#include "engine/simulation/actions/ActionSystem.h"
#include "engine/simulation/ui/UiStateSystem.h"

namespace QELM::Engine {
namespace {

/// `caster` and `source` are those of the killing blow.
Target DeathResponseTarget(const Proto::DeathResponse& response, const EffectCaster& caster,
                           const EffectSource& source, Entity dying) {
    switch (response.target_type()) {
        case Proto::EffectUnitTarget::TARGET_UNIT: return EntityTarget(dying);
        case Proto::EffectUnitTarget::CASTER_UNIT: return EntityTarget(caster.Entity);
        // A response that names no target strikes at the source of the killing blow, and so does
        // an unknown value once it has been logged.
        case Proto::EffectUnitTarget::NONE:
        case Proto::EffectUnitTarget::SOURCE_UNIT: return source.ToTarget();
        default:
            Log::Error("Unhandled death response target type {}",
                       static_cast<int>(response.target_type()));
            return source.ToTarget();
    }
}

}  // namespace

ApplyEffectResult UnitLifeCycle::ApplyDeath(const EffectCaster& caster, const EffectSource& source,
                                            Entity unit) {
    auto* stats = m_context.Entities.TryGet<UnitStatsComponent>(unit);
    if (stats == nullptr) {
        // A null entity was never a target, whereas one without stats may have vanished since the
        // blow was aimed.
        return unit.IsNull() ? ApplyEffectResult::InvalidTarget : ApplyEffectResult::EffectFailure;
    }
    // Several blows may land on the same unit; the later ones count as successes but earn no
    // further bounty.
    if (stats->Dead() || stats->EntityState == EntityState::Removing) {
        return ApplyEffectResult::Success;
    }
    PayBounty(unit);
    if (stats->EntityState != EntityState::Normal) {
        return ApplyEffectResult::Success;
    }

    // The mark must precede the responses: if one of them hits this unit again, ApplyDeath returns
    // early instead of starting over.
    stats->MarkDeath(true);
    m_context.Actors.EnqueueUnitDeathEvent(unit, m_context.Entities.Get<UnitComponent>(unit));
    ApplyDeathResponses(caster, source, unit);
    m_context.Script->OnUnitDied(unit);
    // The parent loses the troop at its death, not only when the corpse is removed.
    UnlinkFromParent(unit);
    return ApplyEffectResult::Success;
}

ApplyEffectResult UnitLifeCycle::ApplyDeath(const EffectCaster& caster, const EffectSource& source,
                                            const Target& target) {
    return target.Type == TargetType::Unit ? ApplyDeath(caster, source, target.Entity)
                                           : ApplyEffectResult::InvalidTarget;
}

void UnitLifeCycle::ApplyKill(const EffectCaster& caster, Entity killer, const Target& target) {
    if (m_context.Entities.Has<UnitComponent>(killer)) {
        ApplyDeath(caster, EffectSource::UnitEffectSource(killer, m_context.Entities), target);
    }
}

void UnitLifeCycle::PayBounty(Entity unit) {
    const FP bounty = m_context.Entities.Get<UnitValueComponent>(unit).Bounty;
    // A bounty of zero or less leaves the gold alone, yet the message below goes out all the same.
    if (bounty > 0) {
        m_context.Data().PlayerData.DefaultPlayerInfo().Gold += bounty;
    }
    m_context.Ui.AddUiMessage(UnitDeathMessage{
        .E = unit, .Position = m_context.Entities.Get<PositionComponent>(unit), .Bounty = bounty});
}

void UnitLifeCycle::ApplyDeathResponses(const EffectCaster& caster, const EffectSource& source,
                                        Entity unit) {
    EntityManager& entities = m_context.Entities;

    // A response may change this very buffer, so collect first and apply afterwards.
    EffectBatch responses(m_context.Effects);
    for (const auto& element : entities.GetBuffer<PassiveBehaviorBufferElement>(unit)) {
        const BehaviorInfo* behavior =
            m_context.Data().BehaviorData.GetBehavior(element.BehaviorId);
        if (element.Enabled && behavior != nullptr && behavior->DeathResponseEffect.Id != 0) {
            // The dying unit is caster and source of its own response. Those of the killing blow
            // serve only to choose the target.
            responses.Add(
                behavior->DeathResponseEffect.Id, EffectCaster::OtherCaster(unit, entities),
                EffectSource::UnitEffectSource(unit, entities),
                DeathResponseTarget(behavior->Proto.death_response(), caster, source, unit));
        }
    }
    responses.Apply();
}

void UnitLifeCycle::UnlinkFromParent(Entity unit) {
    const Entity parent = m_context.Entities.Get<ChildrenComponent>(unit).Parent;
    // The pointer is null when the unit has no parent or the parent has vanished. A second call,
    // as when removal follows death, finds no entry and changes nothing.
    if (auto* troops = m_context.Entities.TryGet<Buffer<ChildrenEntityBufferElement>>(parent)) {
        const auto entry =
            std::ranges::find(*troops, unit, &ChildrenEntityBufferElement::ChildUnit);
        if (entry != troops->end()) {
            troops->erase(entry);
        }
    }
}

// Applies to living and dead units alike. Replacing the stats as a whole leaves only the state
// Removing, which turns away later calls to this method and to ApplyDeath.
void UnitLifeCycle::ApplyRemove(Entity unit) {
    auto* stats = m_context.Entities.TryGet<UnitStatsComponent>(unit);
    if (stats == nullptr || stats->EntityState == EntityState::Removing) {
        return;
    }
    *stats = {.EntityState = EntityState::Removing};
    m_context.Script->OnUnitRemoved(unit);
    UnlinkFromParent(unit);
    // Destruction waits in the command buffer, so the unit's component can still be read for the
    // event below.
    m_context.Actions.PostUpdateCommands().DestroyEntity(unit);
    m_context.Actors.EnqueueUnitRemoveEvent(unit, m_context.Entities.Get<UnitComponent>(unit));
}

void UnitLifeCycle::ApplySale(Entity unit, FP refund) {
    // The queued removal does not show in the unit's stats yet, hence the separate list. Entities
    // that are gone are dropped first, which keeps it from growing with every sale.
    std::erase_if(m_sold, [&](Entity sold) { return !m_context.Entities.Exists(sold); });
    if (std::ranges::find(m_sold, unit) != m_sold.end()) {
        return;
    }
    m_sold.push_back(unit);
    m_context.Units.ApplyAddGold(m_context.Entities.Get<UnitComponent>(unit).PlayerId, refund);
    m_context.Actions.EnqueueRemoveUnitAction(unit, unit);
}

void UnitLifeCycle::ApplyMorph(Entity unit, int typeId, bool preserveHealth, bool preserveMana) {
    auto& health = m_context.Entities.Get<UnitHealthComponent>(unit);
    auto& mana = m_context.Entities.Get<UnitManaComponent>(unit);
    // Both fractions must be taken before InitializeUnit overwrites the pools. A unit with 60 of
    // 100 health has 0.6, and as a type with a maximum of 250 it ends up with 150.
    const FP healthFraction = health.Fraction();
    const FP manaFraction = mana.Fraction();

    // InitializeUnit finds the type through the unit, so the new one must be in place before the
    // call. The catalog must know typeId.
    m_context.Entities.Get<UnitComponent>(unit).Info =
        m_context.Data().UnitTypeData.GetUnitInfo(typeId)->TypeInfo();
    m_context.Initializer.InitializeUnit(unit, true);

    if (preserveHealth) {
        health.CurHealth = health.MaxHealth * healthFraction;
    }
    if (preserveMana) {
        mana.CurMana = mana.MaxMana * manaFraction;
    }
}

}  // namespace QELM::Engine
