/*
 * Packs what happens in the simulation into `ActorEvent`s and hands each to the virtual
 * `EnqueueEvent` of the sink in use. `Of` finds that sink in a world, or gives one that discards
 * everything, so callers can announce events without a check. Each helper sets the type and the
 * fields that go with it and leaves the rest at their defaults, so a receiver has to look at
 * `Type` before it reads the others. The event is a temporary: an implementation that keeps it
 * must copy it.
 */
#include "engine/simulation/hooks/ActorEventSink.h"

namespace QELM::Engine {
namespace {

// Has no state, so one object can serve every world. The override is private, but calls through an
// `ActorEventSink` reference still reach it.
class NoActors final : public ActorEventSink {
    void EnqueueEvent(const ActorEvent&) override {}
};

// Shared by the three action helpers at the end, which differ just in the source they pass.
// Designated initializers must follow the order in which `ActorEvent` declares its fields, so a
// further field goes in at its declared place.
ActorEvent ActionCreateEvent(int effectId, Entity source, const Target& launch,
                             const Target& target) {
    return {.Type = ActorEventType::ActionCreate,
            .SourceEntity = source,
            .ActionLaunch = launch,
            .ActionTarget = target,
            .EffectId = effectId};
}

}  // namespace

ActorEventSink& ActorEventSink::Of(const Platform::Ecs::World& world) {
    static NoActors none;
    // Looked up anew on each call, so a sink that joins the world later is found by the next call.
    // A reference kept from an earlier call would go on discarding events.
    ActorEventSink* sink = world.FindSystem<ActorEventSink>();
    return sink != nullptr ? *sink : none;
}

void ActorEventSink::EnqueueUnitSpawnEvent(Entity source, const UnitComponent& unit) {
    EnqueueEvent({.Type = ActorEventType::UnitSpawn, .SourceEntity = source, .SourceUnit = unit});
}

// The target type is read from `unit`, so that must already carry the type it turns into. With the
// old type still in place, the event would name the old one.
void ActorEventSink::EnqueueUnitMorphEvent(Entity source, const UnitComponent& unit) {
    EnqueueEvent({.Type = ActorEventType::UnitMorph,
                  .SourceEntity = source,
                  .SourceUnit = unit,
                  .MorphTargetUnitType = unit.TypeId()});
}

void ActorEventSink::EnqueueUnitStandEvent(Entity source, const UnitComponent& unit) {
    EnqueueEvent({.Type = ActorEventType::UnitStand, .SourceEntity = source, .SourceUnit = unit});
}

void ActorEventSink::EnqueueUnitWalkEvent(Entity source, const UnitComponent& unit, FP walkSpeed) {
    EnqueueEvent({.Type = ActorEventType::UnitWalk,
                  .SourceEntity = source,
                  .SourceUnit = unit,
                  .UnitWalkSpeed = walkSpeed});
}

// Death and removal are separate events, and neither helper sends the other: a caller that wants
// both announced has to make both calls.
void ActorEventSink::EnqueueUnitDeathEvent(Entity source, const UnitComponent& unit) {
    EnqueueEvent({.Type = ActorEventType::UnitDeath, .SourceEntity = source, .SourceUnit = unit});
}

void ActorEventSink::EnqueueUnitRemoveEvent(Entity source, const UnitComponent& unit) {
    EnqueueEvent({.Type = ActorEventType::UnitRemove, .SourceEntity = source, .SourceUnit = unit});
}

void ActorEventSink::EnqueueUnitWeaponStartEvent(Entity source, int weaponId,
                                                 const UnitComponent& unit,
                                                 const FVector& direction, FP duration) {
    EnqueueEvent({.Type = ActorEventType::UnitWeaponStart,
                  .SourceEntity = source,
                  .SourceUnit = unit,
                  .WeaponId = weaponId,
                  .AnimationDuration = duration,
                  .Direction = direction});
}

// Names the weapon again but carries no direction or duration, so a receiver that needs those has
// to remember them from the start event.
void ActorEventSink::EnqueueUnitWeaponStopEvent(Entity source, int weaponId,
                                                const UnitComponent& unit) {
    EnqueueEvent({.Type = ActorEventType::UnitWeaponStop,
                  .SourceEntity = source,
                  .SourceUnit = unit,
                  .WeaponId = weaponId});
}

void ActorEventSink::EnqueueUnitWeaponDamagePointEvent(Entity source, int weaponId,
                                                       const UnitComponent& unit) {
    EnqueueEvent({.Type = ActorEventType::UnitWeaponDamagePoint,
                  .SourceEntity = source,
                  .SourceUnit = unit,
                  .WeaponId = weaponId});
}

// Laid out like a weapon start, with the id in `AbilityId` instead of `WeaponId`. Both ids are
// plain ints, so the compiler does not notice when one is passed for the other.
void ActorEventSink::EnqueueUnitAbilityStartEvent(Entity source, int abilityId,
                                                  const UnitComponent& unit,
                                                  const FVector& direction, FP duration) {
    EnqueueEvent({.Type = ActorEventType::UnitAbilityStart,
                  .SourceEntity = source,
                  .SourceUnit = unit,
                  .AbilityId = abilityId,
                  .AnimationDuration = duration,
                  .Direction = direction});
}

void ActorEventSink::EnqueueUnitAbilityStopEvent(Entity source, int abilityId,
                                                 const UnitComponent& unit) {
    EnqueueEvent({.Type = ActorEventType::UnitAbilityStop,
                  .SourceEntity = source,
                  .SourceUnit = unit,
                  .AbilityId = abilityId});
}

// No unit is passed, so `SourceUnit` keeps its default and the receiver has just the entity and
// the ability id to go by.
void ActorEventSink::EnqueueUnitAbilityTargetingOnEvent(Entity source, int abilityId) {
    EnqueueEvent({.Type = ActorEventType::UnitAbilityTargetingOn,
                  .SourceEntity = source,
                  .AbilityId = abilityId});
}

void ActorEventSink::EnqueueUnitAbilityTargetingOffEvent(Entity source, int abilityId) {
    EnqueueEvent({.Type = ActorEventType::UnitAbilityTargetingOff,
                  .SourceEntity = source,
                  .AbilityId = abilityId});
}

// `UnitTypeId` holds the type of the children here, not that of `source`.
void ActorEventSink::EnqueueUnitChildrenSelectionOnEvent(Entity source, int childTypeId) {
    EnqueueEvent({.Type = ActorEventType::UnitChildrenSelectionOn,
                  .SourceEntity = source,
                  .UnitTypeId = childTypeId});
}

void ActorEventSink::EnqueueUnitChildrenSelectionOffEvent(Entity source, int childTypeId) {
    EnqueueEvent({.Type = ActorEventType::UnitChildrenSelectionOff,
                  .SourceEntity = source,
                  .UnitTypeId = childTypeId});
}

void ActorEventSink::EnqueueUnitMoveCommandReceived(Entity source, const UnitComponent& unit) {
    EnqueueEvent({.Type = ActorEventType::UnitMoveCommandReceived,
                  .SourceEntity = source,
                  .SourceUnit = unit});
}

void ActorEventSink::EnqueueUnitAttackCommandReceived(Entity source, const UnitComponent& unit) {
    EnqueueEvent({.Type = ActorEventType::UnitAttackCommandReceived,
                  .SourceEntity = source,
                  .SourceUnit = unit});
}

void ActorEventSink::EnqueueSelectEvent(Entity source, const UnitComponent& unit,
                                        SelectionType selectionType) {
    EnqueueEvent({.Type = ActorEventType::SelectionOn,
                  .SourceEntity = source,
                  .SourceUnit = unit,
                  .SelectionType = selectionType});
}

void ActorEventSink::EnqueueDeselectEvent(Entity source, const UnitComponent& unit,
                                          SelectionType selectionType) {
    EnqueueEvent({.Type = ActorEventType::SelectionOff,
                  .SourceEntity = source,
                  .SourceUnit = unit,
                  .SelectionType = selectionType});
}

// The behavior id comes before the source, unlike in the weapon and ability helpers, where the
// source comes first.
void ActorEventSink::EnqueuePassiveBehaviorOnEvent(int behaviorId, Entity source,
                                                   const UnitComponent& unit) {
    EnqueueEvent({.Type = ActorEventType::BehaviorOn,
                  .SourceEntity = source,
                  .SourceUnit = unit,
                  .BehaviorId = behaviorId});
}

void ActorEventSink::EnqueuePassiveBehaviorOffEvent(int behaviorId, Entity source,
                                                    const UnitComponent& unit) {
    EnqueueEvent({.Type = ActorEventType::BehaviorOff,
                  .SourceEntity = source,
                  .SourceUnit = unit,
                  .BehaviorId = behaviorId});
}

// The source is the entity of the effect itself, not of whoever caused it. The off event needs the
// same entity and id, since it carries nothing else by which to match the two.
void ActorEventSink::EnqueuePersistentEffectOnEvent(int effectId, Entity effect) {
    EnqueueEvent(
        {.Type = ActorEventType::PersistentEffectOn, .SourceEntity = effect, .EffectId = effectId});
}

void ActorEventSink::EnqueuePersistentEffectOffEvent(int effectId, Entity effect) {
    EnqueueEvent({.Type = ActorEventType::PersistentEffectOff,
                  .SourceEntity = effect,
                  .EffectId = effectId});
}

// The event names no entity for this action, so its source is null. `launch` and `target` share
// one type, and swapping them would still compile.
void ActorEventSink::EnqueueActionEvent(int effectId, const Target& launch, const Target& target) {
    EnqueueEvent(ActionCreateEvent(effectId, Entity::Null, launch, target));
}

void ActorEventSink::EnqueuePersistentEvent(int effectId, Entity persistent, const Target& launch,
                                            const Target& target) {
    EnqueueEvent(ActionCreateEvent(effectId, persistent, launch, target));
}

// Uses the same `ActionCreate` type as the two helpers above. No field says that this is a
// missile, so a receiver has to tell from the effect id or the source entity.
void ActorEventSink::EnqueueLaunchMissileEvent(int effectId, Entity missile, const Target& launch,
                                               const Target& target) {
    EnqueueEvent(ActionCreateEvent(effectId, missile, launch, target));
}

}  // namespace QELM::Engine
