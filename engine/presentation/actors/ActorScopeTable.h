#pragma once

#include <unordered_map>

#include "engine/presentation/actors/ActorScope.h"

namespace QELM::Engine::Presentation {

/// The live scopes by key. It remembers which were opened since the last update and visits only
/// those, so a scope to which nothing happens costs nothing.
class ActorScopeTable {
public:
    /// Stores a scope, opened, under a key that has none.
    ActorScope& Add(Entity key, std::unique_ptr<ActorScope> scope);

    /// For changing a scope or queuing events in it. Null when the key has none.
    ActorScope* Open(Entity key);

    const ActorScope* Find(Entity key) const;
    int Count() const { return static_cast<int>(m_entries.size()); }

    /// Runs the events of the opened scopes and drops those that are empty afterwards. The oldest
    /// goes first: the order decides which scope gets which random draw.
    void ProcessOpenedScopes();

private:
    struct Entry {
        std::unique_ptr<ActorScope> Scope;
        uint64_t Serial = 0;
        bool IsOpened = false;
    };

    std::unordered_map<Entity, Entry> m_entries;
    std::vector<Entry*> m_opened;
    uint64_t m_lastSerial = 0;
};

}  // namespace QELM::Engine::Presentation
