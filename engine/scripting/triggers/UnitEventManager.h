#pragma once

#include "engine/common/Types.h"
#include "engine/scripting/triggers/EventManagerBase.h"
#include "engine/scripting/triggers/TriggeringEvent.h"

namespace QELM::Engine {

/// Triggers by unit. Those registered for the null entity are for any unit.
class UnitEventManagerBase : private EventManagerBase<Entity> {
public:
    UnitEventManagerBase(TriggerRunner runTrigger, TriggeringEvent& event)
        : EventManagerBase(std::move(runTrigger)), m_event(event) {}

    using EventManagerBase::RegisterTrigger;

    /// Drops the unit's own triggers; those for any unit always stay.
    void RemoveTrigger(Entity unit);

    bool HasTriggers(Entity unit) const;

    /// The unit's own, and then those for any unit.
    void RunTriggers(Entity unit) const;

private:
    TriggeringEvent& m_event;
};

class UnitEventManager final : public UnitEventManagerBase {
public:
    using UnitEventManagerBase::UnitEventManagerBase;

    void OnEvent(Entity unit) const {
        if (HasTriggers(unit)) {
            RunTriggers(unit);
        }
    }
};

/// For an event that says more than whom it concerns.
template <typename... Data>
class UnitEventManagerWithData final : public UnitEventManagerBase {
public:
    using PrepareData = std::function<void(const Data&...)>;

    UnitEventManagerWithData(TriggerRunner runTrigger, TriggeringEvent& event, PrepareData prepare)
        : UnitEventManagerBase(std::move(runTrigger), event),
          m_prepareDataAction(std::move(prepare)) {}

    void OnEvent(Entity unit, const Data&... data) const {
        if (HasTriggers(unit)) {
            m_prepareDataAction(data...);
            RunTriggers(unit);
        }
    }

private:
    PrepareData m_prepareDataAction;
};

}  // namespace QELM::Engine
