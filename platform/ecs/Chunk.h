#pragma once

#include <span>
#include <vector>

#include "platform/ecs/Archetype.h"

namespace Platform::Ecs {

class EntityManager;

/// A view of neighbouring rows of one archetype. Its arrays are the live data, one element an
/// entity, and are good for as long as the ChunkList that gave the view.
class Chunk {
public:
    Chunk(const Archetype& archetype, size_t firstRow, size_t count)
        : m_archetype(&archetype), m_firstRow(firstRow), m_count(count) {}

    size_t Count() const { return m_count; }
    std::span<const Entity> Entities() const { return Components<Entity>(); }

    template <typename T>
    bool Has() const {
        return m_archetype->Has(TypeOf<T>);
    }

    /// Throws ArgumentError when the chunk's entities have no `T`.
    template <typename T>
    std::span<T> Components() const {
        return {static_cast<T*>(Column(TypeOf<T>)), m_count};
    }

    /// Empty when the chunk's entities have no `T`; `RowIfAny` reads it.
    template <typename T>
    std::span<T> ComponentsIfAny() const {
        return Has<T>() ? Components<T>() : std::span<T>();
    }

    template <typename Element>
    std::span<Buffer<Element>> Buffers() const {
        return Components<Buffer<Element>>();
    }

    /// The first row's value of the type.
    void* Column(const ComponentType& type) const;

private:
    const Archetype* m_archetype;
    size_t m_firstRow;
    size_t m_count;
};

/// A row of a column from `Chunk::ComponentsIfAny`; null when that column is empty.
template <typename T>
T* RowIfAny(std::span<T> column, size_t row) {
    return row < column.size() ? &column[row] : nullptr;
}

/// The chunks that a query matched at one moment; while it lives, the store is being walked.
class ChunkList {
public:
    /// `chunks` is a list that the manager has lent, and goes back to it.
    ChunkList(EntityManager& manager, std::vector<Chunk> chunks);
    ~ChunkList();
    ChunkList(const ChunkList&) = delete;
    ChunkList& operator=(const ChunkList&) = delete;

    auto begin() const { return m_chunks.begin(); }
    auto end() const { return m_chunks.end(); }
    size_t size() const { return m_chunks.size(); }

private:
    EntityManager& m_manager;
    std::vector<Chunk> m_chunks;
};

}  // namespace Platform::Ecs
