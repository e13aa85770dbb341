/*
 * Names the kinds of actor and the events that drive them; an event's type decides which other
 * fields of its ActorEvent are filled.
 */
#pragma once

namespace QELM::Engine {

enum class ActorType { Invalid, UnitActor, ModelActor, ActionActor, SiteOperation };

/// Which manager shows an actor.
enum class ActorResourceType { None, GpuAnimation, BeamAnimation, ParticleAnimation, Sound };

enum class SelectionType { Selection, PreSelection };

// Invalid is zero and the type that a new ActorEvent starts with.
enum class ActorEventType {
    Invalid,

    // Raised by the simulation.
    UnitSpawn,
    UnitMorph,
    UnitStand,
    UnitWalk,
    // This and UnitAbilityStart also carry a direction and the seconds that the animation should
    // last.
    UnitWeaponStart,
    UnitWeaponStop,
    UnitWeaponDamagePoint,
    UnitAbilityStart,
    UnitAbilityStop,
    UnitDeath,
    UnitRemove,
    UnitAbilityTargetingOn,
    UnitAbilityTargetingOff,
    UnitChildrenSelectionOn,
    UnitChildrenSelectionOff,
    UnitMoveCommandReceived,
    UnitAttackCommandReceived,
    SelectionOn,
    SelectionOff,
    BehaviorOn,
    BehaviorOff,
    PersistentEffectOn,
    PersistentEffectOff,
    ActionCreate,

    // Raised by the actors themselves.
    ActorCreate,
    ActorDestroy,
    ActorOrphan,
    AnimationFinish,
    OnTimer,
    OnCustomEvent,
};

}  // namespace QELM::Engine
