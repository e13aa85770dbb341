/*
 * Keeps the scopes by entity and runs the events of those opened since the last pass. Opening a
 * scope puts its entry on a list once, and ProcessOpenedScopes works through that list by serial
 * number, then empties it.
 */
#include "engine/presentation/actors/ActorScopeTable.h"

#include <algorithm>

namespace QELM::Engine::Presentation {

ActorScope& ActorScopeTable::Add(Entity key, std::unique_ptr<ActorScope> scope) {
    scope->Key = key;
    m_entries.emplace(key, Entry{std::move(scope), ++m_lastSerial});
    return *Open(key);
}

ActorScope* ActorScopeTable::Open(Entity key) {
    const auto found = m_entries.find(key);
    if (found == m_entries.end()) {
        return nullptr;
    }
    Entry& entry = found->second;
    if (!entry.IsOpened) {
        entry.IsOpened = true;
        // Pointers to the map's entries survive the insertion of others, so they can be kept here
        // until the pass.
        m_opened.push_back(&entry);
    }
    return entry.Scope.get();
}

const ActorScope* ActorScopeTable::Find(Entity key) const {
    const auto found = m_entries.find(key);
    return found != m_entries.end() ? found->second.Scope.get() : nullptr;
}

void ActorScopeTable::ProcessOpenedScopes() {
    std::ranges::sort(m_opened, {}, &Entry::Serial);
    for (Entry* entry : m_opened) {
        ActorScope& scope = *entry->Scope;
        entry->IsOpened = false;
        Log::Guard([&] { scope.ProcessAllEvents(); });
        if (scope.IsEmpty()) {
            // Copied first, because the erase destroys the scope that holds the key.
            const Entity key = scope.Key;
            m_entries.erase(key);
        }
    }
    m_opened.clear();
}

}  // namespace QELM::Engine::Presentation
