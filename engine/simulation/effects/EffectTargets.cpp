/*
 * Resolves the roles that effect data can name, caster, source and target, into units, positions,
 * directions and owners. Each role is first brought into a common form, a Role, from which UnitOf
 * and PositionOf give either a value or the reason for its absence. Lookups read the entity
 * manager at the time of the call, so a unit that has gone is reported as a failure and not as a
 * stale position. Missing units are ordinary results, while enum values that some functions cannot
 * handle throw.
 */
#include "engine/simulation/effects/EffectTargets.h"

#include "engine/components/PoseComponents.h"

namespace QELM::Engine {
namespace {

using Place = Proto::EffectTarget;
using WhichUnit = Proto::EffectUnitTarget;

/// The caster, the source or the target, in one form.
struct Role {
    Entity Unit;
    /// Null when the role is a unit's. A location may still name the unit that stood there.
    const FVector* Location;
    /// The result when it names no entity at all.
    ApplyEffectResult Invalid;

    // Separates two cases: a role that names no entity gives its own Invalid result, while one
    // whose entity cannot be used gives EffectFailure.
    ApplyEffectResult Failure() const {
        return Unit.IsNull() ? Invalid : ApplyEffectResult::EffectFailure;
    }
};

// A caster has no location form, so its position can come only from a living entity.
Role RoleOf(const EffectCaster& caster) {
    return {caster.Entity, nullptr, ApplyEffectResult::InvalidCaster};
}

// Location points into the argument, so a Role must not outlive the source or target it was made
// from.
Role RoleOf(const EffectSource& source) {
    return {source.Entity, source.Type == EffectSourceType::Location ? &source.Location : nullptr,
            ApplyEffectResult::InvalidSource};
}

Role RoleOf(const Target& target) {
    return {target.Entity, target.Type == TargetType::Location ? &target.Location : nullptr,
            ApplyEffectResult::InvalidTarget};
}

// A location is refused even if it names a unit that still exists: the effect was aimed at the
// place, not at the unit. The result is then EffectFailure, or the role's Invalid result if no
// unit is named.
Resolved<Entity> UnitOf(const EntityManager& entities, const Role& role) {
    if (role.Location == nullptr && entities.Exists(role.Unit)) {
        return {role.Unit};
    }
    return {.Result = role.Failure()};
}

Resolved<FVector> PositionOf(const EntityManager& entities, const Role& role) {
    // A stored location wins over the entity, so the unit that once stood there may have moved or
    // gone without changing the answer.
    if (role.Location != nullptr) {
        return {*role.Location};
    }
    if (const auto* position = entities.TryGet<PositionComponent>(role.Unit)) {
        return {position->Value};
    }
    return {.Result = role.Failure()};
}

}  // namespace

Resolved<Entity> GetEffectUnit(const EntityManager& entities, WhichUnit::Type which,
                               const EffectCaster& caster, const EffectSource& source,
                               const Target& target) {
    switch (which) {
        case WhichUnit::TARGET_UNIT: return UnitOf(entities, RoleOf(target));
        case WhichUnit::SOURCE_UNIT: return UnitOf(entities, RoleOf(source));
        case WhichUnit::CASTER_UNIT: return UnitOf(entities, RoleOf(caster));
        default: return {.Result = ApplyEffectResult::InvalidUnit};
    }
}

Resolved<Entity> GetEffectUnit(const EntityManager& entities, Place::Type which,
                               const EffectCaster& caster, const EffectSource& source,
                               const Target& target) {
    // The choices that allow a location are read here as asking for the unit. Those that name just
    // a location fall to the default and give InvalidUnit.
    switch (which) {
        case Place::TARGET_UNIT:
        case Place::TARGET_UNIT_OR_LOCATION: return UnitOf(entities, RoleOf(target));
        case Place::SOURCE_UNIT:
        case Place::SOURCE_UNIT_OR_LOCATION: return UnitOf(entities, RoleOf(source));
        case Place::CASTER_UNIT:
        case Place::CASTER_UNIT_OR_LOCATION: return UnitOf(entities, RoleOf(caster));
        default: return {.Result = ApplyEffectResult::InvalidUnit};
    }
}

Resolved<FVector> GetEffectPosition(const EntityManager& entities, Place::Type which,
                                    const EffectCaster& caster, const EffectSource& source,
                                    const Target& target) {
    switch (which) {
        case Place::NONE: return {.Result = ApplyEffectResult::InvalidLocation};
        case Place::TARGET_UNIT:
            // TARGET_UNIT insists on a unit, so a location target is refused before the shared
            // lookup. SOURCE_UNIT has no such test and accepts a location source. The reverse is
            // allowed as well: TARGET_LOCATION with a unit target gives the unit's position.
            if (target.Type == TargetType::Location) {
                return {.Result = ApplyEffectResult::InvalidTarget};
            }
            [[fallthrough]];
        case Place::TARGET_LOCATION:
        case Place::TARGET_UNIT_OR_LOCATION: return PositionOf(entities, RoleOf(target));
        case Place::SOURCE_UNIT:
        case Place::SOURCE_LOCATION:
        case Place::SOURCE_UNIT_OR_LOCATION: return PositionOf(entities, RoleOf(source));
        case Place::CASTER_UNIT:
        case Place::CASTER_LOCATION:
        case Place::CASTER_UNIT_OR_LOCATION: return PositionOf(entities, RoleOf(caster));
        // NONE is handled above as an ordinary result, so what arrives here is a value that this
        // switch does not know.
        default:
            throw Platform::ArgumentOutOfRangeError(
                fmt::format("Unhandled target type {}", static_cast<int>(which)));
    }
}

// Gives the difference on the ground plane, not normalised. From (1, 5, 1) to (4, 9, 5) it is (3,
// 0, 4), with a squared length of 25. Two points that differ in height alone have no direction.
std::optional<FVector> GetEffectDirection(const EntityManager& entities, Place::Type from,
                                          Place::Type to, const EffectCaster& caster,
                                          const EffectSource& source, const Target& target) {
    const auto start = GetEffectPosition(entities, from, caster, source, target);
    const auto end = GetEffectPosition(entities, to, caster, source, target);
    const FVector direction = (end.Value - start.Value).x0z();
    // The difference is taken before the results are checked, so it means something only if both
    // ends were found.
    if (start && end && direction.sqrMagnitude() > FP::Epsilon) {
        return direction;
    }
    return std::nullopt;
}

// Reads the ids kept in the source or caster without looking up an entity, so it also answers for
// units that have gone. When it returns false, playerId and teamId are left untouched and the
// caller must not rely on them.
bool GetPlayerAndTeamId(WhichUnit::Type location, const EffectCaster& caster,
                        const EffectSource& source, const Target& /*target*/, int& playerId,
                        int& teamId) {
    switch (location) {
        case WhichUnit::SOURCE_UNIT:
            playerId = source.PlayerId;
            teamId = source.TeamId;
            return true;
        case WhichUnit::CASTER_UNIT:
            playerId = caster.PlayerId;
            teamId = caster.TeamId;
            return true;
        case WhichUnit::NONE:
        case WhichUnit::TARGET_UNIT: return false;
        default:
            throw Platform::ArgumentOutOfRangeError(
                fmt::format("location: {} is no choice of a unit.", static_cast<int>(location)));
    }
}

// Shifts an impact point by an offset measured in the frame that looks from the source or caster
// towards the target. With that line along +z and an offset of right 1, up 0 and forward 2, the
// point (5, 0, 5) becomes (6, 0, 7).
FVector AdjustImpactLocation(const EntityManager& entities,
                             const Proto::EffectLaunchMissile::ImpactLocationOffset* offset,
                             const EffectCaster& caster, Entity source, const Target& target,
                             const FVector& location) {
    using Offset = Proto::EffectLaunchMissile::ImpactLocationOffset;
    if (offset == nullptr) {
        return location;
    }
    // Ensures that the choice below is between known directions; otherwise an unknown value would
    // be taken for the caster's.
    if (!Offset::DirectionType_IsValid(offset->direction())) {
        throw Platform::ArgumentOutOfRangeError(
            fmt::format("Unhandled LaunchMissileEffect.ImpactLocationOffset direction {}",
                        static_cast<int>(offset->direction())));
    }
    const Entity start = offset->direction() == Offset::SOURCE_TO_TARGET ? source : caster.Entity;
    // Height is dropped, so the frame stays level and the up part of the offset is vertical even
    // when the target stands higher or lower.
    const FVector direction =
        (target.GetLocation(entities) - entities.Get<PositionComponent>(start).Value).x0z();
    // With the start practically on the target there is no line to build a frame from, so the
    // point stays where it is.
    if (direction.sqrMagnitude() < FP::Epsilon) {
        return location;
    }
    return location + FQuaternion::LookRotation(direction) *
                          FVector(offset->right(), offset->up(), offset->forward());
}

}  // namespace QELM::Engine
