#pragma once

#include <cstdint>
#include <vector>

#include "engine/common/Types.h"

namespace QELM::Engine {

/// One level of the spatial grid: the units whose footprints reach into each square cell of the
/// ground. Cells are known by a hash, so a search can also meet units of other cells.
class CellMap {
public:
    explicit CellMap(int cellSize) : m_cellSize(cellSize) {}

    /// Makes room for this many entries, a power of two. More can be added all the same.
    void Reserve(size_t capacity);
    void Clear();

    void Add(Entity unit, FVector2 center, FP radius);

    /// Appends the units of the cells that a box touches, column by column, some more than once.
    /// A box of very many cells costs one walk over the units instead, and gives their order.
    void Collect(FVector2 center, FVector2 halfSize, std::vector<Entity>& found) const;

    static int32_t Hash(int32_t column, int32_t row);

private:
    static constexpr int32_t None = -1;

    /// All four bounds are inclusive.
    struct CellRange {
        int64_t FirstColumn, LastColumn, FirstRow, LastRow;

        bool HasMoreCellsThan(int64_t count) const;
        bool Overlaps(const CellRange& other) const;

        template <typename Visitor>
        void ForEachHash(Visitor visit) const;
    };

    struct Footprint {
        Entity Unit;
        CellRange Cells;
    };

    struct Entry {
        Entity Unit;
        int32_t CellHash;
        int32_t Next;
    };

    CellRange CellsOf(FVector2 center, FVector2 halfSize) const;
    size_t BucketOf(int32_t hash) const;
    void Link(int32_t entry);

    FP m_cellSize;
    /// The newest entry of each bucket.
    std::vector<int32_t> m_buckets{None};
    std::vector<Entry> m_entries;
    std::vector<Footprint> m_footprints;
    /// Units too wide to be entered cell by cell.
    std::vector<Footprint> m_giants;
};

}  // namespace QELM::Engine
