/*
 * Answers a search from a direct-mapped table when the very same bits were asked of the same mesh,
 * and otherwise runs the finder and overwrites the slot. A hit points into the corner pool and a
 * miss into the finder's own memory.
 */
#include "platform/navigation/RecentWays.h"

#include <algorithm>
#include <bit>

namespace Platform::Navigation {

// The top 14 bits of the hash give a slot from 0 to 16383. Keys that share a slot evict each
// other.
size_t RecentWays::SlotOf(const Key& key) {
    uint64_t hash = 0;
    for (const uint32_t bits : key) {
        hash = (hash ^ bits) * 0x9E3779B97F4A7C15ull;
    }
    return static_cast<size_t>(hash >> 50) & (SlotCount - 1);
}

std::span<const Vector2> RecentWays::Find(const std::shared_ptr<const NavMesh>& mesh, Vector2 start,
                                          Vector2 goal, float maxSnapDistance) {
    if (m_mesh != mesh) {
        m_mesh = mesh;
        m_ways.assign(SlotCount, {});
        m_corners.clear();
    }
    const Key key{std::bit_cast<uint32_t>(start.x), std::bit_cast<uint32_t>(start.y),
                  std::bit_cast<uint32_t>(goal.x), std::bit_cast<uint32_t>(goal.y),
                  std::bit_cast<uint32_t>(maxSnapDistance)};
    Way& way = m_ways[SlotOf(key)];
    // A kept count of 0 is a hit too: it remembers that there is no way.
    if (way.Count != Way::None && way.Ends == key) {
        return std::span(m_corners).subspan(way.Block * LongestKept, way.Count);
    }
    const auto corners = m_finder.Find(*mesh, start, goal, maxSnapDistance);
    // A way of 33 corners marks the slot as empty, yet the slot's block stays for a later way.
    way.Count = corners.size() <= LongestKept ? static_cast<uint16_t>(corners.size()) : Way::None;
    if (way.Count != Way::None) {
        // A slot keeps its block while the mesh lasts, so no two slots share corners.
        if (way.Block == Way::None) {
            way.Block = static_cast<uint16_t>(m_corners.size() / LongestKept);
            m_corners.resize(m_corners.size() + LongestKept);
        }
        way.Ends = key;
        std::ranges::copy(corners, m_corners.begin() + way.Block * LongestKept);
    }
    return corners;
}

}  // namespace Platform::Navigation
