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

    std::optional<Vector2> Solve(Vector2 wish, float maxSpeed, float slack) const;
    std::optional<Vector2> SolveOnEdge(size_t index, Vector2 wish, float maxSpeed,
                                       float slack) const;

    std::vector<Limit> m_limits;
};

}  // namespace Platform::Navigation
