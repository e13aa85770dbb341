#include "engine/scripting/triggers/TriggerRegistries.h"

namespace QELM::Engine {
namespace {

TriggerRegistries::NamedEventManager::PrepareData Into(int& id, std::optional<std::string>& name) {
    return [&id, &name](int newId, const std::string& newName) {
        id = newId;
        name = newName;
    };
}

}  // namespace

TriggerRegistries::TriggerRegistries(const TriggerRunner& run)
    : UnitSelected(run, Triggering),
      UnitDeselected(run, Triggering),
      UnitSpawn(run, Triggering),
      UnitDied(run, Triggering),
      UnitRemoved(run, Triggering),
      Timer(run, Triggering),
      ButtonClicked(run, Triggering, [this](int index) { Triggering.ButtonIndex = index; }),
      WaveSpawn(run, Triggering, Into(Triggering.WaveId, Triggering.WaveStatus)),
      UnitUseAbility(run, Triggering, Into(Triggering.AbilityId, Triggering.AbilityName)),
      UnitActivateAbility(run, Triggering, Into(Triggering.AbilityId, Triggering.AbilityName)),
      UnitDeactivateAbility(run, Triggering, Into(Triggering.AbilityId, Triggering.AbilityName)),
      UnitBehaviorExpire(run, Triggering, Into(Triggering.BehaviorId, Triggering.BehaviorName)),
      UnitBehaviorAdd(run, Triggering, Into(Triggering.BehaviorId, Triggering.BehaviorName)),
      Effect(run, Triggering) {}

void TriggerRegistries::RemoveAllTriggersFromUnit(Entity unit) {
    UnitEventManagerBase* const managers[] = {&UnitSelected,
                                              &UnitDeselected,
                                              &UnitSpawn,
                                              &UnitDied,
                                              &UnitRemoved,
                                              &Timer,
                                              &ButtonClicked,
                                              &WaveSpawn,
                                              &UnitUseAbility,
                                              &UnitActivateAbility,
                                              &UnitDeactivateAbility,
                                              &UnitBehaviorExpire,
                                              &UnitBehaviorAdd};
    for (UnitEventManagerBase* manager : managers) {
        manager->RemoveTrigger(unit);
    }
}

}  // namespace QELM::Engine
