#pragma once

#include "engine/components/EffectContext.h"

namespace QELM::Engine {

struct AbilityInfo;
struct ActionContext;

/// The two ends of a cast: whether it may start, and what happens when it is due. The AbilitySystem
/// steps it through the frames in between.
class AbilityActions {
public:
    explicit AbilityActions(ActionContext& context) : m_context(context) {}

    /// Starts the ability if it is ready, affordable, in range and fit for the target. When
    /// `player` is not 0 the HUD shows how the order went.
    void ApplyStartAbility(int abilityId, Entity source, Target target, int player);

    /// Pays and applies the ability's effect, or cancels the cast when that is no longer possible.
    void ApplyExecuteAbility(int abilityId, Entity source, const Target& target);

    /// Tell the script that the player has begun, or stopped, aiming an ability.
    void OnActivateAbility(Entity unit, int abilityId);
    void OnDeactivateAbility(Entity unit, int abilityId);

private:
    enum class StartOutcome { Started, NotCastable, OutOfRange, FilteredOut, Refused };

    /// The range rule may move a location target.
    StartOutcome TryStart(const AbilityInfo& ability, Entity source, Target& target);
    void Explain(StartOutcome outcome, const AbilityInfo& ability);
    void ShowToPlayer(StartOutcome outcome, const AbilityInfo& ability, const Target& target);

    bool PassesFilter(const AbilityInfo& ability, Entity source, const Target& target) const;
    EffectCaster CasterOf(const AbilityInfo& ability, Entity source) const;

    ActionContext& m_context;
};

}  // namespace QELM::Engine
