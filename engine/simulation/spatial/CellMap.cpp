#include "engine/simulation/spatial/CellMap.h"

#include <algorithm>

namespace QELM::Engine {

namespace {

/// A footprint or a box of up to this many cells is always handled cell by cell.
constexpr int64_t ManyCells = 1024;

}  // namespace

bool CellMap::CellRange::HasMoreCellsThan(int64_t count) const {
    const int64_t columns = LastColumn - FirstColumn + 1;
    const int64_t rows = LastRow - FirstRow + 1;
    return columns > count || rows > count || (columns > 0 && columns * rows > count);
}

bool CellMap::CellRange::Overlaps(const CellRange& other) const {
    return FirstColumn <= other.LastColumn && other.FirstColumn <= LastColumn &&
           FirstRow <= other.LastRow && other.FirstRow <= LastRow;
}

template <typename Visitor>
void CellMap::CellRange::ForEachHash(Visitor visit) const {
    for (int64_t column = FirstColumn; column <= LastColumn; ++column) {
        for (int64_t row = FirstRow; row <= LastRow; ++row) {
            visit(Hash(static_cast<int32_t>(column), static_cast<int32_t>(row)));
        }
    }
}

int32_t CellMap::Hash(int32_t column, int32_t row) {
    uint32_t hash = ((static_cast<uint32_t>(column) * 397) ^ static_cast<uint32_t>(row)) * 9;
    hash ^= static_cast<uint32_t>(static_cast<int32_t>(hash) >> 11);
    return static_cast<int32_t>(hash * 32769);
}

void CellMap::Reserve(size_t capacity) {
    if (capacity <= m_buckets.size()) {
        return;
    }
    m_entries.reserve(capacity);
    m_buckets.assign(capacity, None);
    for (int32_t entry = 0; entry < std::ssize(m_entries); ++entry) {
        Link(entry);
    }
}

void CellMap::Clear() {
    std::ranges::fill(m_buckets, None);
    m_entries.clear();
    m_footprints.clear();
    m_giants.clear();
}

void CellMap::Add(Entity unit, FVector2 center, FP radius) {
    const CellRange cells = CellsOf(center, {radius, radius});
    if (cells.HasMoreCellsThan(ManyCells)) {
        m_giants.push_back({unit, cells});
        return;
    }
    m_footprints.push_back({unit, cells});
    cells.ForEachHash([&](int32_t hash) {
        m_entries.push_back({unit, hash, None});
        Link(static_cast<int32_t>(m_entries.size()) - 1);
    });
}

void CellMap::Collect(FVector2 center, FVector2 halfSize, std::vector<Entity>& found) const {
    const CellRange box = CellsOf(center, halfSize);
    const auto collectOverlapping = [&](const std::vector<Footprint>& footprints) {
        for (const Footprint& footprint : footprints) {
            if (footprint.Cells.Overlaps(box)) {
                found.push_back(footprint.Unit);
            }
        }
    };

    if (box.HasMoreCellsThan(std::max<int64_t>(ManyCells, std::ssize(m_footprints)))) {
        collectOverlapping(m_footprints);
    } else {
        box.ForEachHash([&](int32_t hash) {
            for (int32_t at = m_buckets[BucketOf(hash)]; at != None; at = m_entries[at].Next) {
                if (m_entries[at].CellHash == hash) {
                    found.push_back(m_entries[at].Unit);
                }
            }
        });
    }
    collectOverlapping(m_giants);
}

CellMap::CellRange CellMap::CellsOf(FVector2 center, FVector2 halfSize) const {
    const auto index = [this](FP coordinate) { return (coordinate / m_cellSize).AsInt(); };
    return {index(center.x - halfSize.x), index(center.x + halfSize.x),
            index(center.y - halfSize.y), index(center.y + halfSize.y)};
}

size_t CellMap::BucketOf(int32_t hash) const {
    return static_cast<uint32_t>(hash) & (m_buckets.size() - 1);
}

void CellMap::Link(int32_t entry) {
    int32_t& newest = m_buckets[BucketOf(m_entries[entry].CellHash)];
    m_entries[entry].Next = newest;
    newest = entry;
}

}  // namespace QELM::Engine
