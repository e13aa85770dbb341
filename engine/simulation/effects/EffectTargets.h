#pragma once

#include <optional>

#include "engine/components/EffectContext.h"
#include "qelm/engine/effect.pb.h"

/// Effect records name what they act on by role: "the target unit", "the source's location".
/// These functions find who or what fills the role in one application.
namespace QELM::Engine {

/// What was found, or a zero value and the reason why nothing was.
template <typename T>
struct Resolved {
    T Value{};
    ApplyEffectResult Result = ApplyEffectResult::Success;

    explicit operator bool() const { return Result == ApplyEffectResult::Success; }
};

/// A unit that exists, dead or alive. A role that holds the null entity fails with its Invalid
/// result, one whose unit is gone with EffectFailure.
Resolved<Entity> GetEffectUnit(const EntityManager& entities, Proto::EffectUnitTarget::Type which,
                               const EffectCaster& caster, const EffectSource& source,
                               const Target& target);

/// The same; the choices that name only a location fail with InvalidUnit.
Resolved<Entity> GetEffectUnit(const EntityManager& entities, Proto::EffectTarget::Type which,
                               const EffectCaster& caster, const EffectSource& source,
                               const Target& target);

/// A location, or where a unit stands. Throws for a number that is no choice.
Resolved<FVector> GetEffectPosition(const EntityManager& entities, Proto::EffectTarget::Type which,
                                    const EffectCaster& caster, const EffectSource& source,
                                    const Target& target);

/// The way along the ground from one choice's position to another's, not normalized. Nothing when
/// either has no position, or the two all but coincide.
std::optional<FVector> GetEffectDirection(const EntityManager& entities,
                                          Proto::EffectTarget::Type from,
                                          Proto::EffectTarget::Type to, const EffectCaster& caster,
                                          const EffectSource& source, const Target& target);

/// The owner that the caster or the source recorded, which outlasts its unit. A target records
/// none: that gives false and leaves the outputs alone.
bool GetPlayerAndTeamId(Proto::EffectUnitTarget::Type location, const EffectCaster& caster,
                        const EffectSource& source, const Target& target, int& playerId,
                        int& teamId);

/// Shifts `location` by the offset, which faces from the source or the caster to the target. The
/// units must exist. A null offset shifts nothing.
FVector AdjustImpactLocation(const EntityManager& entities,
                             const Proto::EffectLaunchMissile::ImpactLocationOffset* offset,
                             const EffectCaster& caster, Entity source, const Target& target,
                             const FVector& location);

}  // namespace QELM::Engine
