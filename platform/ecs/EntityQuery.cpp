/*
 * Turns the archetypes that match a query into chunks, in a list borrowed from the manager, and
 * builds counts and entity arrays on top of them. Without a filter each archetype that has rows
 * gives one chunk; with one, each run of neighbouring matching rows does.
 */
#include "platform/ecs/EntityQuery.h"

#include <algorithm>

#include "platform/ecs/EntityManager.h"

namespace Platform::Ecs {

// Reads row counts directly and so opens no walk; true also when no archetype matches.
bool EntityQuery::IsEmptyIgnoreFilter() const {
    return std::ranges::all_of(m_matches->Archetypes,
                               [](const Archetype* archetype) { return archetype->Count() == 0; });
}

int EntityQuery::CalculateEntityCount() const {
    size_t count = 0;
    for (const Chunk& chunk : Chunks()) {
        count += chunk.Count();
    }
    return static_cast<int>(count);
}

std::vector<Entity> EntityQuery::ToEntityArray() const {
    std::vector<Entity> entities;
    for (const Chunk& chunk : Chunks()) {
        const auto inChunk = chunk.Entities();
        entities.insert(entities.end(), inChunk.begin(), inChunk.end());
    }
    return entities;
}

ChunkList EntityQuery::Chunks() const {
    std::vector<Chunk> chunks = m_manager->LendChunkList();
    for (const Archetype* archetype : m_matches->Archetypes) {
        if (m_filter) {
            AppendFilteredRuns(*archetype, chunks);
        } else if (archetype->Count() > 0) {
            chunks.emplace_back(*archetype, 0, archetype->Count());
        }
    }
    return {*m_manager, std::move(chunks)};
}

void EntityQuery::ResetFilter() {
    m_filterType = nullptr;
    m_filter = nullptr;
}

// Filtering for 5 over 5, 5, 3, 5 appends rows 0 to 1 and then row 3. The search for a run's end
// starts at row + 1, as the row itself is known to match. An archetype without rows appends
// nothing.
void EntityQuery::AppendFilteredRuns(const Archetype& archetype, std::vector<Chunk>& chunks) const {
    const size_t count = archetype.Count();
    const void* values = Chunk(archetype, 0, count).Column(*m_filterType);
    size_t row = m_filter(values, 0, count, false);
    while (row < count) {
        const size_t end = m_filter(values, row + 1, count, true);
        chunks.emplace_back(archetype, row, end - row);
        row = m_filter(values, end, count, false);
    }
}

}  // namespace Platform::Ecs
