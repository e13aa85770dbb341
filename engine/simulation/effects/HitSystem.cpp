/*
 * Polls the units that have both a hit record and a position, and compares their ground position
 * with the record's target on each update. The static builders fill a record for either a unit or
 * a fixed location, and the record's type then picks the check that runs. On contact the type goes
 * back to None, and the removal and the effect are handed to the action system rather than carried
 * out here.
 */
#include "engine/simulation/effects/HitSystem.h"

#include "engine/components/UnitStatsComponent.h"
#include "engine/simulation/actions/ActionSystem.h"

namespace QELM::Engine {
namespace {

// Compared with a squared distance, which needs no square root: the root of 0.1 is about 0.316.
// Height plays no part, since only x and z are measured.
constexpr FP HitDistanceSquared = 0.1f;

bool Touches(const PositionComponent& a, const PositionComponent& b) {
    return FVector2::DistanceSquared(a.xz(), b.xz()) < HitDistanceSquared;
}

}  // namespace

HitSystem::HitTargetComponent HitSystem::HitUnit(const EffectCaster& caster, Entity target,
                                                 int effectId, Entity effectSource) {
    return {.Type = TargetType::Unit,
            .Caster = caster,
            .TargetEntity = target,
            .EffectId = effectId,
            .EffectSource = effectSource};
}

HitSystem::HitTargetComponent HitSystem::HitLocation(const EffectCaster& caster,
                                                     const PositionComponent& target, int effectId,
                                                     Entity effectSource) {
    return {.Type = TargetType::Location,
            .Caster = caster,
            .TargetLocation = target,
            .EffectId = effectId,
            .EffectSource = effectSource};
}

HitSystem::HitSystem() : ComponentSystemWithInitializer({.After = {"EffectSystem"}}) {}

void HitSystem::OnCreate() {
    m_entityQuery = GetEntityQuery<HitTargetComponent, PositionComponent>();
}

void HitSystem::InitializeCrossReferences() {
    Fetch(m_actionSystem);
}

void HitSystem::OnUpdate() {
    m_entityQuery.ForEach(
        [&](Entity entity, HitTargetComponent& hit, const PositionComponent& position) {
            if (hit.Type == TargetType::Location) {
                ApproachLocation(entity, hit, position);
            } else if (hit.Type == TargetType::Unit) {
                ApproachUnit(entity, hit, position);
            }
        });
}

void HitSystem::ApproachLocation(Entity entity, HitTargetComponent& hit,
                                 const PositionComponent& position) {
    if (Touches(hit.TargetLocation, position)) {
        // Cleared so that later updates skip this record and the effect is queued only once, even
        // if the carrier is still in the query.
        hit.Type = TargetType::None;
        m_actionSystem->EnqueueRemoveUnitAction(entity, entity);
        // The effect lands where the carrier stands, which can be up to about 0.316 from the
        // recorded location.
        m_actionSystem->EnqueueEffect(hit.EffectId, hit.Caster, hit.EffectSource, position.Value);
    }
}

void HitSystem::ApproachUnit(Entity entity, HitTargetComponent& hit,
                             const PositionComponent& position) {
    const auto* targetPosition = Entities().TryGet<PositionComponent>(hit.TargetEntity);
    const auto* targetStats = Entities().TryGet<UnitStatsComponent>(hit.TargetEntity);
    // A target that is dead or lacks either component cannot be hit, so the carrier is removed
    // without applying its effect.
    if (targetPosition == nullptr || targetStats == nullptr || targetStats->Dead()) {
        m_actionSystem->EnqueueRemoveUnitAction(entity, entity);
    } else if (Touches(*targetPosition, position)) {
        hit.Type = TargetType::None;
        m_actionSystem->EnqueueRemoveUnitAction(entity, entity);
        m_actionSystem->EnqueueEffect(hit.EffectId, hit.Caster, hit.EffectSource, hit.TargetEntity);
    }
}

}  // namespace QELM::Engine
