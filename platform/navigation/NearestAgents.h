#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "platform/navigation/Agent.h"

namespace Platform::Navigation {

/// The few agents nearest to a point, within a greatest distance. Of two at the same distance the
/// one that comes first in the grid's order counts as nearer, so that which are kept, and in what
/// order, depends neither on the order in which they are offered nor on the standard library.
/// Distances are squared world units.
class NearestAgents {
public:
    struct Found {
        /// The squared distance, then the place in the grid's order: the bits of a float that is
        /// not negative rank as it does.
        uint64_t Rank;
        const Agent* Other;

        float DistanceSquared() const { return std::bit_cast<float>(uint32_t(Rank >> 32)); }
    };

    void Reset(size_t count, float farthestSquared) {
        m_count = count;
        m_found.clear();
        m_found.reserve(count);
        // Bits of floats that are not negative rank as the floats do, so d <= farthestSquared
        // when the rank of d at any place lies below that of the next float at the first place.
        // None is within a greatest distance that is negative or no number, and -0 is +0.
        m_bar = count == 0 || !(farthestSquared >= 0)
                    ? 0
                    : (uint64_t(std::bit_cast<uint32_t>(farthestSquared + 0.0f)) + 1) << 32;
    }

    /// Whether an agent at that distance and place, or a group of them none of which is nearer
    /// or earlier, could still be among the nearest. So a search skips what cannot change them.
    /// A distance is a sum of squares, and so never negative.
    bool MightTake(float distanceSquared, int order) const {
        return RankOf(distanceSquared, order) < m_bar;
    }

    /// For an agent within the greatest distance; one that ranks behind all that are kept, once
    /// there are enough, is passed over. Asking MightTake first spares the work of offering it.
    void Take(float distanceSquared, int order, const Agent* other) {
        const uint64_t rank = RankOf(distanceSquared, order);
        size_t at = m_found.size();
        if (HasAll()) {
            if (m_count == 0 || rank >= m_found.back().Rank) {
                return;
            }
            // The farthest kept makes room.
            --at;
        } else {
            m_found.emplace_back();
        }
        // Few are kept, so a step at a time from the back is quicker than a search.
        for (; at != 0 && m_found[at - 1].Rank > rank; --at) {
            m_found[at] = m_found[at - 1];
        }
        m_found[at] = {rank, other};
        if (HasAll()) {
            m_bar = m_found.back().Rank;
        }
    }

    /// Whether as many as were asked for lie within the greatest distance.
    bool HasAll() const { return m_found.size() >= m_count; }

    /// Nearest first.
    const std::vector<Found>& Sorted() const { return m_found; }

private:
    static uint64_t RankOf(float distanceSquared, int order) {
        return uint64_t(std::bit_cast<uint32_t>(distanceSquared)) << 32 | uint32_t(order);
    }

    size_t m_count = 0;
    /// The ranks below this might still be taken: those within the greatest distance while some
    /// are missing, then those ahead of the farthest kept.
    uint64_t m_bar = 0;
    /// The nearest so far, nearest first: never more than were asked for.
    std::vector<Found> m_found;
};

}  // namespace Platform::Navigation
