#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ecs/ComponentType.h"
#include "platform/ecs/Entity.h"

namespace Platform::Ecs {

/// The table of all entities that have one set of component types. Rows are packed into blocks,
/// column by column. Blocks never move, so adding a row disturbs no reference into the table.
class Archetype {
public:
    static constexpr size_t BlockRows = 256;

    /// `types` holds each type once, `Entity` among them.
    explicit Archetype(ComponentTypes types);
    ~Archetype();
    Archetype(const Archetype&) = delete;
    Archetype& operator=(const Archetype&) = delete;

    const ComponentTypes& Types() const { return m_types; }
    const ComponentMask& Mask() const { return m_mask; }
    size_t Count() const { return m_count; }

    /// Where the type's column starts in each block; 0 when the table has no such column.
    size_t ColumnOffset(const ComponentType& type) const { return m_offsets[type.Id]; }

    std::byte* BlockOf(size_t row) const { return m_blocks[row / BlockRows].get(); }
    void* At(const ComponentType& type, size_t row) const;

    /// Appends a row of default values and returns its number.
    size_t AddRow(Entity entity);

    /// Fills the gap with the last row. Returns that row's entity, or null when none had to move.
    Entity RemoveRow(size_t row);

private:
    void DestroyLastRow();

    std::array<uint32_t, MaxComponentTypes> m_offsets{};
    ComponentTypes m_types;
    ComponentMask m_mask;
    size_t m_blockBytes = 0;
    size_t m_count = 0;
    std::vector<std::unique_ptr<std::byte[]>> m_blocks;
};

/// A handle to an archetype, good for as long as its EntityManager lives.
using EntityArchetype = Archetype*;

}  // namespace Platform::Ecs
