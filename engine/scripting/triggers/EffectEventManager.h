/*
 * Runs the triggers registered for an effect's id, after writing that effect's id and name into an
 * event record held by reference.
 */
#pragma once

#include "engine/data/effects/EffectBase.h"
#include "engine/scripting/triggers/EventManagerBase.h"
#include "engine/scripting/triggers/TriggeringEvent.h"

namespace QELM::Engine {

/// Triggers by effect id. An effect has no triggering unit.
class EffectEventManager final : public EventManagerBase<int> {
public:
    EffectEventManager(TriggerRunner runTrigger, TriggeringEvent& event)
        : EventManagerBase(std::move(runTrigger)), m_event(event) {}

    // The record is filled before the triggers run, and stays as it was when none is registered
    // for the effect.
    void OnEvent(const EffectBase& effect) const {
        if (HasTriggers(effect.EffectId)) {
            m_event.EffectId = effect.EffectId;
            m_event.EffectName = effect.Name;
            RunTriggers(effect.EffectId);
        }
    }

private:
    TriggeringEvent& m_event;
};

}  // namespace QELM::Engine
