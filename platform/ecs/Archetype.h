#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/ecs/AddressSpace.h"
#include "platform/ecs/ComponentType.h"
#include "platform/ecs/Entity.h"

namespace Platform::Ecs {

/// The table of all entities that have one set of component types. Each column is one array, in
/// address space that is set aside for all the rows there may be and takes memory only as it fills.
/// So adding a row disturbs no reference into the table. The memory that its rows have taken is
/// counted in the memory account.
class Archetype {
public:
    /// The most rows of any table. A table of rows of a kilobyte or more (a unit's) holds half as
    /// many: far more than the units that may be alive at once, while the smaller rows of what
    /// each unit may have several of (its actors) have room for twice that. Few enough that the
    /// address space set aside for the tables stays well within what the process may use: an
    /// address-space limit counts what is set aside, not only what is used.
    static constexpr size_t MaxRows = 1 << 17;
    static constexpr size_t LargeRowBytes = 1024;
    /// From this many rows on, a table is read through large pages.
    static constexpr size_t LargeRows = 1 << 15;

    /// `types` holds each type once, `Entity` among them.
    Archetype(ComponentTypes types, uint32_t number);
    ~Archetype();
    Archetype(const Archetype&) = delete;
    Archetype& operator=(const Archetype&) = delete;

    const ComponentTypes& Types() const { return m_types; }
    const ComponentMask& Mask() const { return m_mask; }
    size_t Count() const { return m_count; }

    /// The most rows that this table holds.
    size_t Capacity() const { return m_capacity; }

    /// Its manager's name for it.
    uint32_t Number() const { return m_number; }

    bool Has(const ComponentType& type) const { return m_mask[type.Id]; }

    /// The table must have that column.
    std::byte* At(const ComponentType& type, size_t row) const {
        return m_columns[type.Id] + row * type.Size;
    }

    /// Appends a row of default values and returns its number. Throws when the table is full.
    size_t AddRow(Entity entity);

    /// Fills the gap with the last row. Returns that row's entity, or null when none had to move.
    Entity RemoveRow(size_t row);

private:
    void DestroyLastRow();

    std::array<std::byte*, MaxComponentTypes> m_columns{};
    ComponentTypes m_types;
    ComponentMask m_mask;
    uint32_t m_number;
    size_t m_count = 0;
    /// The most rows that the table has held, whose pages it keeps; and the bytes of one row.
    size_t m_touchedRows = 0;
    size_t m_rowBytes = 0;
    size_t m_largeAt = LargeRows;
    size_t m_capacity;
    AddressSpace m_memory;
};

/// A handle to an archetype, good for as long as its EntityManager lives.
using EntityArchetype = Archetype*;

}  // namespace Platform::Ecs
