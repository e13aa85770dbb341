#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ecs/EntityQuery.h"

namespace Platform::Ecs {

/// The entities of a world and their components.
///
/// References to components stay good while entities are created. Destroying an entity, or adding
/// or removing a component, moves a row and so ends every reference into that archetype.
/// While a query is walked, entities are created at once (that walk does not visit them), and the
/// operations that move rows wait until the outermost walk ends.
class EntityManager {
public:
    EntityManager();
    ~EntityManager();
    EntityManager(const EntityManager&) = delete;
    EntityManager& operator=(const EntityManager&) = delete;

    /// The same set of types gives the same archetype, in whatever order they are named.
    EntityArchetype CreateArchetype(const ComponentTypes& types);

    template <typename... Ts>
    EntityArchetype CreateArchetype() {
        return CreateArchetype(TypesOf<Ts...>());
    }

    /// Every component starts at its default value.
    Entity CreateEntity(EntityArchetype archetype);

    /// An entity with exactly these components.
    template <typename... Ts>
    Entity CreateEntityWith(Ts... components) {
        const Entity entity = CreateEntity(CreateArchetype<Ts...>());
        (Set(entity, std::move(components)), ...);
        return entity;
    }

    /// Does nothing for an entity that does not exist.
    void DestroyEntity(Entity entity);

    bool Exists(Entity entity) const { return PlaceOf(entity) != Nowhere; }
    int EntityCount() const;

    /// False also for an entity that does not exist.
    template <typename T>
    bool Has(Entity entity) const {
        return TryGet<T>(entity) != nullptr;
    }

    /// Null when the entity does not exist or has no `T`.
    template <typename T>
    T* TryGet(Entity entity) const {
        // Each check gives up at once, so that the compiler can drop those of the next look-up of
        // the same entity: callers often take several components of one entity in a row.
        std::byte* const* columns = m_columnsOfType[TypeOf<T>.Id];
        const auto index = static_cast<uint32_t>(entity.Index);
        if (index >= m_slotCount) [[unlikely]] {
            return nullptr;
        }
        const Slot slot = m_slotData[index];
        if (slot.Version != entity.Version) [[unlikely]] {
            return nullptr;
        }
        std::byte* column = columns[slot.Place / MaxRows];
        if (column == nullptr) [[unlikely]] {
            return nullptr;
        }
        return reinterpret_cast<T*>(column) + slot.Place % MaxRows;
    }

    /// Throws ArgumentError when the entity does not exist or has no `T`.
    template <typename T>
    T& Get(Entity entity) const {
        T* component = TryGet<T>(entity);
        if (component == nullptr) [[unlikely]] {
            ThrowMissing(entity, TypeOf<T>);
        }
        return *component;
    }

    template <typename T>
    void Set(Entity entity, T component) {
        Get<T>(entity) = std::move(component);
    }

    template <typename Element>
    Buffer<Element>& GetBuffer(Entity entity) const {
        return Get<Buffer<Element>>(entity);
    }

    /// Replaces the value when the entity has a `T` already. Does nothing without the entity.
    template <typename T>
    void AddComponent(Entity entity, T component = {}) {
        Restructure(entity, [this, entity, component] {
            AddType(entity, TypeOf<T>);
            Set(entity, component);
        });
    }

    template <typename T>
    void RemoveComponent(Entity entity) {
        Restructure(entity, [this, entity] { RemoveType(entity, TypeOf<T>); });
    }

    /// The entities that have at least these types.
    EntityQuery CreateEntityQuery(const ComponentTypes& types);

    template <typename... Ts>
    EntityQuery CreateEntityQuery() {
        return CreateEntityQuery(TypesOf<Ts...>());
    }

    /// EntityQuery::ForEach over the entities that have what the lambda asks for.
    template <typename Callback>
    void ForEach(const Callback& callback) {
        CreateEntityQuery(RowVisitorOf<Callback>::Types()).ForEach(callback);
    }

    /// The distinct values of a component that entities share, in the order first met.
    template <typename Shared>
    void GetUniqueSharedComponents(std::vector<Shared>& values) {
        values.clear();
        ForEach([&](const Shared& value) {
            if (std::find(values.begin(), values.end(), value) == values.end()) {
                values.push_back(value);
            }
        });
    }

private:
    friend class ChunkList;
    friend class EntityQuery;

    static constexpr uint32_t MaxRows = Archetype::MaxRows;

    /// A place is an archetype's number times MaxRows, plus a row. Number 0 has no columns.
    static constexpr uint32_t Nowhere = 0;

    struct Slot {
        uint32_t Place = Nowhere;
        int32_t Version = 1;
    };

    uint32_t PlaceOf(Entity entity) const {
        if (static_cast<uint32_t>(entity.Index) >= m_slotCount ||
            m_slotData[entity.Index].Version != entity.Version) [[unlikely]] {
            return Nowhere;
        }
        return m_slotData[entity.Index].Place;
    }

    Archetype& TableAt(uint32_t place) const { return *m_archetypes[place / MaxRows - 1]; }

    [[noreturn]] void ThrowMissing(Entity entity, const ComponentType& type) const;

    /// Runs `change` now, or after the walk; either way only if the entity then exists.
    void Restructure(Entity entity, std::function<void()> change);
    void AddType(Entity entity, const ComponentType& type);
    void RemoveType(Entity entity, const ComponentType& type);
    void MoveTo(Entity entity, Archetype& target);
    void Settle(Entity entity, const Archetype& table, size_t row);
    void ListColumns(const Archetype& table);
    void Vacate(uint32_t place);
    int32_t TakeFreeIndex();

    void BeginWalk() { ++m_walks; }
    std::vector<Chunk> LendChunkList();
    void EndWalk(std::vector<Chunk> chunks);

    /// Slots live in `m_slots` until there are many; then in `m_manySlots`, which large pages back.
    std::vector<Slot> m_slots;
    std::unique_ptr<AddressSpace> m_manySlots;

    /// By type and then by archetype number: where the column starts, or null.
    std::array<std::vector<std::byte*>, MaxComponentTypes> m_columns;

    // Mirrors of the two, which spare unoptimised builds some calls.
    std::array<std::byte* const*, MaxComponentTypes> m_columnsOfType{};
    Slot* m_slotData = nullptr;
    uint32_t m_slotCount = 0;

    std::vector<int32_t> m_freeIndices;
    std::vector<std::unique_ptr<Archetype>> m_archetypes;
    std::vector<std::unique_ptr<ArchetypeMatches>> m_queries;
    int m_walks = 0;
    /// Kept from earlier walks, so that a walk allocates nothing.
    std::vector<std::vector<Chunk>> m_spareChunkLists;
    std::vector<std::pair<Entity, std::function<void()>>> m_waitingChanges;
};

}  // namespace Platform::Ecs
