#pragma once

#include <vector>

#include "platform/ecs/EntityQuery.h"

namespace QELM::Engine::Common {

/// Gives `rows` at least one entry for each row that `query` walks now, and returns the first.
/// Entries kept in the order of the walk are read in step with it rather than at random; they hold
/// only what can be worked out again, since a row that moves finds another's entry.
template <typename T>
T* FitToWalk(std::vector<T>& rows, const Platform::Ecs::EntityQuery& query) {
    if (const auto count = static_cast<size_t>(query.CalculateEntityCount()); rows.size() < count) {
        rows.resize(count);
    }
    return rows.data();
}

}  // namespace QELM::Engine::Common
