/*
 * Gives scripts the methods that register their functions as triggers for unit, battle and timer
 * events. Each registration goes through Checked and ends in a manager of the API's
 * TriggerRegistries, filed under the key of what it concerns: a unit or timer entity, the null
 * entity for waves, or an effect id. Timers need one step more, since the timer entity has to be
 * made first to serve as the key. The bound lambdas refer to the API or its managers, which must
 * outlive the script's last call.
 */
#include "engine/data/SharedData.h"
#include "engine/scripting/api/ApiFamilies.h"
#include "engine/scripting/api/ScriptingApi.h"
#include "engine/scripting/triggers/TriggerRegistries.h"
#include "engine/simulation/actions/ActionSystem.h"

namespace QELM::Engine::Script {
namespace {

// Hands back its own argument, so the check can sit inside a RegisterTrigger call, which takes the
// trigger by value and keeps it. Throwing at registration puts the error at the script's faulty
// call and not at some later event.
const Trigger& Checked(const Trigger& trigger) {
    if (!trigger.IsFunction()) {
        throw Platform::Lua::ScriptError("A trigger must be a function.");
    }
    return trigger;
}

void AddUnitEvents(ScriptingApi& api) {
    TriggerRegistries& all = api.Triggers;
    const std::pair<const char*, UnitEventManagerBase*> events[] = {
        {"TriggerAddUnitSelectedEvent", &all.UnitSelectedEventManager},
        {"TriggerAddUnitDeselectedEvent", &all.UnitDeselectedEventManager},
        {"TriggerAddUnitSpawnEvent", &all.UnitSpawnEventManager},
        {"TriggerAddButtonClickedEvent", &all.ButtonClickedEventManager},
        {"TriggerAddUnitDiedEvent", &all.UnitDiedEventManager},
        {"TriggerAddUnitRemovedEvent", &all.UnitRemovedEventManager},
        {"TriggerAddUseAbilityEvent", &all.UnitUseAbilityEventManager},
        {"TriggerAddActivateAbilityEvent", &all.UnitActivateAbilityEventManager},
        {"TriggerAddDeactivateAbilityEvent", &all.UnitDeactivateAbilityEventManager},
        {"TriggerAddBehaviorAddEvent", &all.UnitBehaviorAddEventManager},
        {"TriggerAddBehaviorExpireEvent", &all.UnitBehaviorExpireEventManager},
    };
    for (const auto& [name, manager] : events) {
        // The init capture copies the pointer, because `events` is a local array that is gone by
        // the time a script calls the method.
        api.Add(name, [manager = manager](Unit unit, const Trigger& trigger) {
            manager->RegisterTrigger(unit.Entity, Checked(trigger));
        });
    }
}

void AddBattleEvents(ScriptingApi& api) {
    api.Add("TriggerAddWaveStatusChangeEvent", [&api](const Trigger& trigger) {
        // A wave concerns no unit, so these triggers are filed under the null entity.
        api.Triggers.WaveSpawnEventManager.RegisterTrigger(Entity::Null, Checked(trigger));
    });
    api.Add("TriggerAddEffectEvent", [&api](Name effectName, const Trigger& trigger) {
        if (const EffectBase* effect = api.Data().EffectData.GetEffect(effectName)) {
            // The script gives a name but the registry is keyed by id. An unknown name is logged
            // and the trigger dropped, without an error in the script.
            api.Triggers.Effect.RegisterTrigger(effect->EffectId, Checked(trigger));
        } else {
            Log::Error("Invalid effect name: {}", effectName);
        }
    });
}

void TriggerAddTimerEvent(ScriptingApi& api, const Trigger& trigger, float period, bool indefinite,
                          int lifeCount) {
    // Checked before the timer is made, or a bad trigger would leave a timer behind with nothing
    // registered for it.
    Checked(trigger);
    const Entity timer =
        ScriptingApi::Made(api.Actions.CreateTriggerTimer(period, indefinite, lifeCount));
    api.Triggers.TimerTrigger.RegisterTrigger(timer, trigger);
}

void AddTimers(ScriptingApi& api) {
    api.Add("TriggerAddTimerEventElapsed", [&api](const Trigger& trigger, float time) {
        if (api.IsTime("TriggerAddTimerEventElapsed", {time})) {
            TriggerAddTimerEvent(api, trigger, time, false, 1);
        }
    });
    api.Add("TriggerAddTimerEventPeriodic",
            [&api](const Trigger& trigger, float period, float lifeCount) {
                constexpr const char* Method = "TriggerAddTimerEventPeriodic";
                if (api.IsTime(Method, {period}) && api.IsNumber(Method, lifeCount, "count")) {
                    // IsNumber has already refused a count that is not finite or lies past 1e9, so
                    // the cast fits an int. It drops the fraction: 2.9 becomes 2.
                    TriggerAddTimerEvent(api, trigger, period, false, static_cast<int>(lifeCount));
                }
            });
    api.Add("TriggerAddTimerEventPeriodicIndefinite", [&api](const Trigger& trigger, float period) {
        if (api.IsTime("TriggerAddTimerEventPeriodicIndefinite", {period})) {
            TriggerAddTimerEvent(api, trigger, period, true, -1);
        }
    });
}

}  // namespace

void AddTriggerMethods(ScriptingApi& api) {
    AddUnitEvents(api);
    AddBattleEvents(api);
    AddTimers(api);
}

}  // namespace QELM::Engine::Script
