#pragma once

#include "engine/data/SharedData.h"
#include "engine/simulation/actions/AbilityActions.h"
#include "engine/simulation/actions/PassiveActions.h"
#include "engine/simulation/actions/UnitActions.h"
#include "engine/simulation/actions/UnitInitializer.h"
#include "engine/simulation/actions/UnitLifeCycle.h"
#include "engine/simulation/effects/EffectRunner.h"
#include "engine/simulation/effects/ListPool.h"
#include "engine/simulation/evaluators/ExpressionContext.h"
#include "engine/simulation/hooks/ActorEventSink.h"
#include "engine/simulation/hooks/ScriptHooks.h"
#include "engine/simulation/weapons/MissileLauncher.h"

namespace QELM::Engine {

class AbilitySystem;
class ActionSystem;
class BehaviorSystem;
class EffectSystem;
class GridPartitionSystem;
class InputSystem;
class MoveSystem;
class SharedDataSystem;
class SpawnSystem;
class TagSystem;
class UiStateSystem;

/// What the parts of the action system share: the world around them, and each other. They call one
/// another in circles (an effect applies a behaviour, whose start effect kills, and so on), so none
/// may keep a reference into a unit's buffers across a call that can apply an effect.
struct ActionContext {
    /// All systems of the world must exist.
    explicit ActionContext(ActionSystem& actions);
    ActionContext(const ActionContext&) = delete;
    ActionContext& operator=(const ActionContext&) = delete;

    SharedData& Data() const;
    FRandom& Random() const;

    /// The catalog entry of an existing unit; null when its type id is not in the catalog.
    const UnitInfo* TypeOf(Entity unit) const;

    /// A copy of a unit's troops that still exist, to walk while hooks and effects run.
    ListPool<Entity>::Lease TroopsOf(Entity parent);

    /// A label for the log: the unit's type name, "(null)" or "(not_a_unit)".
    std::string EntityDebugName(Entity entity) const;

    ActionSystem& Actions;
    EntityManager& Entities;
    InputSystem& Input;
    ActorEventSink& Actors;
    SharedDataSystem& Shared;
    GridPartitionSystem& Grid;
    SpawnSystem& Spawner;
    EffectSystem& PersistentEffects;
    AbilitySystem& Abilities;
    TagSystem& Tags;
    BehaviorSystem& Ai;
    UiStateSystem& Ui;
    MoveSystem& Movement;
    ExpressionContextFactory Expressions;

    ScriptHooks NoScript;
    /// Never null.
    ScriptHooks* Script = &NoScript;

    UnitInitializer Initializer{*this};
    UnitLifeCycle LifeCycle{*this};
    UnitActions Units{*this};
    AbilityActions Casts{*this};
    PassiveActions Passives{*this};
    EffectRunner Effects{*this};
    MissileLauncher Missiles;

    ListPool<Entity> UnitLists;
};

}  // namespace QELM::Engine
