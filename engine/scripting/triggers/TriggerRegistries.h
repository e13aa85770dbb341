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

    UnitEventManager UnitSelected;
    UnitEventManager UnitDeselected;
    UnitEventManager UnitSpawn;
    UnitEventManager UnitDied;
    UnitEventManager UnitRemoved;
    /// By the timer's entity.
    UnitEventManager Timer;
    UnitEventManagerWithData<int> ButtonClicked;
    /// Has triggers for any unit only.
    NamedEventManager WaveSpawn;
    NamedEventManager UnitUseAbility;
    NamedEventManager UnitActivateAbility;
    NamedEventManager UnitDeactivateAbility;
    NamedEventManager UnitBehaviorExpire;
    NamedEventManager UnitBehaviorAdd;
    EffectEventManager Effect;
};

}  // namespace QELM::Engine
