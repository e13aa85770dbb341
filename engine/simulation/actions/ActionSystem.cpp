/*
 * Takes queued changes to the battle and hands them, in order, to the collaborators in
 * ActionContext. OnUpdate drains the queue and ExecuteAction picks the collaborator from the
 * action's type. SpawnUnit, InitializeUnit and ApplyEffect do not wait in the queue but act during
 * the call, so their work overtakes whatever is still queued. InitializeCrossReferences builds
 * m_context and has to run before the methods that read it. One FrameBudget covers the units and
 * timers made here as well as the drain, and a drain that it stops drops the actions left over.
 */
#include "engine/simulation/actions/ActionSystem.h"

#include "engine/components/AbilityComponents.h"
#include "engine/components/ActorComponents.h"
#include "engine/components/MoverComponent.h"
#include "engine/components/SelectionComponents.h"
#include "engine/components/TagComponents.h"
#include "engine/components/WeaponComponent.h"
#include "engine/simulation/actions/ActionContext.h"
#include "engine/simulation/core/InputSystem.h"
#include "engine/simulation/core/TimerSystem.h"

namespace QELM::Engine {
namespace {

/// Units (missiles among them) alive at once in a battle: four times the largest crowd, within
/// what a table of the entity store holds.
Platform::Bound UnitsAlive{"unitsAlive", 50'000, "units"};

}  // namespace

// The budget gets a callback rather than the group itself, so GetWorld() is asked only when the
// callback runs and not while this object is still being constructed.
ActionSystem::ActionSystem()
    : ComponentSystemWithInitializer({.After = {"HitSystem"}}),
      m_budget([this] { GetWorld().SimulationGroup().Stop(); }) {}

// Defaulted here and not in the header, where ActionContext is only declared: the unique_ptr needs
// the complete type to delete it.
ActionSystem::~ActionSystem() = default;

// One type list makes both the archetype and the query, so a freshly spawned unit matches
// m_unitComponentGroup until it loses one of these components. A type added to the list therefore
// also narrows what the FindUnit methods can see.
void ActionSystem::OnCreate() {
    const auto& types = Platform::Ecs::TypesOf<
        PositionComponent, RotationComponent, TurningComponent, UnitComponent, UnitStatsComponent,
        UnitHealthComponent, UnitManaComponent, UnitShieldComponent, UnitPropertyModifierComponent,
        SelectableComponent, UnitSelectionComponent, WeaponComponent, AbilityComponent,
        Buffer<PassiveBehaviorBufferElement>, UnitCommandComponent, BehaviorComponent,
        RallyPointComponent, Buffer<AbilityBufferElement>, Buffer<ChildrenEntityBufferElement>,
        Buffer<WeaponBufferElement>, Buffer<UnitTagBufferElement>, UnitTagComponent,
        ChildrenComponent, UnitValueComponent, MoverComponent, MovementComponent,
        WaypointsMoveComponent, Buffer<PathfindingWayPoints>, PathfindingStateComponent,
        Buffer<UnitActorBufferElement>>();
    m_unitArchetype = Entities().CreateArchetype(types);
    m_unitComponentGroup = GetEntityQuery(types);
    // Asks for UnitComponent alone, so units that have shed other components still count towards
    // the limit on units alive.
    m_everyUnit = GetEntityQuery(Platform::Ecs::TypesOf<UnitComponent>());
    m_budget.FollowFrames(GetWorld().SimulationGroup());
}

void ActionSystem::OnDestroy() {
    // How far the level stays from the budget's limits.
    if (Platform::IsDevelopmentBuild()) {
        m_budget.BeginFrame();
        // These names bind by position, not by name, so they must keep the order of the members in
        // what Peaks returns. The log call below lists them in a different order.
        const auto& [units, triggers, actions, effects, instructions, timers, searched] =
            m_budget.Peaks();
        Log::Info(
            "The busiest frame made {} units and {} timers, ran {} triggers, queued {} actions, "
            "applied {} effects, searched {} units and ran {} script instructions.",
            units, timers, triggers, actions, effects, searched, instructions);
    }
}

void ActionSystem::InitializeCrossReferences() {
    m_context = std::make_unique<ActionContext>(*this);
}

// The hooks switch during this call, but Initialize waits its turn behind the actions already
// queued. Detaching puts NoScript in place of null, so that code calling through m_context->Script
// needs no null check.
void ActionSystem::SetScriptingSystem(ScriptHooks* scriptingSystem) {
    m_context->Script = scriptingSystem != nullptr ? scriptingSystem : &m_context->NoScript;
    EnqueueAction({.Type = ActionType::InitializeTriggerScript});
}

void ActionSystem::InitializeTriggerScript() {
    m_context->Script->Initialize();
}

// Walks by index because handlers may append while the loop runs. With A and B queued, if A queues
// C the size is read again as 3, and C runs after B in this same update.
void ActionSystem::OnUpdate() {
    // A handler that throws ends the frame's drain; the next one goes on behind its action.
    while (m_nextAction < m_actions.size() && !m_budget.Stopped()) {
        // A copy, since the handler may queue more and so move the queue.
        const Action action = m_actions[m_nextAction++];
        ExecuteAction(action);
    }
    // The list and the index are reset together: an index left at 3 would skip the first three
    // actions of the next frame. This also discards what a stopped budget left unrun. A throwing
    // handler leaves the method before this point, so the remaining actions and the index survive
    // for the next update.
    m_actions.clear();
    m_nextAction = 0;
}

// Which field names the affected unit depends on the type: removal, selection and the passive
// behaviours read Target.Entity, while health, mana, orders and initialisation read Entity. Code
// that queues an action must fill the field its case reads. Each case returns, so only a type
// without a case gets past the switch.
void ActionSystem::ExecuteAction(const Action& action) {
    UnitInitializer& initializer = m_context->Initializer;
    UnitLifeCycle& lifeCycle = m_context->LifeCycle;
    UnitActions& units = m_context->Units;
    AbilityActions& casts = m_context->Casts;
    PassiveActions& passives = m_context->Passives;
    const Entity unit = action.Entity;
    const Target& target = action.Target;

    switch (action.Type) {
        // A queued initialisation is never a repeated one; a morphed unit goes through the public
        // InitializeUnit, which can pass reInit as true.
        case ActionType::InitializeUnit: return initializer.InitializeUnit(unit, false);
        case ActionType::ApplyEffect:
            return ApplyEffect(action.EffectId, action.Caster, action.EffectSource, target);
        case ActionType::ApplyEffectWithParameter:
            return m_context->Effects.ApplyEffectWithParameter(action);
        case ActionType::StartAbility:
            return casts.ApplyStartAbility(action.AbilityId, unit, target, action.Player);
        case ActionType::ExecuteAbility:
            return casts.ApplyExecuteAbility(action.AbilityId, unit, target);
        case ActionType::RemoveUnit: return lifeCycle.ApplyRemove(target.Entity);
        case ActionType::KillUnit: return lifeCycle.ApplyKill(action.Caster, unit, target);
        case ActionType::SelectUnit: return units.ApplySelect(target.Entity);
        case ActionType::DeselectUnit: return units.ApplyDeselect(target.Entity);
        case ActionType::SetWaypoints:
            return units.ApplySetWaypoints(unit, action.WaypointsId, 0, action.WaypointsDispersal);
        case ActionType::InitializeTriggerScript: return InitializeTriggerScript();
        case ActionType::MoveToLocation: return units.MoveToLocation(unit, target.Location, false);
        // Shares its handler with MoveToLocation; the last argument alone tells an order of the
        // player from one given by the game.
        case ActionType::MoveToLocationCommand:
            return units.MoveToLocation(unit, target.Location, true);
        case ActionType::MoveAttackCommand:
            return units.MoveAttackToLocation(unit, target.Location);
        case ActionType::MoveToUnitCommand: return units.MoveToUnit(unit, target.Entity, true);
        case ActionType::InitChildren:
            return initializer.InitializeTroop(unit, action.ParentEntity);
        case ActionType::ApplyPassiveBehavior:
            return passives.ApplyPassiveBehavior(action.Id, target.Entity);
        case ActionType::RemovePassiveBehavior:
            return passives.RemovePassiveBehavior(action.Id, target.Entity);
        case ActionType::ExpirePassiveBehavior:
            return passives.ExpirePassiveBehavior(action.Id, target.Entity);
        case ActionType::EnablePassiveBehavior:
            return passives.ApplyEnableDisablePassiveBehavior(action.Id, target.Entity, true);
        case ActionType::DisablePassiveBehavior:
            return passives.ApplyEnableDisablePassiveBehavior(action.Id, target.Entity, false);
        case ActionType::SetUnitBounty: return units.ApplySetUnitBounty(unit, action.Bounty);
        case ActionType::StartWaves: return units.ApplyStartWaves();
        // Entity is the timer that ran out here, not a unit.
        case ActionType::RunTimeTrigger: return units.ApplyRunTimerTrigger(action.Entity);
        // Id changes its meaning with the type: a player for gold, a wave for WaveStatusChange and
        // a behaviour for the passive actions.
        case ActionType::AddGold: return units.ApplyAddGold(action.Id, action.Amount);
        case ActionType::SetGold: return units.ApplySetGold(action.Id, action.Amount);
        case ActionType::SetUnitPosition: return units.ApplySetUnitPosition(unit, action.Position);
        case ActionType::SetUnitRotation: return units.ApplySetUnitRotation(unit, action.Rotation);
        case ActionType::AddHealth: return units.ApplyAddHealth(unit, action.Amount);
        case ActionType::SetHealth: return units.ApplySetHealth(unit, action.Amount);
        case ActionType::AddMana: return units.ApplyAddMana(unit, action.Amount);
        case ActionType::SetMana: return units.ApplySetMana(unit, action.Amount);
        case ActionType::RestoreShip: return units.ApplyRestoreShip(action.TimeRemaining);
        case ActionType::SetBehavior: return units.ApplySetBehavior(unit, action.BehaviorType);
        case ActionType::WaveStatusChange:
            return units.OnWaveStatusChange(action.Id, action.WaveStatus);
        case ActionType::ActivateAbility: return casts.OnActivateAbility(unit, action.AbilityId);
        case ActionType::DeactivateAbility:
            return casts.OnDeactivateAbility(unit, action.AbilityId);
        case ActionType::SetSelectable: return units.OnSetSelectable(unit, action.Selectable);
    }
    // The switch has no default, so a compiler that checks enum switches can point out a forgotten
    // type at build time; at run time it ends here.
    throw Platform::Error(fmt::format("Unhandled action type: {}", static_cast<int>(action.Type)));
}

// Callers must expect the null entity, which comes back when the frame's budget, the memory check
// or the number of units alive refuses the spawn. The frame's budget is asked first, and the
// memory check is skipped if that already refuses.
Entity ActionSystem::SpawnUnit(const UnitComponent& unit, const PositionComponent& position,
                               const RotationComponent& rotation) {
    if (!m_budget.Spend(FrameBudget::Kind::Units) || !m_budget.CheckMemory()) {
        return Entity::Null;
    }
    // Counts the unit about to be made as well: with 49,999 alive the value is 50,000, the bound
    // itself, and with 50,000 alive it is 50,001, one past it. The cast comes before the addition
    // so that the sum is formed in 64 bits.
    if (!UnitsAlive.Use(static_cast<uint64_t>(m_everyUnit.CalculateEntityCount()) + 1)) {
        m_budget.ExceedUnitsAlive(UnitsAlive);
        return Entity::Null;
    }
    // From here on the entity matches m_everyUnit, so units still waiting for their initialisation
    // count as alive too.
    const Entity entity = Entities().CreateEntity(m_unitArchetype);
    Entities().Set(entity, unit);
    Entities().Set(entity, position);
    Entities().Set(entity, rotation);
    return entity;
}

void ActionSystem::InitializeUnit(Entity unit, bool reInit) {
    m_context->Initializer.InitializeUnit(unit, reInit);
}

// The queued ApplyEffect action ends here as well, so direct and queued effects take the same
// path.
void ActionSystem::ApplyEffect(int effectId, const EffectCaster& caster, const EffectSource& source,
                               const Target& target) {
    m_context->Effects.ApplyEffect(effectId, caster, source, target);
}

// An unknown type name gives the same answer as a type with no unit on the field: false, with
// `entity` set to null whatever it held before.
bool ActionSystem::FindUnitByName(std::string_view name, Entity& entity) const {
    entity = Entity::Null;
    if (const UnitInfo* type = m_context->Data().UnitTypeData.GetUnitInfo(name)) {
        m_unitComponentGroup.ForEach([&](Entity candidate, const UnitComponent& unit) {
            // The callback cannot end the walk, so the null test keeps the first match and lets
            // later ones pass.
            if (entity.IsNull() && unit.TypeId() == type->Id) {
                entity = candidate;
            }
        });
    }
    return !entity.IsNull();
}

bool ActionSystem::FindUnitAtPositionByName(std::string_view name, float x, float y,
                                            Entity& entity) const {
    entity = Entity::Null;
    const UnitInfo* type = m_context->Data().UnitTypeData.GetUnitInfo(name);
    if (type == nullptr) {
        return false;
    }
    FP nearest;
    m_unitComponentGroup.ForEach(
        [&](Entity candidate, const UnitComponent& unit, const PositionComponent& position) {
            if (unit.TypeId() != type->Id) {
                return;
            }
            // Height is ignored: the caller's y is compared with the unit's z. Squared distances
            // sort like real ones without a root: seen from (0, 0), a unit at (3, 4) gives 25 and
            // beats one at (0, 6) with 36.
            const FP distance = FVector2::DistanceSquared(position.xz(), {x, y});
            // `nearest` has no meaningful value until a first match is stored, so the null test
            // must stand before the comparison. The strict less-than lets the earlier unit keep a
            // tie.
            if (entity.IsNull() || distance < nearest) {
                entity = candidate;
                nearest = distance;
            }
        });
    return !entity.IsNull();
}

// Also false for an existing unit that has no SelectableComponent.
bool ActionSystem::IsUnitSelected(Entity unit) const {
    const auto* selectable = Entities().TryGet<SelectableComponent>(unit);
    return selectable != nullptr && selectable->State == SelectableState::Selected;
}

// Goes by the movement state and not by any change of position; a unit without a MovementComponent
// counts as standing still.
bool ActionSystem::IsUnitMoving(Entity unit) const {
    const auto* movement = Entities().TryGet<MovementComponent>(unit);
    return movement != nullptr && movement->MoveType != MoveType::Idle;
}

// The budget is charged before the timer is made, so callers must be ready for the null entity.
Entity ActionSystem::CreateTriggerTimer(FP period, bool indefinite, int lifeCount) {
    if (!m_budget.Spend(FrameBudget::Kind::Timers)) {
        return Entity::Null;
    }
    // The countdown starts at a full period, not at zero, so creating the timer does not make it
    // due at once.
    return TimerSystem::CreateTimer(
        Entities(), {.TimerType = indefinite ? TimerType::Indefinite : TimerType::LifeCount,
                     .Action = TimeUpAction::RunTrigger,
                     .CountdownTime = period,
                     .LifeCount = lifeCount,
                     .Period = period});
}

void ActionSystem::SetTimeScale(float scale) {
    m_context->Input.SetSimulationTimeScale(scale);
}

void ActionSystem::ClearTimeScale() {
    m_context->Input.ClearSimulationTimeScale();
}

}  // namespace QELM::Engine
