#pragma once

#include "engine/components/BehaviorModifier.h"

namespace QELM::Engine {

struct UnitComponent;
struct UnitTagComponent;

// The three values that travel with every effect. An operation that takes a unit and the entity
// manager throws when the unit does not exist.

enum class EffectDamageSource { None, Weapon, Ability, Other };
enum class EffectDamageResponseType { None, Attacker, Defender };
enum class EffectSourceType { Unit, Location };
enum class TargetType { Unit, Location };

enum class ApplyEffectResult {
    Success,
    /// The chosen entity is gone, or a search or look-up found nothing.
    EffectFailure,
    InvalidUnit,
    InvalidLocation,
    InvalidCaster,
    InvalidSource,
    InvalidTarget,
    InvalidParameter,
};

/// What an effect or a command is aimed at.
struct Target {
    TargetType Type = TargetType::Unit;
    Engine::Entity Entity;
    FVector Location;

    /// The location, or where the unit is now.
    FVector GetLocation(const EntityManager& entities) const;
};

inline Target EntityTarget(Entity entity) {
    return {.Type = TargetType::Unit, .Entity = entity};
}

inline Target LocationTarget(const FVector& location) {
    return {.Type = TargetType::Location, .Location = location};
}

/// Who caused a tree of effects. Making one uses up one of the unit's effect-tree ids.
struct EffectCaster {
    Engine::Entity Entity;
    /// As they were when the caster was made.
    int PlayerId = 0;
    int TeamId = 0;
    EffectDamageSource Source = EffectDamageSource::None;
    /// Scopes the tags that the tree applies and asks for.
    int EffectTreeId = 0;
    /// Keeps a damage response from setting itself off again.
    EffectDamageResponseType DamageResponseType = EffectDamageResponseType::None;
    /// From the upgrades of the ability that started the tree.
    BlittableNullable<BehaviorModifier> DamageModifier;

    EffectCaster() = default;
    EffectCaster(Engine::Entity unit, EffectDamageSource source, EntityManager& entities,
                 EffectDamageResponseType responseType);
    /// The same, from the unit's own records.
    EffectCaster(Engine::Entity unit, EffectDamageSource source, const UnitComponent& owner,
                 UnitTagComponent& tags, EffectDamageResponseType responseType);

    static EffectCaster WeaponCaster(Engine::Entity unit, EntityManager& entities);
    static EffectCaster AbilityCaster(Engine::Entity unit, EntityManager& entities);
    static EffectCaster OtherCaster(Engine::Entity unit, EntityManager& entities);
    static EffectCaster DefendCaster(Engine::Entity unit, EntityManager& entities);

    /// The same cause, starting a new tree for the attacker's damage responses.
    EffectCaster ToAttackDamageResponseCaster(EntityManager& entities) const;
};

/// Where an effect comes from.
struct EffectSource {
    EffectSourceType Type = EffectSourceType::Unit;
    Engine::Entity Entity;
    int PlayerId = 0;
    int TeamId = 0;
    /// Both all zeros for a unit source.
    FVector Location;
    FQuaternion Rotation;

    static EffectSource UnitEffectSource(Engine::Entity unit, const EntityManager& entities);
    static EffectSource UnitEffectSource(Engine::Entity unit, const UnitComponent& owner);
    static EffectSource LocationEffectSource(const FVector& location, const FQuaternion& rotation,
                                             int playerId, int teamId);

    Target ToTarget() const;
};

namespace EffectExtensions {

EffectSource ToEffectSource(Entity unit, const EntityManager& entities);
EffectSource ToEffectSource(const FVector& location, const FQuaternion& rotation, int playerId,
                            int teamId);

}  // namespace EffectExtensions

}  // namespace QELM::Engine
