#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/components/PoseComponents.h"
#include "engine/components/UnitComponent.h"
#include "engine/simulation/SystemBases.h"
#include "engine/simulation/actions/Action.h"
#include "engine/simulation/core/FrameBudget.h"

namespace QELM::Engine {

class ScriptHooks;
struct ActionContext;

/// The one queue through which input, waves, timers, weapons, the HUD and the trigger script change
/// the battle. Each update runs the actions oldest first, those queued meanwhile included; while
/// the world has no unit they wait. An action whose unit has vanished by then does nothing.
///
/// The work itself is done by the collaborators in ActionContext.
class ActionSystem final : public ComponentSystemWithInitializer {
public:
    ActionSystem();
    ~ActionSystem() override;

    /// Attaches the trigger script, or detaches it when null, and queues its initialisation.
    void SetScriptingSystem(ScriptHooks* scriptingSystem);

    /// Every entity of the unit archetype.
    const EntityQuery& GetUnitComponentGroup() const { return m_unitComponentGroup; }

    void EnqueueAction(const Action& action);

    // Units. These spawns create the entity at once; it is all zeros but for its owner, type,
    // position and rotation until the queue reaches its initialisation. A ground point is lifted
    // to the type's movement height. Past the budget they make nothing and give the null entity.
    Entity EnqueueSpawnUnitAction(const UnitComponent& unit, FVector2 position);
    Entity EnqueueSpawnUnitAction(const UnitComponent& unit, const FVector& position,
                                  const FQuaternion& rotation);
    Entity EnqueueSpawnChildUnitAction(Entity parent, const UnitComponent& unit, FVector2 position);
    void EnqueueInitUnitAction(Entity unit);
    void EnqueueInitChildUnitAction(Entity unit, Entity parent);
    void EnqueueRemoveUnitAction(Entity source, Entity target);
    void EnqueueKillAction(Entity source, Entity target);
    void EnqueueSelectUnitAction(Entity target);
    void EnqueueDeselectUnitAction(Entity target);
    void EnqueueSetSelectableEvent(Entity unit, bool selectable);
    void EnqueueSetBehavior(Entity unit, BehaviorType type);
    void EnqueueSetUnitBounty(Entity unit, FP bounty);
    void EnqueueSetUnitPosition(Entity unit, const FVector& position);
    void EnqueueSetUnitRotation(Entity unit, const FQuaternion& rotation);
    void EnqueueAddHealth(Entity unit, FP amount);
    void EnqueueSetHealth(Entity unit, FP amount);
    void EnqueueAddMana(Entity unit, FP amount);
    void EnqueueSetMana(Entity unit, FP amount);

    // Orders. A "command" is one that the player gave.
    void EnqueueSetUnitWaypointsAction(Entity unit, int waypointsId, FP dispersal);
    void EnqueueMoveToLocationAction(Entity unit, const FVector& location);
    void EnqueueCommandMoveToLocationAction(Entity unit, const FVector& location);
    void EnqueueMoveAttackToLocationAction(Entity unit, const FVector& location);
    void EnqueueCommandMoveToUnitAction(Entity unit, Entity target);

    // Effects. A source unit that no longer exists drops the request. Effect id 0 is logged; the
    // first two forms queue it all the same.
    void EnqueueEffect(int effectId, const EffectCaster& caster, Entity source,
                       const Target& target);
    void EnqueueEffect(int effectId, const EffectCaster& caster, Entity source, Entity target);
    void EnqueueEffect(int effectId, const EffectCaster& caster, Entity source,
                       const FVector& location);
    void EnqueueEffect(int effectId, const EffectCaster& caster, const EffectSource& source,
                       const Target& target);
    void EnqueueEffect(int effectId, const EffectCaster& caster, const EffectSource& source,
                       const FVector& location);
    void EnqueueEnumerateUnitListEffect(int effectId, const EffectCaster& caster,
                                        const EffectSource& source, const Target& target,
                                        int stepCount);

    // Abilities. `player` is 0 unless the local player gave the order.
    void EnqueueStartAbility(int abilityId, Entity source, Entity target, int player);
    void EnqueueStartAbility(int abilityId, Entity source, const FVector& position, int player);
    void EnqueueExecuteAbility(int abilityId, Entity source, const Target& target);
    void EnqueueActivateAbilityEvent(Entity unit, int abilityId);
    void EnqueueDeactivateAbilityEvent(Entity unit, int abilityId);

    // Passive behaviours.
    void EnqueueApplyPassiveBehaviorAction(int behaviorId, Entity target);
    void EnqueueRemovePassiveBehaviorAction(int behaviorId, Entity target);
    void EnqueueExpirePassiveBehaviorAction(int behaviorId, Entity target);
    void EnqueueEnablePassiveBehaviorAction(int behaviorId, Entity target);
    void EnqueueDisablePassiveBehaviorAction(int behaviorId, Entity target);

    // The battle as a whole.
    void EnqueueAddGold(int playerId, FP amount);
    void EnqueueSetGold(int playerId, FP amount);
    void EnqueueStartWaves();
    void EnqueueWaveStatusChange(int waveId, SpawnStatus status);
    void EnqueueRestoreShip(FP timeRemaining);
    void EnqueueTimeUpRunTrigger(Entity timer);

    /// Creates a unit entity and queues nothing: the caller initialises it. Once the budget is
    /// spent it makes none and gives the null entity, so that a loop of spawns ends with the
    /// battle.
    Entity SpawnUnit(const UnitComponent& unit, const PositionComponent& position,
                     const RotationComponent& rotation = RotationComponent(FQuaternion::identity));

    /// Fills a unit's components from its type at once; `reInit` is for a unit that has morphed.
    void InitializeUnit(Entity unit, bool reInit);

    /// Applies an effect, and all that it nests, at once. That can create units and change any
    /// unit's buffers, so hold no reference into one across the call.
    void ApplyEffect(int effectId, const EffectCaster& caster, const EffectSource& source,
                     const Target& target);

    /// The first unit whose type has exactly this name; false and the null entity without one.
    bool FindUnitByName(std::string_view name, Entity& entity) const;

    /// The same for the unit nearest to the ground point (x, y); the earlier one wins a tie.
    bool FindUnitAtPositionByName(std::string_view name, float x, float y, Entity& entity) const;

    /// Both are false for a unit that does not exist.
    bool IsUnitSelected(Entity unit) const;
    bool IsUnitMoving(Entity unit) const;

    /// A timer that calls the script every `period` seconds: `lifeCount` times, or for ever. None
    /// past the budget: the null entity.
    Entity CreateTriggerTimer(FP period, bool indefinite, int lifeCount);

    void SetTimeScale(float scale);
    void ClearTimeScale();

    /// The collaborators; there once the systems have fetched each other.
    ActionContext& Context() const { return *m_context; }

    /// What the content may set going in one frame of the world. Once it is spent the world stops:
    /// the queue is dropped, no later system runs and no unit is made.
    FrameBudget& Budget() { return m_budget; }

private:
    void OnCreate() override;
    void InitializeCrossReferences() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void ExecuteAction(const Action& action);
    void InitializeTriggerScript();

    /// Entries before `m_nextAction` have run. The storage is kept from frame to frame.
    std::vector<Action> m_actions;
    size_t m_nextAction = 0;

    EntityArchetype m_unitArchetype;
    EntityQuery m_unitComponentGroup;
    /// Every unit whatever else it has: missiles shed some of a unit's components.
    EntityQuery m_everyUnit;
    std::unique_ptr<ActionContext> m_context;
    FrameBudget m_budget;
};

}  // namespace QELM::Engine
