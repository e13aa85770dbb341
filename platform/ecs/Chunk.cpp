/*
 * Resolves a chunk's column to the address of its first row, and keeps a walk open in the manager
 * for exactly as long as a ChunkList lives.
 */
#include "platform/ecs/Chunk.h"

#include "platform/core/Errors.h"
#include "platform/ecs/EntityManager.h"

namespace Platform::Ecs {

void* Chunk::Column(const ComponentType& type) const {
    if (!m_archetype->Has(type)) {
        throw ArgumentError("The entities of this chunk have no " + type.Name() + ".");
    }
    return m_archetype->At(type, m_firstRow);
}

ChunkList::ChunkList(EntityManager& manager, std::vector<Chunk> chunks)
    : m_manager(manager), m_chunks(std::move(chunks)) {
    m_manager.BeginWalk();
}

ChunkList::~ChunkList() {
    m_manager.EndWalk(std::move(m_chunks));
}

}  // namespace Platform::Ecs
