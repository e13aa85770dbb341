#pragma once

#include "engine/scripting/triggers/EffectEventManager.h"
#include "engine/scripting/triggers/UnitEventManager.h"

namespace QELM::Engine {

/// Every trigger of a battle, in one registry for each kind of event.
class TriggerRegistries {
public:
    /// For events that carry an id and a name.
    using NamedEventManager = UnitEventManagerWithData<int, std::string>;

    explicit TriggerRegistries(const TriggerRunner& run);
    TriggerRegistries(const TriggerRegistries&) = delete;
    TriggerRegistries& operator=(const TriggerRegistries&) = delete;

    void RemoveAllTriggersFromUnit(Entity unit);

    TriggeringEvent Triggering;

    UnitEventManager UnitSelectedEventManager;
    UnitEventManager UnitDeselectedEventManager;
    UnitEventManager UnitSpawnEventManager;
    UnitEventManager UnitDiedEventManager;
    UnitEventManager UnitRemovedEventManager;
    /// By the timer's entity.
    UnitEventManager TimerTrigger;
    UnitEventManagerWithData<int> ButtonClickedEventManager;
    /// Has triggers for any unit only.
    NamedEventManager WaveSpawnEventManager;
    NamedEventManager UnitUseAbilityEventManager;
    NamedEventManager UnitActivateAbilityEventManager;
    NamedEventManager UnitDeactivateAbilityEventManager;
    NamedEventManager UnitBehaviorExpireEventManager;
    NamedEventManager UnitBehaviorAddEventManager;
    EffectEventManager Effect;
};

}  // namespace QELM::Engine
