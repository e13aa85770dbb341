#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/common/Types.h"

namespace QELM::Engine {

/// One level of the spatial grid: the units whose footprints reach into each square cell of the
/// ground. Cells are known by a hash, so a search can also meet units of other cells.
class CellMap {
public:
    /// A unit as it stood when it was entered.
    struct Registration {
        Entity Unit;
        FVector2 Center;
        FP Radius;
    };

    /// The size is a power of two of at least 2, so that finding a cell needs no division.
    explicit CellMap(int cellSize);

    /// Makes room for this many entries, a power of two. More can be added all the same.
    void Reserve(size_t capacity);
    void Clear();

    void Add(const Registration& unit);

    /// Appends the units of the cells that a box touches, column by column, some more than once.
    /// A box of very many cells costs one walk over the units instead, and gives their order:
    /// `entered` must be the units added since the last Clear, in order.
    void Collect(FVector2 center, FVector2 halfSize, std::span<const Registration> entered,
                 std::vector<Entity>& found) const;

    static int32_t Hash(int32_t column, int32_t row);

private:
    static constexpr int32_t None = -1;

    /// All four bounds are inclusive.
    struct CellRange {
        int32_t FirstColumn, LastColumn, FirstRow, LastRow;

        bool HasMoreCellsThan(int64_t count) const;
        bool Overlaps(const CellRange& other) const;

        template <typename Visitor>
        void ForEachHash(Visitor visit) const;
    };

    struct Giant {
        Entity Unit;
        CellRange Cells;
    };

    struct Entry {
        Entity Unit;
        int32_t CellHash;
        int32_t Next;
    };

    CellRange CellsOf(FVector2 center, FVector2 halfSize) const;
    int32_t CellOf(FP coordinate) const;
    size_t BucketOf(int32_t hash) const;
    void Link(int32_t entry);

    /// log2 of the cell size.
    int m_cellShift = 0;
    /// The newest entry of each bucket.
    std::vector<int32_t> m_buckets{None};
    std::vector<Entry> m_entries;
    /// Units too wide to be entered cell by cell.
    std::vector<Giant> m_giants;
};

}  // namespace QELM::Engine
