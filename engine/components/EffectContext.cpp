/*
 * Builds the values that say who caused an effect, where it comes from and what it is aimed at.
 * Making a caster writes to the unit, because it draws the next tree id from the unit's tags;
 * sources and targets only read. The named casters differ just in the damage source and response
 * type that they pass to one constructor.
 */
#include "engine/components/EffectContext.h"

#include "engine/components/PoseComponents.h"
#include "engine/components/TagComponents.h"
#include "engine/components/UnitComponent.h"

namespace QELM::Engine {

// A unit target is looked up on each call, so the result follows a moving unit and its Location
// field is ignored.
FVector Target::GetLocation(const EntityManager& entities) const {
    return Type == TargetType::Location ? Location : entities.Get<PositionComponent>(Entity).Value;
}

// Delegates by assigning a temporary from the constructor below, which draws the tree id, so one
// caster uses up one id.
EffectCaster::EffectCaster(Engine::Entity unit, EffectDamageSource source, EntityManager& entities,
                           EffectDamageResponseType responseType) {
    // The tags first: of a unit that has neither, the error names them.
    UnitTagComponent& tags = entities.Get<UnitTagComponent>(unit);
    *this = {unit, source, entities.Get<UnitComponent>(unit), tags, responseType};
}

EffectCaster::EffectCaster(Engine::Entity unit, EffectDamageSource source,
                           const UnitComponent& owner, UnitTagComponent& tags,
                           EffectDamageResponseType responseType)
    : Entity(unit),
      PlayerId(owner.PlayerId),
      TeamId(owner.TeamId),
      Source(source),
      EffectTreeId(tags.NextEffectTreeId()),
      DamageResponseType(responseType) {}

EffectCaster EffectCaster::WeaponCaster(Engine::Entity unit, EntityManager& entities) {
    return {unit, EffectDamageSource::Weapon, entities, EffectDamageResponseType::None};
}

EffectCaster EffectCaster::AbilityCaster(Engine::Entity unit, EntityManager& entities) {
    return {unit, EffectDamageSource::Ability, entities, EffectDamageResponseType::None};
}

EffectCaster EffectCaster::OtherCaster(Engine::Entity unit, EntityManager& entities) {
    return {unit, EffectDamageSource::Other, entities, EffectDamageResponseType::None};
}

// Has the same damage source as OtherCaster; the response type alone tells the two apart.
EffectCaster EffectCaster::DefendCaster(Engine::Entity unit, EntityManager& entities) {
    return {unit, EffectDamageSource::Other, entities, EffectDamageResponseType::Defender};
}

// The copy keeps the player and team recorded in the first caster, even if the unit's have changed
// since. The damage modifier came from the ability behind the old tree, so the new tree starts
// without it.
EffectCaster EffectCaster::ToAttackDamageResponseCaster(EntityManager& entities) const {
    EffectCaster response = *this;
    response.EffectTreeId = entities.Get<UnitTagComponent>(Entity).NextEffectTreeId();
    response.DamageResponseType = EffectDamageResponseType::Attacker;
    response.DamageModifier.Reset();
    return response;
}

EffectSource EffectSource::UnitEffectSource(Engine::Entity unit, const EntityManager& entities) {
    return UnitEffectSource(unit, entities.Get<UnitComponent>(unit));
}

// Type is not set here: the result is a unit source because that is the field's default.
EffectSource EffectSource::UnitEffectSource(Engine::Entity unit, const UnitComponent& owner) {
    return {.Entity = unit, .PlayerId = owner.PlayerId, .TeamId = owner.TeamId};
}

EffectSource EffectSource::LocationEffectSource(const FVector& location,
                                                const FQuaternion& rotation, int playerId,
                                                int teamId) {
    // Filled by position, so this must follow the field order of EffectSource; the two ids are
    // both int and would swap silently.
    return {EffectSourceType::Location, Engine::Entity::Null, playerId, teamId, location, rotation};
}

// Rotation, player and team are dropped, since a target has no place for them.
Target EffectSource::ToTarget() const {
    return Type == EffectSourceType::Unit ? EntityTarget(Entity) : LocationTarget(Location);
}

EffectSource EffectExtensions::ToEffectSource(Entity unit, const EntityManager& entities) {
    return EffectSource::UnitEffectSource(unit, entities);
}

EffectSource EffectExtensions::ToEffectSource(const FVector& location, const FQuaternion& rotation,
                                              int playerId, int teamId) {
    return EffectSource::LocationEffectSource(location, rotation, playerId, teamId);
}

}  // namespace QELM::Engine
