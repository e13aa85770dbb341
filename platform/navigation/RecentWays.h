#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/navigation/PathFinder.h"

namespace Platform::Navigation {

/// A PathFinder that keeps the ways it found lately, by their ends. A way depends on nothing but
/// the mesh and its ends, so a way found again is the same to the last bit; and units that stand
/// still, or that stand together, ask for the same ways frame after frame. A fixed number of ways
/// is kept, each of a bounded length, so that the memory it holds is bounded too.
class RecentWays {
public:
    /// As PathFinder::Find, and valid until the next call. The mesh is held for as long as its
    /// ways are kept, so that no other can take its place unseen.
    std::span<const Vector2> Find(const std::shared_ptr<const NavMesh>& mesh, Vector2 start,
                                  Vector2 goal, float maxSnapDistance);

private:
    /// The bits of the ends and of the snap distance.
    using Key = std::array<uint32_t, 5>;

    static constexpr size_t SlotCount = 1 << 14;
    /// A longer way is found anew each time it is asked for.
    static constexpr size_t LongestKept = 32;

    /// Small, so that more of the slots stay at hand; the corners are kept in a pool.
    struct Way {
        Key Ends{};
        /// No more than LongestKept when a way is kept.
        uint16_t Count = None;
        /// Where the slot's corners start in the pool, in blocks of LongestKept; None until the
        /// slot first keeps a way.
        uint16_t Block = None;
        static constexpr uint16_t None = 0xFFFF;
    };
    static_assert(SlotCount < Way::None && LongestKept < Way::None);

    static size_t SlotOf(const Key& key);

    PathFinder m_finder;
    std::shared_ptr<const NavMesh> m_mesh;
    std::vector<Way> m_ways;
    std::vector<Vector2> m_corners;
};

}  // namespace Platform::Navigation
