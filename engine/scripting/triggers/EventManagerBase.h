#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/lua/Ref.h"

namespace QELM::Engine {

/// A function of the script.
using Trigger = Platform::Lua::Ref;

/// Calls a trigger, and lets no error out.
using TriggerRunner = std::function<void(const Trigger&)>;

/// The triggers of one kind of event, by what the event concerns and in the order of registration.
template <typename Key>
class EventManagerBase {
public:
    explicit EventManagerBase(TriggerRunner runTrigger) : m_runTrigger(std::move(runTrigger)) {}

    void RegisterTrigger(Key id, Trigger callback) {
        m_triggers[id].push_back(std::move(callback));
    }

    void RemoveTrigger(Key id) { m_triggers.erase(id); }
    bool HasTriggers(Key id) const { return m_triggers.contains(id); }

    void RunTriggers(Key id) const {
        if (const auto found = m_triggers.find(id); found != m_triggers.end()) {
            // A copy, since triggers register triggers; those wait for the next event.
            for (const Trigger& trigger : std::vector(found->second)) {
                m_runTrigger(trigger);
            }
        }
    }

private:
    TriggerRunner m_runTrigger;
    std::map<Key, std::vector<Trigger>> m_triggers;
};

}  // namespace QELM::Engine
