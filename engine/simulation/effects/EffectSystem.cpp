/*
 * Keeps one entity per running persistent effect and advances it by the frame's time in each
 * update. StartPersistentEffect prepares the periods, creates the entity and counts it; OnUpdate
 * moves it along with its host and ends the periods that are due; the last period removes it and
 * gives the count back. Period and final effects go to the ActionSystem's queue. The count per
 * effect id and the allowance of extra periods per update keep runaway data in bounds.
 */
#include "engine/simulation/effects/EffectSystem.h"

#include "engine/data/effects/EffectProtoExtensions.h"
#include "engine/simulation/actions/ActionContext.h"
#include "engine/simulation/actions/ActionSystem.h"
#include "engine/simulation/core/InputSystem.h"
#include "engine/simulation/effects/PersistentPeriods.h"

namespace QELM::Engine {

EffectSystem::EffectSystem() : ComponentSystemWithInitializer({.After = {"AbilitySystem"}}) {}

void EffectSystem::OnCreate() {
    PersistentEffectArchetype =
        Entities()
            .CreateArchetype<PositionComponent, RotationComponent, PersistentEffectComponent,
                             Buffer<PersistentEffectBufferElement>>();
    m_entityQuery =
        GetEntityQuery<PositionComponent, RotationComponent, PersistentEffectComponent>();
}

void EffectSystem::InitializeCrossReferences() {
    Fetch(m_actionSystem);
}

Entity EffectSystem::StartPersistentEffect(const EffectPersistent& effect,
                                           PersistentEffectComponent state, const FVector& position,
                                           const FQuaternion& rotation) {
    if (!HasRoomFor(effect)) {
        return Entity::Null;
    }
    ActionContext& context = m_actionSystem->Context();

    // This throws on a bad record, and must do so before there is an entity to leave half made.
    Buffer<PersistentEffectBufferElement> order;
    // Works on the local copy of the state and on the order buffer, so both must be stored in the
    // entity after this call, not before.
    PersistentPeriods(effect, state, order, context.Random()).Begin();

    const Entity entity = Entities().CreateEntity(PersistentEffectArchetype);
    Entities().Set(entity, PositionComponent{position});
    Entities().Set(entity, RotationComponent(rotation));
    Entities().Set(entity, state);
    Entities().Set(entity, std::move(order));
    // Paired with the decrement in RemovePersistentEffect. An entity destroyed by another route
    // would keep its place in the count.
    ++m_copiesByEffectId[effect.EffectId].Running;
    context.Actors.EnqueuePersistentEffectOnEvent(effect.EffectId, entity);
    return entity;
}

bool EffectSystem::HasRoomFor(const EffectPersistent& effect) {
    // The first request for an id creates its record, with nothing running and nothing reported.
    Copies& copies = m_copiesByEffectId[effect.EffectId];
    if (copies.Running < MaxRunningCopies) {
        return true;
    }
    // The exchange sets the flag and returns its old value, so the error is logged once per effect
    // id, even if the number of copies falls and rises again.
    if (!std::exchange(copies.ExcessReported, true)) {
        Log::Error(Platform::LogSubject::Defined(effect.Name),
                   "Persistent effect <{}> runs {} times at once, and further ones are skipped. "
                   "Look for a cycle in its periodic or final effects.",
                   effect.Name, copies.Running);
    }
    return false;
}

// The offset is in the effect's own frame. With position (10, 0, 5), no rotation and offset (0, 0,
// 2), the aim is the point (10, 0, 7). Any offset other than zero thus gives a fixed place, even
// when the host is a unit.
Target EffectSystem::AimOf(const PersistentEffectComponent& state, const FVector& position,
                           const FQuaternion& rotation, const FVector& offset) {
    return offset == FVector::zero ? state.Location : LocationTarget(position + rotation * offset);
}

void EffectSystem::OnUpdate() {
    const FP deltaTime = m_actionSystem->Context().Input.DeltaTime();
    // One allowance for all entities of this update, not one for each.
    m_extraPeriodsLeft = MaxExtraPeriodsPerUpdate;
    m_entityQuery.ForEach([&](Entity entity, PersistentEffectComponent& state,
                              PositionComponent& position, RotationComponent& rotation) {
        // Comes before the periods, so that effects queued below are aimed from the host's present
        // position.
        if (state.Location.Type == TargetType::Unit) {
            Follow(state, position, rotation);
        }
        state.Progress += deltaTime;
        if (state.Progress >= state.PeriodicDuration) {
            EndPeriods(entity, state, position.Value, rotation.Value());
        }
    });
}

void EffectSystem::Follow(PersistentEffectComponent& state, PositionComponent& position,
                          RotationComponent& rotation) const {
    const Entity host = state.Location.Entity;
    if (Entities().Has<UnitStatsComponent>(host)) {
        position = Entities().Get<PositionComponent>(host);
        rotation.SetValue(state.RotationOffset * Entities().Get<RotationComponent>(host).Value());
        state.Location.Location = position.Value;
    } else {
        // The host is gone, so the effect is tied to the last position copied from it. As the
        // target is no longer a unit, later updates do not come here again. The source becomes
        // that place too, but keeps its player and team, and the caster is left as it was.
        state.Location = LocationTarget(position.Value);
        state.Source = EffectSource::LocationEffectSource(
            position.Value, rotation.Value(), state.Source.PlayerId, state.Source.TeamId);
    }
}

void EffectSystem::EndPeriods(Entity entity, PersistentEffectComponent& state,
                              const FVector& position, const FQuaternion& rotation) {
    ActionContext& context = m_actionSystem->Context();
    const auto& effect = context.Data().EffectData.GetEffect<EffectPersistent>(state.EffectId);
    PersistentPeriods periods(effect, state,
                              Entities().GetBuffer<PersistentEffectBufferElement>(entity),
                              context.Random());
    // Captures by reference and so reads the state as it stands at the moment of queuing.
    const auto enqueue = [&](int effectId, const FVector& offset) {
        m_actionSystem->EnqueueEffect(effectId, state.Caster, state.Source,
                                      AimOf(state, position, rotation, offset));
    };

    // With a duration of 1 throughout and a progress of 2.5, two periods end and 0.5 is carried
    // over. The first period is free; further ones draw on the shared allowance. When that is
    // spent, the progress left over stays in the state and the periods end in later updates.
    do {
        // An id of zero or less means that this period applies nothing.
        if (state.PeriodicEffect > 0) {
            enqueue(state.PeriodicEffect, state.PeriodicOffset);
        }
        state.Progress -= state.PeriodicDuration;
        ++state.CompletedPeriods;
        if (!periods.Next()) {
            // Queued after the last period's own effect, in the same update.
            if (effect.FinalEffect != nullptr) {
                enqueue(effect.FinalEffect->EffectId,
                        EffectProtoExtensions::ToFVector(
                            effect.Proto.persistent().final_effect_offset()));
            }
            return RemovePersistentEffect(entity, state.EffectId);
        }
    } while (state.Progress >= state.PeriodicDuration && m_extraPeriodsLeft-- > 0);
}

void EffectSystem::RemovePersistentEffect(Entity entity, int effectId) {
    --m_copiesByEffectId[effectId].Running;
    // Destruction is deferred because the query in OnUpdate is still going through these entities.
    // The count drops at once.
    PostUpdateCommands().DestroyEntity(entity);
    m_actionSystem->Context().Actors.EnqueuePersistentEffectOffEvent(effectId, entity);
}

}  // namespace QELM::Engine
