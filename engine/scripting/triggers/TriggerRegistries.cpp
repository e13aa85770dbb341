/*
 * Wires the event managers to one trigger runner and one shared record, Triggering, and clears a
 * unit's triggers from them. A manager that has details to report gets a callback that writes them
 * into the record. Events of a kind share fields: using, activating and deactivating an ability
 * write the same id and name, so a later event replaces the values of an earlier one.
 */
#include "engine/scripting/triggers/TriggerRegistries.h"

namespace QELM::Engine {
namespace {

// The returned callback holds references to the two fields and no copies, so it must not be called
// after the record they belong to is gone.
TriggerRegistries::NamedEventManager::PrepareData Into(int& id, std::optional<std::string>& name) {
    return [&id, &name](int newId, const std::string& newName) {
        id = newId;
        name = newName;
    };
}

}  // namespace

// The callbacks capture `this` or fields of Triggering, so they stay tied to this very object: a
// copied or moved registry would still write into the old one's record.
TriggerRegistries::TriggerRegistries(const TriggerRunner& run)
    : UnitSelectedEventManager(run, Triggering),
      UnitDeselectedEventManager(run, Triggering),
      UnitSpawnEventManager(run, Triggering),
      UnitDiedEventManager(run, Triggering),
      UnitRemovedEventManager(run, Triggering),
      TimerTrigger(run, Triggering),
      ButtonClickedEventManager(run, Triggering,
                                [this](int index) { Triggering.ButtonIndex = index; }),
      WaveSpawnEventManager(run, Triggering, Into(Triggering.WaveId, Triggering.WaveStatus)),
      UnitUseAbilityEventManager(run, Triggering,
                                 Into(Triggering.AbilityId, Triggering.AbilityName)),
      UnitActivateAbilityEventManager(run, Triggering,
                                      Into(Triggering.AbilityId, Triggering.AbilityName)),
      UnitDeactivateAbilityEventManager(run, Triggering,
                                        Into(Triggering.AbilityId, Triggering.AbilityName)),
      UnitBehaviorExpireEventManager(run, Triggering,
                                     Into(Triggering.BehaviorId, Triggering.BehaviorName)),
      UnitBehaviorAddEventManager(run, Triggering,
                                  Into(Triggering.BehaviorId, Triggering.BehaviorName)),
      Effect(run, Triggering) {}

// Timers are entities too, so the same call clears a timer's triggers. Effect is left out because
// its keys are effect ids. Wave triggers are filed under the null entity, so clearing a real unit
// leaves them in place.
void TriggerRegistries::RemoveAllTriggersFromUnit(Entity unit) {
    UnitEventManagerBase* const managers[] = {&UnitSelectedEventManager,
                                              &UnitDeselectedEventManager,
                                              &UnitSpawnEventManager,
                                              &UnitDiedEventManager,
                                              &UnitRemovedEventManager,
                                              &TimerTrigger,
                                              &ButtonClickedEventManager,
                                              &WaveSpawnEventManager,
                                              &UnitUseAbilityEventManager,
                                              &UnitActivateAbilityEventManager,
                                              &UnitDeactivateAbilityEventManager,
                                              &UnitBehaviorExpireEventManager,
                                              &UnitBehaviorAddEventManager};
    for (UnitEventManagerBase* manager : managers) {
        manager->RemoveTrigger(unit);
    }
}

}  // namespace QELM::Engine
