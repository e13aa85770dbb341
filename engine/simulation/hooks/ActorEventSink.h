#pragma once

#include "engine/components/ActorEvent.h"
#include "platform/ecs/World.h"

namespace QELM::Engine {

/// How the simulation tells the actors what happened. The system that runs the actors derives from
/// this. No operation fails or looks at the world.
class ActorEventSink {
public:
    /// The world's sink; without one, a sink that drops everything.
    static ActorEventSink& Of(const Platform::Ecs::World& world);

    void EnqueueUnitSpawnEvent(Entity source, const UnitComponent& unit);
    void EnqueueUnitMorphEvent(Entity source, const UnitComponent& unit);
    void EnqueueUnitStandEvent(Entity source, const UnitComponent& unit);
    void EnqueueUnitWalkEvent(Entity source, const UnitComponent& unit, FP walkSpeed);
    void EnqueueUnitDeathEvent(Entity source, const UnitComponent& unit);
    void EnqueueUnitRemoveEvent(Entity source, const UnitComponent& unit);

    // A duration is the seconds that the animation should last.
    void EnqueueUnitWeaponStartEvent(Entity source, int weaponId, const UnitComponent& unit,
                                     const FVector& direction, FP duration);
    void EnqueueUnitWeaponStopEvent(Entity source, int weaponId, const UnitComponent& unit);
    void EnqueueUnitWeaponDamagePointEvent(Entity source, int weaponId, const UnitComponent& unit);
    void EnqueueUnitAbilityStartEvent(Entity source, int abilityId, const UnitComponent& unit,
                                      const FVector& direction, FP duration);
    void EnqueueUnitAbilityStopEvent(Entity source, int abilityId, const UnitComponent& unit);

    // What the local player does.
    void EnqueueUnitAbilityTargetingOnEvent(Entity source, int abilityId);
    void EnqueueUnitAbilityTargetingOffEvent(Entity source, int abilityId);
    void EnqueueUnitChildrenSelectionOnEvent(Entity source, int childTypeId);
    void EnqueueUnitChildrenSelectionOffEvent(Entity source, int childTypeId);
    void EnqueueUnitMoveCommandReceived(Entity source, const UnitComponent& unit);
    void EnqueueUnitAttackCommandReceived(Entity source, const UnitComponent& unit);
    void EnqueueSelectEvent(Entity source, const UnitComponent& unit, SelectionType selectionType);
    void EnqueueDeselectEvent(Entity source, const UnitComponent& unit,
                              SelectionType selectionType);

    // Behaviours and effects. The last three all raise `ActionCreate`.
    void EnqueuePassiveBehaviorOnEvent(int behaviorId, Entity source, const UnitComponent& unit);
    void EnqueuePassiveBehaviorOffEvent(int behaviorId, Entity source, const UnitComponent& unit);
    void EnqueuePersistentEffectOnEvent(int effectId, Entity effect);
    void EnqueuePersistentEffectOffEvent(int effectId, Entity effect);
    void EnqueueActionEvent(int effectId, const Target& launch, const Target& target);
    void EnqueuePersistentEvent(int effectId, Entity persistent, const Target& launch,
                                const Target& target);
    void EnqueueLaunchMissileEvent(int effectId, Entity missile, const Target& launch,
                                   const Target& target);

protected:
    ~ActorEventSink() = default;

    /// Gets every event, in the order raised.
    virtual void EnqueueEvent(const ActorEvent& event) = 0;
};

}  // namespace QELM::Engine
