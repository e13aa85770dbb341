#include "platform/ecs/Archetype.h"

#include "platform/core/Errors.h"
#include "platform/core/MemoryAccount.h"

#include <new>

namespace Platform::Ecs {
namespace {

size_t CapacityOf(const ComponentTypes& types) {
    size_t rowBytes = 0;
    for (const ComponentType* type : types) {
        rowBytes += type->Size;
    }
    return rowBytes >= Archetype::LargeRowBytes ? Archetype::MaxRows / 2 : Archetype::MaxRows;
}

size_t ColumnBytes(const ComponentType& type, size_t rows) {
    // Staggers the columns, so that the same row of each lies neither in the same cache set nor at
    // the same place in its large page. Columns in step fill the same sets of the caches and of
    // the address translation buffers, and reads at random then wait on misses far more often. The
    // few lines keep neighbouring columns out of step within a page, the odd number of pages over
    // every longer power-of-two stretch.
    constexpr size_t Page = 4096;
    constexpr size_t Gap = 131 * Page + 5 * 64;
    return type.Size * rows + Gap;
}

size_t TableBytes(const ComponentTypes& types, size_t rows) {
    size_t size = 0;
    for (const ComponentType* type : types) {
        size += ColumnBytes(*type, rows);
    }
    return size;
}

}  // namespace

Archetype::Archetype(ComponentTypes types, uint32_t number)
    : m_types(std::move(types)),
      m_mask(MaskOf(m_types)),
      m_number(number),
      m_capacity(CapacityOf(m_types)),
      m_memory(TableBytes(m_types, m_capacity)) {
    std::byte* next = m_memory.Data();
    for (const ComponentType* type : m_types) {
        m_columns[type->Id] = next;
        next += ColumnBytes(*type, m_capacity);
        m_rowBytes += type->Size;
    }
}

Archetype::~Archetype() {
    while (m_count > 0) {
        DestroyLastRow();
    }
    Platform::Memory::Release(m_touchedRows * m_rowBytes);
}

size_t Archetype::AddRow(Entity entity) {
    if (m_count == m_capacity) {
        throw InvalidOperationError("There are too many entities of one kind.");
    }
    if (m_count == m_touchedRows) {
        // The pages of a row stay with the table once written, so a row is counted when the
        // table first reaches it.
        if (!Platform::Memory::Allows(m_rowBytes, Platform::Memory::AllocationCeiling())) {
            Platform::Memory::NoteFailure(m_rowBytes);
            throw std::bad_alloc();
        }
        Platform::Memory::Charge(m_rowBytes);
        ++m_touchedRows;
    }
    const size_t row = m_count++;
    if (row == m_largeAt) [[unlikely]] {
        m_largeAt = m_capacity;
        for (const ComponentType* type : m_types) {
            m_memory.UseLargePages(m_columns[type->Id], type->Size * m_capacity, row * type->Size);
        }
    }
    for (const ComponentType* type : m_types) {
        type->Construct(At(*type, row));
    }
    *reinterpret_cast<Entity*>(At(TypeOf<Entity>, row)) = entity;
    return row;
}

Entity Archetype::RemoveRow(size_t row) {
    const size_t last = m_count - 1;
    Entity moved;
    if (row != last) {
        for (const ComponentType* type : m_types) {
            type->MoveAssign(At(*type, row), At(*type, last));
        }
        moved = *reinterpret_cast<Entity*>(At(TypeOf<Entity>, row));
    }
    DestroyLastRow();
    return moved;
}

void Archetype::DestroyLastRow() {
    --m_count;
    for (const ComponentType* type : m_types) {
        type->Destroy(At(*type, m_count));
    }
}

}  // namespace Platform::Ecs
