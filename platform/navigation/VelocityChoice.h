#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "platform/geometry/Vector.h"

namespace Platform::Navigation {

/// Picks the velocity nearest to a wish among those that a set of half-planes allows.
class VelocityChoice {
public:
    void Clear();

    /// Allows the velocities v with dot(v, unitNormal) >= least. When nothing satisfies every
    /// limit, all give way evenly except the firm ones, which must allow standing still.
    void Add(Vector2 unitNormal, float least, bool firm) {
        if (m_count + 1 + Padding > m_room) {
            Grow();
        }
        m_normalX[m_count] = unitNormal.x;
        m_normalY[m_count] = unitNormal.y;
        m_least[m_count] = least;
        m_gives[m_count] = firm ? 0 : ~0u;
        ++m_count;
        // In the order of the limits, as a walk over them all would take them.
        m_highest = std::max(m_highest, least);
        m_longestSquared = std::max(m_longestSquared, LengthSquared(unitNormal));
    }

    bool Allows(Vector2 velocity) const;

    Vector2 NearestTo(Vector2 wish, float maxSpeed) const;

private:
    /// A bound past which a limit cannot be met by any velocity that a solve for this wish tries.
    float Unreachable(Vector2 wish, float maxSpeed) const;
    /// `start` is the wish cut to `maxSpeed`, the same whatever the slack. `slack` is the
    /// share's place among the Slacks.
    std::optional<Vector2> Solve(Vector2 start, Vector2 wish, float maxSpeed, size_t slack) const;
    /// The first limit from `from` on that the velocity falls short of, or the count of limits.
    size_t FirstShortOf(Vector2 velocity, size_t from) const;
    /// The best velocity on the edge of limit `index` that the limits before it allow, with
    /// their bounds as the solve under way, of the `slack`th slack, set them.
    std::optional<Vector2> SolveOnEdge(size_t index, Vector2 wish, float maxSpeed,
                                       size_t slack) const;

    /// Of the edge of one limit, with one slack: where along it the limits before it allow, or
    /// that they allow nowhere. It does not depend on the wish.
    struct Edge {
        /// The bounds are known while this is the choice's stamp.
        uint64_t Stamp = 0;
        bool Open = false;
        float Low = 0;
        float High = 0;
    };
    /// Works out the bounds of the edge of limit `index` with the bounds of the solve under way.
    void Measure(Edge& edge, size_t index, float maxSpeed) const;
    /// Makes room for a limit more and for the padding after it.
    void Grow();
    /// Fills the places after the last limit with limits that every velocity meets, so that a
    /// solve may read four at a time past the end.
    void Pad() const;

    /// The shares of the speed by which the limits that give way give, tried in turn.
    static constexpr std::array<float, 7> Slacks{0.0f, 0.03f, 0.1f, 0.25f, 0.5f, 1.0f, 2.0f};

    /// The limits, field by field, each followed by `Padding` that every velocity meets.
    static constexpr size_t Padding = 3;
    size_t m_count = 0;
    /// Room for this many, padding and all.
    size_t m_room = 0;
    mutable std::vector<float> m_normalX;
    mutable std::vector<float> m_normalY;
    mutable std::vector<float> m_least;
    /// All bits set for a limit that gives way, none for a firm one.
    mutable std::vector<uint32_t> m_gives;
    /// Of the limits so far: the highest bound, and the longest normal's square, at least 1.
    float m_highest = -std::numeric_limits<float>::infinity();
    float m_longestSquared = 1;
    /// By limit and slack, for the speed of the last choice since the last Clear().
    mutable std::vector<Edge> m_edges;
    mutable uint64_t m_stamp = 1;
    mutable float m_edgesSpeed = 0;
    /// Scratch of a solve: each limit's bound with its slack, kept so as not to allocate.
    mutable std::vector<float> m_leasts;
};

}  // namespace Platform::Navigation
