#include "platform/ecs/EntityQuery.h"

#include <algorithm>

#include "platform/ecs/EntityManager.h"

namespace Platform::Ecs {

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
        for (size_t row = 0; row < archetype->Count(); row += Archetype::BlockRows) {
            const size_t count = std::min(Archetype::BlockRows, archetype->Count() - row);
            if (m_filter) {
                AppendFilteredRuns(*archetype, row, count, chunks);
            } else {
                chunks.emplace_back(*archetype, row, count);
            }
        }
    }
    return {*m_manager, std::move(chunks)};
}

void EntityQuery::ResetFilter() {
    m_filterType = nullptr;
    m_filter = nullptr;
}

void EntityQuery::AppendFilteredRuns(const Archetype& archetype, size_t firstRow, size_t count,
                                     std::vector<Chunk>& chunks) const {
    const auto* values =
        static_cast<const std::byte*>(Chunk(archetype, firstRow, count).Column(*m_filterType));
    size_t runStart = 0;
    for (size_t i = 0; i <= count; ++i) {
        if (i < count && m_filter(values + i * m_filterType->Size)) {
            continue;
        }
        if (i > runStart) {
            chunks.emplace_back(archetype, firstRow + runStart, i - runStart);
        }
        runStart = i + 1;
    }
}

}  // namespace Platform::Ecs
