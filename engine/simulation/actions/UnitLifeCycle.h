#pragma once

#include <vector>

#include "engine/components/EffectContext.h"

namespace QELM::Engine {

struct ActionContext;

/// A unit's changes of type and its end. Death only marks a unit; it stays in the world until its
/// AI, or whoever else wants it gone, has it removed.
class UnitLifeCycle {
public:
    explicit UnitLifeCycle(ActionContext& context) : m_context(context) {}

    /// Pays the bounty to the local player, marks the unit dead and applies its death responses.
    /// A unit that is dead or being removed already is left alone.
    ApplyEffectResult ApplyDeath(const EffectCaster& caster, const EffectSource& source,
                                 Entity unit);

    /// The same for a target, which must be a unit.
    ApplyEffectResult ApplyDeath(const EffectCaster& caster, const EffectSource& source,
                                 const Target& target);

    /// A death by another unit's doing; nothing happens when that unit has vanished.
    void ApplyKill(const EffectCaster& caster, Entity killer, const Target& target);

    /// The entity lasts, in the state Removing, until the action system's update ends.
    void ApplyRemove(Entity unit);

    /// Refunds the unit's player and queues the removal. Until that has run the unit is still
    /// there to be sold again, which does nothing.
    void ApplySale(Entity unit, FP refund);

    /// Turns an existing unit into one of another type, which revives it if it was dead. A pool
    /// that is preserved stays as full as it was, in proportion.
    void ApplyMorph(Entity unit, int typeId, bool preserveHealth, bool preserveMana);

private:
    void PayBounty(Entity unit);
    void ApplyDeathResponses(const EffectCaster& caster, const EffectSource& source, Entity unit);
    void UnlinkFromParent(Entity unit);

    ActionContext& m_context;
    std::vector<Entity> m_sold;
};

}  // namespace QELM::Engine
