#pragma once

#include <functional>
#include <type_traits>
#include <vector>

#include "platform/ecs/Chunk.h"

namespace Platform::Ecs {

/// The archetypes that have all of some component types, in the order of their creation. The
/// EntityManager keeps the list up to date.
struct ArchetypeMatches {
    ComponentMask Required;
    std::vector<Archetype*> Archetypes;
};

/// Reads the component types off the parameters of a ForEach callback.
template <typename CallOperator>
struct RowVisitor;

template <typename Callback, typename... Parameters>
struct RowVisitor<void (Callback::*)(Parameters...) const> {
    static const ComponentTypes& Types() { return TypesOf<std::remove_cvref_t<Parameters>...>(); }

    static void Visit(const Chunk& chunk, const Callback& callback) {
        VisitRows(chunk.Count(), callback,
                  chunk.Components<std::remove_cvref_t<Parameters>>().data()...);
    }

    /// The compiler does several rows at once only in a loop of known length that it knows to
    /// carry nothing from one row to the next. A call touches only its own row of each column, so
    /// the rows go in blocks of a fixed length that say so. A callback that reaches other rows
    /// through the store's look-ups is never done several at once: their checks branch.
    static void VisitRows(size_t count, const Callback& callback,
                          std::remove_cvref_t<Parameters>*... columns) {
        constexpr size_t Block = 8;
        size_t row = 0;
        for (; row + Block <= count; row += Block) {
#if defined(__clang__)
#pragma clang loop vectorize(assume_safety)
#else
#pragma GCC ivdep
#endif
            for (size_t i = 0; i < Block; ++i) {
                callback(columns[row + i]...);
            }
        }
        for (; row < count; ++row) {
            callback(columns[row]...);
        }
    }
};

template <typename Callback>
using RowVisitorOf = RowVisitor<decltype(&Callback::operator())>;

/// All entities that have some set of components: archetypes in the order of their creation, and
/// in each the entities as they came, a removed one's place being taken by the last.
/// A cheap value, good for as long as its EntityManager lives. A default one may only be assigned.
class EntityQuery {
public:
    EntityQuery() = default;
    EntityQuery(EntityManager& manager, const ArchetypeMatches& matches)
        : m_manager(&manager), m_matches(&matches) {}

    bool IsEmptyIgnoreFilter() const;
    int CalculateEntityCount() const;
    std::vector<Entity> ToEntityArray() const;

    /// Starts a walk; see EntityManager for what may be done during one.
    ChunkList Chunks() const;

    /// Calls a lambda for each entity. Its parameters say which components it wants:
    ///
    ///     query.ForEach([&](Entity unit, Health& health, const Buffer<Tag>& tags) { ... });
    template <typename Callback>
    void ForEach(const Callback& callback) const {
        for (const Chunk& chunk : Chunks()) {
            RowVisitorOf<Callback>::Visit(chunk, callback);
        }
    }

    /// Narrows this copy of the query to the entities that share a value of one of its components.
    template <typename Shared>
    void SetFilter(const Shared& value) {
        m_filterType = &TypeOf<Shared>;
        m_filter = [value](const void* column, size_t row, size_t count, bool shared) {
            const auto* values = static_cast<const Shared*>(column);
            while (row < count && (values[row] == value) == shared) {
                ++row;
            }
            return row;
        };
    }

    void ResetFilter();

    bool HasSameTypes(const EntityQuery& other) const { return m_matches == other.m_matches; }

private:
    void AppendFilteredRuns(const Archetype& archetype, std::vector<Chunk>& chunks) const;

    EntityManager* m_manager = nullptr;
    const ArchetypeMatches* m_matches = nullptr;
    const ComponentType* m_filterType = nullptr;
    /// The first row from `row` on whose value shares the filter's when `shared` is false, or does
    /// not when it is true; `count` when there is none. So a walk calls it once a run, not a row.
    std::function<size_t(const void* column, size_t row, size_t count, bool shared)> m_filter;
};

}  // namespace Platform::Ecs
