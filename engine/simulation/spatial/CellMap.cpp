/*
 * Keeps units in a hashed grid: one flat list of entries, chained by index from the newest entry
 * of each bucket. Adding a unit makes an entry for each cell of its footprint, and a search walks
 * the chains of the cells in its box, or the units themselves if the box has too many cells. Very
 * wide units stay out of the chains in a list of their own, which each search checks.
 */
#include "engine/simulation/spatial/CellMap.h"

#include <algorithm>
#include <bit>

#include "platform/core/Errors.h"

namespace QELM::Engine {

namespace {

/// A footprint or a box of up to this many cells is always handled cell by cell.
constexpr int64_t ManyCells = 1024;

}  // namespace

bool CellMap::CellRange::HasMoreCellsThan(int64_t count) const {
    const int64_t columns = int64_t{LastColumn} - FirstColumn + 1;
    const int64_t rows = int64_t{LastRow} - FirstRow + 1;
    // Testing each side first keeps the product within range. The check for positive columns stops
    // two negative sides from multiplying to a large count. A range of 40 by 30 exceeds 1024 only
    // through the product, 1200.
    return columns > count || rows > count || (columns > 0 && columns * rows > count);
}

bool CellMap::CellRange::Overlaps(const CellRange& other) const {
    return FirstColumn <= other.LastColumn && other.FirstColumn <= LastColumn &&
           FirstRow <= other.LastRow && other.FirstRow <= LastRow;
}

template <typename Visitor>
void CellMap::CellRange::ForEachHash(Visitor visit) const {
    // The counters are wider than the bounds, so a last column at the top of the 32-bit range
    // still ends the loop.
    for (int64_t column = FirstColumn; column <= LastColumn; ++column) {
        for (int64_t row = FirstRow; row <= LastRow; ++row) {
            visit(Hash(static_cast<int32_t>(column), static_cast<int32_t>(row)));
        }
    }
}

CellMap::CellMap(int cellSize) : m_cellShift(std::countr_zero(static_cast<unsigned>(cellSize))) {
    if (cellSize < 2 || !std::has_single_bit(static_cast<unsigned>(cellSize))) {
        throw Platform::ArgumentOutOfRangeError(
            fmt::format("A cell size must be a power of two of at least 2, not {}.", cellSize));
    }
}

int32_t CellMap::Hash(int32_t column, int32_t row) {
    uint32_t hash = ((static_cast<uint32_t>(column) * 397) ^ static_cast<uint32_t>(row)) * 9;
    // The shift is done on the signed value, so it copies the sign bit downwards; the other steps
    // are unsigned, where overflow wraps by definition.
    hash ^= static_cast<uint32_t>(static_cast<int32_t>(hash) >> 11);
    return static_cast<int32_t>(hash * 32769);
}

inline CellMap::CellRange CellMap::CellsOf(FVector2 center, FVector2 halfSize) const {
    return {CellOf(center.x - halfSize.x), CellOf(center.x + halfSize.x),
            CellOf(center.y - halfSize.y), CellOf(center.y + halfSize.y)};
}

inline int32_t CellMap::CellOf(FP coordinate) const {
    // The whole part of coordinate / size in FP, whose quotient rounds to the nearest step with
    // ties away from zero: for a power of two that is the magnitude plus half the size, shifted.
    const int64_t raw = coordinate.Raw();
    const uint64_t magnitude = raw < 0 ? -static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
    const uint64_t quotient = (magnitude + ((uint64_t{1} << m_cellShift) >> 1)) >> m_cellShift;
    const auto signedQuotient = static_cast<int64_t>(raw < 0 ? -quotient : quotient);
    // The right shift rounds down, not towards zero: with cells of 8, the coordinate 12 is in cell
    // 1 and -4 in cell -1, so cell 0 is no wider than the others.
    return static_cast<int32_t>(signedQuotient >> FP::FRACTIONAL_PLACES);
}

void CellMap::Reserve(size_t capacity) {
    if (capacity <= m_buckets.size()) {
        return;
    }
    m_entries.reserve(capacity);
    m_buckets.assign(capacity, None);
    // Emptying the buckets cut the chains, so the entries are linked again, oldest first, which
    // restores the newest-first order.
    for (int32_t entry = 0; entry < std::ssize(m_entries); ++entry) {
        Link(entry);
    }
}

void CellMap::Clear() {
    std::ranges::fill(m_buckets, None);
    m_entries.clear();
    m_giants.clear();
}

void CellMap::Add(const Registration& unit) {
    const CellRange cells = CellsOf(unit.Center, {unit.Radius, unit.Radius});
    if (cells.HasMoreCellsThan(ManyCells)) {
        m_giants.push_back({unit.Unit, cells});
        return;
    }
    cells.ForEachHash([&](int32_t hash) {
        const auto entry = static_cast<int32_t>(m_entries.size());
        // This reference survives the push below, which grows only the entries.
        int32_t& newest = m_buckets[BucketOf(hash)];
        m_entries.push_back({unit.Unit, hash, newest});
        newest = entry;
    });
}

void CellMap::Collect(FVector2 center, FVector2 halfSize, std::span<const Registration> entered,
                      std::vector<Entity>& found) const {
    const CellRange box = CellsOf(center, halfSize);
    // Giants have no entries, so they don't count. With 5000 units, 10 of them giants, a box of up
    // to 4990 cells is still searched cell by cell.
    const int64_t enteredCellByCell = std::ssize(entered) - std::ssize(m_giants);
    if (box.HasMoreCellsThan(std::max<int64_t>(ManyCells, enteredCellByCell))) {
        for (const Registration& unit : entered) {
            const CellRange cells = CellsOf(unit.Center, {unit.Radius, unit.Radius});
            // Giants are skipped here because the loop at the end adds them for both ways of
            // searching.
            if (!cells.HasMoreCellsThan(ManyCells) && cells.Overlaps(box)) {
                found.push_back(unit.Unit);
            }
        }
    } else {
        box.ForEachHash([&](int32_t hash) {
            for (int32_t at = m_buckets[BucketOf(hash)]; at != None; at = m_entries[at].Next) {
                if (m_entries[at].CellHash == hash) {
                    found.push_back(m_entries[at].Unit);
                }
            }
        });
    }
    for (const Giant& giant : m_giants) {
        if (giant.Cells.Overlaps(box)) {
            found.push_back(giant.Unit);
        }
    }
}

size_t CellMap::BucketOf(int32_t hash) const {
    // The mask equals a remainder only for a power of two: with 256 buckets, hash -1 goes to
    // bucket 255.
    return static_cast<uint32_t>(hash) & (m_buckets.size() - 1);
}

void CellMap::Link(int32_t entry) {
    int32_t& newest = m_buckets[BucketOf(m_entries[entry].CellHash)];
    m_entries[entry].Next = newest;
    newest = entry;
}

}  // namespace QELM::Engine
