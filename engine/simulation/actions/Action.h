#pragma once

#include "engine/components/BehaviorComponents.h"
#include "engine/components/EffectContext.h"
#include "engine/components/SpawnStatus.h"

namespace QELM::Engine {

enum class ActionType : int32_t {
    InitializeUnit,
    ApplyEffect,
    ApplyEffectWithParameter,
    StartAbility,
    ExecuteAbility,
    RemoveUnit,
    KillUnit,
    SelectUnit,
    DeselectUnit,
    SetWaypoints,
    InitializeTriggerScript,
    MoveToLocation,
    MoveToLocationCommand,
    MoveAttackCommand,
    MoveToUnitCommand,
    InitChildren,
    ApplyPassiveBehavior,
    RemovePassiveBehavior,
    ExpirePassiveBehavior,
    EnablePassiveBehavior,
    DisablePassiveBehavior,
    SetUnitBounty,
    StartWaves,
    RunTimeTrigger,
    AddGold,
    SetGold,
    SetUnitPosition,
    SetUnitRotation,
    AddHealth,
    SetHealth,
    AddMana,
    SetMana,
    RestoreShip,
    SetBehavior,
    WaveStatusChange,
    ActivateAbility,
    DeactivateAbility,
    SetSelectable,
};

/// One queued request to change the battle. Each type reads a few of the fields; the rest stay
/// zero, quaternions too.
struct Action {
    ActionType Type{};
    EffectCaster Caster{};
    Engine::EffectSource EffectSource{};
    Engine::Target Target{};
    /// The unit or timer that the action is about, or the acting unit where `Target` names another.
    Engine::Entity Entity{};
    Engine::Entity ParentEntity{};
    FVector Position{};
    FQuaternion Rotation{};
    /// A behaviour, a player or a wave, by the type.
    int Id = 0;
    FP Amount{};
    /// Seconds of a wave's countdown that the player skipped.
    FP TimeRemaining{};
    int EffectId = 0;
    int AbilityId = 0;
    int WaypointsId = 0;
    /// The steps that a unit-list enumeration has left.
    int StepCount = 0;
    FP WaypointsDispersal{};
    FP Bounty{};
    /// Not 0 when the local player gave the order, who is then told of a refusal.
    int Player = 0;
    SpawnStatus WaveStatus{};
    Engine::BehaviorType BehaviorType{};
    Bool Selectable{};
};

}  // namespace QELM::Engine
