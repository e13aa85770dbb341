#pragma once

#include <optional>
#include <vector>

#include "platform/geometry/Vector.h"

namespace Platform::Navigation {

/// Picks the velocity nearest to a wish among those that a set of half-planes allows.
class VelocityChoice {
public:
    void Clear() { m_limits.clear(); }

    /// Allows the velocities v with dot(v, unitNormal) >= least. When nothing satisfies every
    /// limit, all give way evenly except the firm ones, which must allow standing still.
    void Add(Vector2 unitNormal, float least, bool firm) {
        m_limits.push_back({unitNormal, least, firm});
    }

    bool Allows(Vector2 velocity) const;

    Vector2 NearestTo(Vector2 wish, float maxSpeed) const;

private:
    struct Limit {
        Vector2 Normal;
        float Least;
        bool Firm;

        float LeastWith(float slack) const { return Firm ? Least : Least - slack; }
    };

    /// A bound past which a limit cannot be met by any velocity that a solve for this wish tries.
    float Unreachable(Vector2 wish, float maxSpeed) const;
    /// `start` is the wish cut to `maxSpeed`, the same whatever the slack.
    std::optional<Vector2> Solve(Vector2 start, Vector2 wish, float maxSpeed, float slack) const;
    /// The best velocity on the edge of limit `index` that the limits before it allow, with
    /// their bounds as the solve under way set them.
    std::optional<Vector2> SolveOnEdge(size_t index, Vector2 wish, float maxSpeed) const;

    std::vector<Limit> m_limits;
    /// Scratch of a solve: each limit's bound with its slack, kept so as not to allocate.
    mutable std::vector<float> m_leasts;
};

}  // namespace Platform::Navigation
