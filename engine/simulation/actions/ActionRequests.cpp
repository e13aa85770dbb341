// The ActionSystem's operations that put a request on the queue.

#include "engine/simulation/actions/ActionContext.h"
#include "engine/simulation/actions/ActionSystem.h"

namespace QELM::Engine {
namespace {

// Logs a zero id and returns false, which lets the callers drop the request before an Action is
// built.
bool CheckEffectId(int effectId) {
    if (effectId == 0) {
        Log::Error("Invalid effect.");
    }
    return effectId != 0;
}

// Designated initialisers must follow the order in which Action declares its fields. Those left
// out take their defaults, which is why each request below names only what its type needs.
Action EffectAction(int effectId, const EffectCaster& caster, const EffectSource& source,
                    const Target& target) {
    return {.Type = ActionType::ApplyEffect,
            .Caster = caster,
            .EffectSource = source,
            .Target = target,
            .EffectId = effectId};
}

}  // namespace

// The single way onto the queue for the requests in this file. A request that the budget turns
// down is dropped, not put off, and the caller is not told. The check above it only reports a zero
// effect id; the overloads that call CheckEffectId have stopped such an id before it gets here.
void ActionSystem::EnqueueAction(const Action& action) {
    if (action.Type == ActionType::ApplyEffect && action.EffectId == 0) {
        Log::Error("Invalid action enqueued.");
    }
    if (m_budget.Spend(FrameBudget::Kind::Actions)) {
        m_actions.push_back(action);
    }
}

// A source without a UnitComponent makes this do nothing, without a log entry. The EffectSource is
// formed now, while the source is known to be a unit, and not when the action runs.
void ActionSystem::EnqueueEffect(int effectId, const EffectCaster& caster, Entity source,
                                 const Target& target) {
    if (Entities().Has<UnitComponent>(source)) {
        EnqueueAction(EffectAction(effectId, caster,
                                   EffectExtensions::ToEffectSource(source, Entities()), target));
    }
}

void ActionSystem::EnqueueEffect(int effectId, const EffectCaster& caster, Entity source,
                                 Entity target) {
    EnqueueEffect(effectId, caster, source, EntityTarget(target));
}

// The id is checked before the call is passed on, so a zero id is logged even when the source
// turns out not to be a unit.
void ActionSystem::EnqueueEffect(int effectId, const EffectCaster& caster, Entity source,
                                 const FVector& location) {
    if (CheckEffectId(effectId)) {
        EnqueueEffect(effectId, caster, source, LocationTarget(location));
    }
}

// The caller brings a finished EffectSource, so no entity has to be a unit at this point.
void ActionSystem::EnqueueEffect(int effectId, const EffectCaster& caster,
                                 const EffectSource& source, const Target& target) {
    if (CheckEffectId(effectId)) {
        EnqueueAction(EffectAction(effectId, caster, source, target));
    }
}

void ActionSystem::EnqueueEffect(int effectId, const EffectCaster& caster,
                                 const EffectSource& source, const FVector& location) {
    EnqueueEffect(effectId, caster, source, LocationTarget(location));
}

// The type is changed after EffectAction has filled in the rest. EnqueueAction looks for a zero id
// only in ApplyEffect, so the check here is the one that catches it for this type.
void ActionSystem::EnqueueEnumerateUnitListEffect(int effectId, const EffectCaster& caster,
                                                  const EffectSource& source, const Target& target,
                                                  int stepCount) {
    if (CheckEffectId(effectId)) {
        Action action = EffectAction(effectId, caster, source, target);
        action.Type = ActionType::ApplyEffectWithParameter;
        action.StepCount = stepCount;
        EnqueueAction(action);
    }
}

// The flat position becomes a point in space: its y turns into z, and the height comes from the
// movement data of the unit's type. For a height of 1, (3, 5) becomes (3, 1, 5).
Entity ActionSystem::EnqueueSpawnUnitAction(const UnitComponent& unit, FVector2 position) {
    const UnitTypeData& types = m_context->Data().UnitTypeData;
    const FP height = types.GetUnitComponentData<MovementComponent>(unit.TypeId()).Height;
    return EnqueueSpawnUnitAction(unit, {position.x, height, position.y}, FQuaternion::identity);
}

// The entity is created at once, so the caller can use the returned handle in further requests,
// but its initialisation waits in the queue. Until that has run, the unit is only partly set up.
Entity ActionSystem::EnqueueSpawnUnitAction(const UnitComponent& unit, const FVector& position,
                                            const FQuaternion& rotation) {
    const Entity entity = SpawnUnit(unit, {position}, RotationComponent(rotation));
    EnqueueInitUnitAction(entity);
    return entity;
}

// The order of the two calls matters: InitializeUnit enters the queue ahead of InitChildren, so
// the unit's own setup stands before the link to its parent.
Entity ActionSystem::EnqueueSpawnChildUnitAction(Entity parent, const UnitComponent& unit,
                                                 FVector2 position) {
    const Entity entity = EnqueueSpawnUnitAction(unit, position);
    EnqueueInitChildUnitAction(entity, parent);
    return entity;
}

void ActionSystem::EnqueueInitUnitAction(Entity unit) {
    EnqueueAction({.Type = ActionType::InitializeUnit, .Entity = unit});
}

// Entity is the child and ParentEntity the parent; swapping them would still compile.
void ActionSystem::EnqueueInitChildUnitAction(Entity unit, Entity parent) {
    EnqueueAction({.Type = ActionType::InitChildren, .Entity = unit, .ParentEntity = parent});
}

// Target is the unit to remove and Entity the one that causes it, the same layout as for a kill.
void ActionSystem::EnqueueRemoveUnitAction(Entity source, Entity target) {
    EnqueueAction(
        {.Type = ActionType::RemoveUnit, .Target = EntityTarget(target), .Entity = source});
}

void ActionSystem::EnqueueKillAction(Entity source, Entity target) {
    EnqueueAction({.Type = ActionType::KillUnit, .Target = EntityTarget(target), .Entity = source});
}

// Selecting and deselecting name their unit in Target and leave Entity empty, while SetSelectable
// below uses Entity. Whoever handles these types must read the matching field.
void ActionSystem::EnqueueSelectUnitAction(Entity target) {
    EnqueueAction({.Type = ActionType::SelectUnit, .Target = EntityTarget(target)});
}

void ActionSystem::EnqueueDeselectUnitAction(Entity target) {
    EnqueueAction({.Type = ActionType::DeselectUnit, .Target = EntityTarget(target)});
}

void ActionSystem::EnqueueSetSelectableEvent(Entity unit, bool selectable) {
    EnqueueAction({.Type = ActionType::SetSelectable, .Entity = unit, .Selectable = selectable});
}

void ActionSystem::EnqueueSetBehavior(Entity unit, BehaviorType type) {
    EnqueueAction({.Type = ActionType::SetBehavior, .Entity = unit, .BehaviorType = type});
}

// Travels in Bounty and not in Amount, which the health, mana and gold requests use.
void ActionSystem::EnqueueSetUnitBounty(Entity unit, FP bounty) {
    EnqueueAction({.Type = ActionType::SetUnitBounty, .Entity = unit, .Bounty = bounty});
}

void ActionSystem::EnqueueSetUnitPosition(Entity unit, const FVector& position) {
    EnqueueAction({.Type = ActionType::SetUnitPosition, .Entity = unit, .Position = position});
}

void ActionSystem::EnqueueSetUnitRotation(Entity unit, const FQuaternion& rotation) {
    EnqueueAction({.Type = ActionType::SetUnitRotation, .Entity = unit, .Rotation = rotation});
}

// The amount is passed on as given. Neither its sign nor the unit's limits are looked at here, and
// the same goes for the three requests that follow.
void ActionSystem::EnqueueAddHealth(Entity unit, FP amount) {
    EnqueueAction({.Type = ActionType::AddHealth, .Entity = unit, .Amount = amount});
}

void ActionSystem::EnqueueSetHealth(Entity unit, FP amount) {
    EnqueueAction({.Type = ActionType::SetHealth, .Entity = unit, .Amount = amount});
}

void ActionSystem::EnqueueAddMana(Entity unit, FP amount) {
    EnqueueAction({.Type = ActionType::AddMana, .Entity = unit, .Amount = amount});
}

void ActionSystem::EnqueueSetMana(Entity unit, FP amount) {
    EnqueueAction({.Type = ActionType::SetMana, .Entity = unit, .Amount = amount});
}

// The waypoints id is not looked up here, so an unknown one is still queued.
void ActionSystem::EnqueueSetUnitWaypointsAction(Entity unit, int waypointsId, FP dispersal) {
    EnqueueAction({.Type = ActionType::SetWaypoints,
                   .Entity = unit,
                   .WaypointsId = waypointsId,
                   .WaypointsDispersal = dispersal});
}

// This request and the next two carry the same fields, a location and the moving unit. Only the
// type tells them apart, so it alone decides how the unit behaves on the way.
void ActionSystem::EnqueueMoveToLocationAction(Entity unit, const FVector& location) {
    EnqueueAction(
        {.Type = ActionType::MoveToLocation, .Target = LocationTarget(location), .Entity = unit});
}

void ActionSystem::EnqueueCommandMoveToLocationAction(Entity unit, const FVector& location) {
    EnqueueAction({.Type = ActionType::MoveToLocationCommand,
                   .Target = LocationTarget(location),
                   .Entity = unit});
}

void ActionSystem::EnqueueMoveAttackToLocationAction(Entity unit, const FVector& location) {
    EnqueueAction({.Type = ActionType::MoveAttackCommand,
                   .Target = LocationTarget(location),
                   .Entity = unit});
}

// Entity is the unit that moves and Target the one it goes to. The target is kept as an entity,
// not as the place where it stands now.
void ActionSystem::EnqueueCommandMoveToUnitAction(Entity unit, Entity target) {
    EnqueueAction(
        {.Type = ActionType::MoveToUnitCommand, .Target = EntityTarget(target), .Entity = unit});
}

// Nothing about the cast is tested here. Life, range and filter are judged in
// AbilityActions::ApplyStartAbility, by the state of the battle at that time. The overload for a
// position differs only in its target.
void ActionSystem::EnqueueStartAbility(int abilityId, Entity source, Entity target, int player) {
    EnqueueAction({.Type = ActionType::StartAbility,
                   .Target = EntityTarget(target),
                   .Entity = source,
                   .AbilityId = abilityId,
                   .Player = player});
}

void ActionSystem::EnqueueStartAbility(int abilityId, Entity source, const FVector& position,
                                       int player) {
    EnqueueAction({.Type = ActionType::StartAbility,
                   .Target = LocationTarget(position),
                   .Entity = source,
                   .AbilityId = abilityId,
                   .Player = player});
}

// Carries no player, since ApplyExecuteAbility takes none.
void ActionSystem::EnqueueExecuteAbility(int abilityId, Entity source, const Target& target) {
    EnqueueAction({.Type = ActionType::ExecuteAbility,
                   .Target = target,
                   .Entity = source,
                   .AbilityId = abilityId});
}

// Changes no ability slot: AbilityActions passes this request and its counterpart below on to the
// script.
void ActionSystem::EnqueueActivateAbilityEvent(Entity unit, int abilityId) {
    EnqueueAction({.Type = ActionType::ActivateAbility, .Entity = unit, .AbilityId = abilityId});
}

void ActionSystem::EnqueueDeactivateAbilityEvent(Entity unit, int abilityId) {
    EnqueueAction({.Type = ActionType::DeactivateAbility, .Entity = unit, .AbilityId = abilityId});
}

// In the five passive behaviour requests Id holds the behaviour and Target the unit that has it;
// Entity stays empty.
void ActionSystem::EnqueueApplyPassiveBehaviorAction(int behaviorId, Entity target) {
    EnqueueAction({.Type = ActionType::ApplyPassiveBehavior,
                   .Target = EntityTarget(target),
                   .Id = behaviorId});
}

void ActionSystem::EnqueueRemovePassiveBehaviorAction(int behaviorId, Entity target) {
    EnqueueAction({.Type = ActionType::RemovePassiveBehavior,
                   .Target = EntityTarget(target),
                   .Id = behaviorId});
}

// Kept as a type of its own beside RemovePassiveBehavior, so that the end of a behaviour's time
// can be told from its removal, although the fields are the same.
void ActionSystem::EnqueueExpirePassiveBehaviorAction(int behaviorId, Entity target) {
    EnqueueAction({.Type = ActionType::ExpirePassiveBehavior,
                   .Target = EntityTarget(target),
                   .Id = behaviorId});
}

void ActionSystem::EnqueueEnablePassiveBehaviorAction(int behaviorId, Entity target) {
    EnqueueAction({.Type = ActionType::EnablePassiveBehavior,
                   .Target = EntityTarget(target),
                   .Id = behaviorId});
}

void ActionSystem::EnqueueDisablePassiveBehaviorAction(int behaviorId, Entity target) {
    EnqueueAction({.Type = ActionType::DisablePassiveBehavior,
                   .Target = EntityTarget(target),
                   .Id = behaviorId});
}

// Here Id is a player, where the requests above put a behaviour and the wave request below puts a
// wave. It has a meaning only together with Type.
void ActionSystem::EnqueueAddGold(int playerId, FP amount) {
    EnqueueAction({.Type = ActionType::AddGold, .Id = playerId, .Amount = amount});
}

void ActionSystem::EnqueueSetGold(int playerId, FP amount) {
    EnqueueAction({.Type = ActionType::SetGold, .Id = playerId, .Amount = amount});
}

void ActionSystem::EnqueueStartWaves() {
    EnqueueAction({.Type = ActionType::StartWaves});
}

// The status goes into WaveStatus, so a handler needs nothing but this action to know which wave
// changed and to what.
void ActionSystem::EnqueueWaveStatusChange(int waveId, SpawnStatus status) {
    EnqueueAction({.Type = ActionType::WaveStatusChange, .Id = waveId, .WaveStatus = status});
}

void ActionSystem::EnqueueRestoreShip(FP timeRemaining) {
    EnqueueAction({.Type = ActionType::RestoreShip, .TimeRemaining = timeRemaining});
}

// Entity is a timer here and not a unit, so code that handles actions in general must not expect
// unit components on it.
void ActionSystem::EnqueueTimeUpRunTrigger(Entity timer) {
    EnqueueAction({.Type = ActionType::RunTimeTrigger, .Entity = timer});
}

}  // namespace QELM::Engine
