#include "platform/ecs/Archetype.h"

namespace Platform::Ecs {
namespace {

// Keeps offset 0 free to mean "absent", and staggers the columns over the cache's sets: their
// sizes are all multiples of BlockRows, so the same row of each would otherwise collide.
constexpr size_t ColumnGap = 64;

}  // namespace

Archetype::Archetype(ComponentTypes types) : m_types(std::move(types)), m_mask(MaskOf(m_types)) {
    for (const ComponentType* type : m_types) {
        m_blockBytes += ColumnGap;
        m_offsets[type->Id] = static_cast<uint32_t>(m_blockBytes);
        m_blockBytes += type->Size * BlockRows;
    }
}

Archetype::~Archetype() {
    while (m_count > 0) {
        DestroyLastRow();
    }
}

void* Archetype::At(const ComponentType& type, size_t row) const {
    return BlockOf(row) + ColumnOffset(type) + row % BlockRows * type.Size;
}

size_t Archetype::AddRow(Entity entity) {
    if (m_count == m_blocks.size() * BlockRows) {
        m_blocks.push_back(std::make_unique_for_overwrite<std::byte[]>(m_blockBytes));
    }
    const size_t row = m_count++;
    for (const ComponentType* type : m_types) {
        type->Construct(At(*type, row));
    }
    *static_cast<Entity*>(At(TypeOf<Entity>, row)) = entity;
    return row;
}

Entity Archetype::RemoveRow(size_t row) {
    const size_t last = m_count - 1;
    Entity moved;
    if (row != last) {
        for (const ComponentType* type : m_types) {
            type->MoveAssign(At(*type, row), At(*type, last));
        }
        moved = *static_cast<Entity*>(At(TypeOf<Entity>, row));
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
