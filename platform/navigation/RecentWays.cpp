#include "platform/navigation/RecentWays.h"

#include <bit>

namespace Platform::Navigation {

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
    }
    const Key key{std::bit_cast<uint32_t>(start.x), std::bit_cast<uint32_t>(start.y),
                  std::bit_cast<uint32_t>(goal.x), std::bit_cast<uint32_t>(goal.y),
                  std::bit_cast<uint32_t>(maxSnapDistance)};
    Way& way = m_ways[SlotOf(key)];
    if (way.Known && way.Ends == key) {
        return way.Corners;
    }
    const auto corners = m_finder.Find(*mesh, start, goal, maxSnapDistance);
    way.Known = corners.size() <= LongestKept;
    if (way.Known) {
        way.Ends = key;
        way.Corners.assign(corners.begin(), corners.end());
    }
    return corners;
}

}  // namespace Platform::Navigation
