#pragma once

#include "engine/components/ActorTypes.h"
#include "engine/components/EffectContext.h"
#include "engine/components/UnitComponent.h"

namespace QELM::Engine {

/// Something that actors can react to. The fields that its type does not use are zero.
struct ActorEvent {
    ActorEventType Type = ActorEventType::Invalid;
    /// The unit, missile or persistent effect whose actors hear it.
    Entity SourceEntity;
    /// As it was when the event was raised.
    UnitComponent SourceUnit;
    Target ActionLaunch;
    Target ActionTarget;
    int EffectId = 0;
    Engine::SelectionType SelectionType = Engine::SelectionType::Selection;
    int ClipId = 0;
    int MorphTargetUnitType = 0;
    FP UnitWalkSpeed;
    int BehaviorId = 0;
    int WeaponId = 0;
    int AbilityId = 0;
    /// Seconds that the animation of a start should last.
    FP AnimationDuration;
    /// Of the child, in a children-selection event.
    int UnitTypeId = 0;
    FP AnimationSpeedMultiplierFactor;
    /// These two are numbered by each actor for itself.
    int TimerId = 0;
    int EventId = 0;
    /// Of a weapon's or an ability's start.
    FVector Direction;
};

}  // namespace QELM::Engine
