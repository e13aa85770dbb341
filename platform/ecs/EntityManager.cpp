/*
 * Gives each entity index a slot with a version and a place, which encodes archetype and row;
 * component values live in the archetypes' columns. Changing an entity's set of components finds
 * or creates the archetype for the new set and moves the row there. Such changes, and destruction,
 * pass through Restructure, which queues them while a walk is open; EndWalk runs them once the
 * last walk closes.
 */
#include "platform/ecs/EntityManager.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/core/Errors.h"

namespace Platform::Ecs {
namespace {

void AddIfMatching(ArchetypeMatches& matches, Archetype& archetype) {
    if ((archetype.Mask() & matches.Required) == matches.Required) {
        matches.Archetypes.push_back(&archetype);
    }
}

}  // namespace

// Slot 0 keeps version 1, so the null handle, with version 0, fails every version check.
EntityManager::EntityManager() {
    // Number 0 is no archetype's, so every entry for it stays null.
    for (size_t id = 0; id < MaxComponentTypes; ++id) {
        m_columns[id].resize(1);
        m_columnsOfType[id] = m_columns[id].data();
    }
    // Index 0 belongs to the null entity.
    TakeFreeIndex();
}

EntityManager::~EntityManager() = default;

EntityArchetype EntityManager::CreateArchetype(const ComponentTypes& types) {
    const ComponentMask mask = MaskOf(types).set(TypeOf<Entity>.Id);
    for (const auto& archetype : m_archetypes) {
        if (archetype->Mask() == mask) {
            return archetype.get();
        }
    }

    // Entity leads every column list and repeated types are dropped, which AddType relies on.
    ComponentTypes columns = TypesOf<Entity>();
    for (const ComponentType* type : types) {
        if (std::ranges::find(columns, type) == columns.end()) {
            columns.push_back(type);
        }
    }
    // Numbers start at 1 because 0 means no archetype. A place holds the number times MaxRows in
    // 32 bits, hence the limit.
    const auto number = static_cast<uint32_t>(m_archetypes.size() + 1);
    if (number > std::numeric_limits<uint32_t>::max() / MaxRows) {
        throw InvalidOperationError("There are too many archetypes.");
    }
    Archetype& created = *m_archetypes.emplace_back(std::make_unique<Archetype>(columns, number));
    ListColumns(created);
    // Queries made earlier share these lists, so they see the new archetype too.
    for (const auto& matches : m_queries) {
        AddIfMatching(*matches, created);
    }
    return &created;
}

// Every type's table grows, even for types the archetype lacks, so that TryGet can index by
// archetype number without a bounds check. Resizing may reallocate, hence the refreshed pointers.
// A column's start is recorded just this once and must not move afterwards.
void EntityManager::ListColumns(const Archetype& table) {
    for (size_t id = 0; id < MaxComponentTypes; ++id) {
        m_columns[id].resize(table.Number() + 1);
        m_columnsOfType[id] = m_columns[id].data();
    }
    for (const ComponentType* type : table.Types()) {
        m_columns[type->Id][table.Number()] = table.At(*type, 0);
    }
}

Entity EntityManager::CreateEntity(EntityArchetype archetype) {
    const int32_t index = TakeFreeIndex();
    const Entity entity{index, m_slotData[index].Version};
    Settle(entity, *archetype, archetype->AddRow(entity));
    return entity;
}

void EntityManager::DestroyEntity(Entity entity) {
    Restructure(entity, [this, entity] {
        Slot& slot = m_slotData[entity.Index];
        Vacate(std::exchange(slot.Place, Nowhere));
        // The new version makes old handles fail their check. Signed overflow is undefined, so the
        // maximum is followed by 1, not by the null entity's 0.
        slot.Version = slot.Version == std::numeric_limits<int32_t>::max() ? 1 : slot.Version + 1;
        m_freeIndices.push_back(entity.Index);
    });
}

int EntityManager::EntityCount() const {
    // Five slots with one free give 5 - 1 - 1 = 3 entities, as the null entity's index takes a
    // slot too.
    return static_cast<int>(m_slotCount - m_freeIndices.size()) - 1;
}

EntityQuery EntityManager::CreateEntityQuery(const ComponentTypes& types) {
    const ComponentMask required = MaskOf(types).set(TypeOf<Entity>.Id);
    for (const auto& matches : m_queries) {
        if (matches->Required == required) {
            return {*this, *matches};
        }
    }

    ArchetypeMatches& created = *m_queries.emplace_back(std::make_unique<ArchetypeMatches>());
    created.Required = required;
    for (const auto& archetype : m_archetypes) {
        AddIfMatching(created, *archetype);
    }
    return {*this, created};
}

void EntityManager::ThrowMissing(Entity entity, const ComponentType& type) const {
    throw ArgumentError(fmt::format("Cannot get {} of {}: {}.", type.Name(), entity,
                                    Exists(entity) ? "it has none" : "it does not exist"));
}

// Existence is tested when the change runs, not when it is queued: an earlier change in the queue
// may have destroyed the entity.
void EntityManager::Restructure(Entity entity, std::function<void()> change) {
    if (m_walks > 0) {
        m_waitingChanges.emplace_back(entity, std::move(change));
    } else if (Exists(entity)) {
        change();
    }
}

std::vector<Chunk> EntityManager::LendChunkList() {
    if (m_spareChunkLists.empty()) {
        return {};
    }
    std::vector<Chunk> chunks = std::move(m_spareChunkLists.back());
    m_spareChunkLists.pop_back();
    chunks.clear();
    return chunks;
}

void EntityManager::EndWalk(std::vector<Chunk> chunks) {
    m_spareChunkLists.push_back(std::move(chunks));
    if (--m_walks > 0 || m_waitingChanges.empty()) {
        return;
    }
    // Swapped out first, so that anything queued meanwhile lands in a new vector and cannot
    // disturb this iteration.
    for (auto& [entity, change] : std::exchange(m_waitingChanges, {})) {
        Restructure(entity, std::move(change));
    }
}

// The entity must exist, since TableAt has no table for Nowhere. A type already present leads back
// to the same archetype, and MoveTo then does nothing.
void EntityManager::AddType(Entity entity, const ComponentType& type) {
    ComponentTypes types = TableAt(PlaceOf(entity)).Types();
    types.push_back(&type);
    MoveTo(entity, *CreateArchetype(types));
}

void EntityManager::RemoveType(Entity entity, const ComponentType& type) {
    ComponentTypes types = TableAt(PlaceOf(entity)).Types();
    std::erase(types, &type);
    MoveTo(entity, *CreateArchetype(types));
}

void EntityManager::MoveTo(Entity entity, Archetype& target) {
    const uint32_t old = PlaceOf(entity);
    const Archetype& source = TableAt(old);
    if (&source == &target) {
        return;
    }
    // The new row comes before the old one goes, because values are moved across. Types that the
    // source lacks keep what AddRow left.
    const size_t row = target.AddRow(entity);
    for (const ComponentType* type : target.Types()) {
        if (source.Has(*type)) {
            type->MoveAssign(target.At(*type, row), source.At(*type, old % MaxRows));
        }
    }
    Vacate(old);
    Settle(entity, target, row);
}

void EntityManager::Settle(Entity entity, const Archetype& table, size_t row) {
    // If MaxRows were 1000, row 5 of archetype 3 would be place 3005; division and remainder
    // recover the parts.
    m_slotData[entity.Index].Place = table.Number() * MaxRows + static_cast<uint32_t>(row);
}

void EntityManager::Vacate(uint32_t place) {
    // Another entity may be shifted into the freed row; its slot must follow, or its handle would
    // reach the wrong row.
    const Entity moved = TableAt(place).RemoveRow(place % MaxRows);
    if (!moved.IsNull()) {
        m_slotData[moved.Index].Place = place;
    }
}

int32_t EntityManager::TakeFreeIndex() {
    if (!m_freeIndices.empty()) {
        const int32_t index = m_freeIndices.back();
        m_freeIndices.pop_back();
        return index;
    }
    // Far more entities than the memory account lets a level hold; the slots' address space is
    // set aside at once, and an address-space limit counts it whole.
    constexpr size_t MaxSlots = size_t{1} << 22;
    // Reached only when no index is free: 4,194,303 entities plus the null one.
    if (m_slotCount == MaxSlots) {
        throw InvalidOperationError("There are too many entities.");
    }
    if (m_slotCount == Archetype::LargeRows) {
        // Slots are read at random, so a large store reads them through large pages.
        m_manySlots = std::make_unique<AddressSpace>(MaxSlots * sizeof(Slot));
        m_manySlots->UseLargePages(m_manySlots->Data(), MaxSlots * sizeof(Slot), 0);
        m_slotData = reinterpret_cast<Slot*>(m_manySlots->Data());
        std::ranges::copy(m_slots, m_slotData);
        m_slots = {};
    }
    if (m_manySlots) {
        m_slotData[m_slotCount] = Slot{};
    } else {
        m_slots.emplace_back();
        // Growth may move the slots, so the mirror is taken again.
        m_slotData = m_slots.data();
    }
    return static_cast<int32_t>(m_slotCount++);
}

}  // namespace Platform::Ecs
