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
        m_farthestSquared = farthestSquared;
        m_full = false;
        m_found.clear();
    }

    /// Whether an agent at that distance and place, or a group of them none of which is nearer
    /// or earlier, could still be among the nearest. So a search skips what cannot change them.
    /// A distance is a sum of squares, and so never negative.
    bool MightTake(float distanceSquared, int order) const {
        if (!m_full) {
            return m_count > 0 && distanceSquared <= m_farthestSquared;
        }
        return RankOf(distanceSquared, order) < m_worst;
    }

    /// For an agent within the greatest distance. It is weighed only at the end, so that a
    /// sweep through a few agents costs no more than a copy of each.
    void Add(float distanceSquared, int order, const Agent* other) {
        m_found.push_back({RankOf(distanceSquared, order), other});
    }

    /// Only for an agent of which MightTake holds.
    void Take(float distanceSquared, int order, const Agent* other) {
        m_found.push_back({RankOf(distanceSquared, order), other});
        // The first time that there are enough gives MightTake a bound at once; after that the
        // candidates are weeded out only now and then.
        if (m_found.size() >= (m_full ? 2 * m_count + 8 : m_count)) {
            KeepNearest();
        }
    }

    /// Whether as many as were asked for lie within the greatest distance.
    bool HasAll() const { return m_found.size() >= m_count; }

    /// Nearest first.
    const std::vector<Found>& Sorted() {
        const size_t kept = std::min(m_found.size(), m_count);
        std::ranges::partial_sort(m_found, m_found.begin() + static_cast<std::ptrdiff_t>(kept), {},
                                  &Found::Rank);
        m_found.resize(kept);
        return m_found;
    }

private:
    static uint64_t RankOf(float distanceSquared, int order) {
        return uint64_t(std::bit_cast<uint32_t>(distanceSquared)) << 32 | uint32_t(order);
    }

    void KeepNearest() {
        const auto last = m_found.begin() + static_cast<std::ptrdiff_t>(m_count) - 1;
        std::ranges::nth_element(m_found, last, {}, &Found::Rank);
        m_worst = last->Rank;
        m_found.resize(m_count);
        m_full = true;
    }

    size_t m_count = 0;
    float m_farthestSquared = 0;
    /// Once full, only what ranks before the worst that is kept can be among the nearest.
    bool m_full = false;
    uint64_t m_worst = 0;
    std::vector<Found> m_found;
};

}  // namespace Platform::Navigation
