#include "platform/navigation/VelocityChoice.h"

#include <algorithm>

namespace Platform::Navigation {

bool VelocityChoice::Allows(Vector2 velocity) const {
    return std::ranges::all_of(
        m_limits, [&](const Limit& limit) { return Dot(velocity, limit.Normal) >= limit.Least; });
}

Vector2 VelocityChoice::NearestTo(Vector2 wish, float maxSpeed) const {
    for (const float share : {0.0f, 0.03f, 0.1f, 0.25f, 0.5f, 1.0f, 2.0f}) {
        if (const auto velocity = Solve(wish, maxSpeed, share * maxSpeed)) {
            return *velocity;
        }
    }
    return Vector2(0);
}

// When a further limit rules out the best velocity so far, the new best lies on that limit's edge.
std::optional<Vector2> VelocityChoice::Solve(Vector2 wish, float maxSpeed, float slack) const {
    std::optional<Vector2> best = ClampLength(wish, maxSpeed);
    for (size_t i = 0; best && i < m_limits.size(); ++i) {
        if (Dot(*best, m_limits[i].Normal) < m_limits[i].LeastWith(slack)) {
            best = SolveOnEdge(i, wish, maxSpeed, slack);
        }
    }
    return best;
}

std::optional<Vector2> VelocityChoice::SolveOnEdge(size_t index, Vector2 wish, float maxSpeed,
                                                   float slack) const {
    const Vector2 normal = m_limits[index].Normal;
    const float least = m_limits[index].LeastWith(slack);
    if (std::abs(least) > maxSpeed) {
        return std::nullopt;
    }
    const Vector2 base = normal * least;
    const Vector2 along(-normal.y, normal.x);
    float high = std::sqrt(maxSpeed * maxSpeed - least * least);
    float low = -high;
    for (size_t i = 0; i < index; ++i) {
        const float gain = Dot(along, m_limits[i].Normal);
        const float lack = m_limits[i].LeastWith(slack) - Dot(base, m_limits[i].Normal);
        if (gain > 1e-6f) {
            low = std::max(low, lack / gain);
        } else if (gain < -1e-6f) {
            high = std::min(high, lack / gain);
        } else if (lack > 1e-6f) {
            return std::nullopt;
        }
    }
    return low <= high ? std::optional(base + along * Clamp(Dot(wish, along), low, high))
                       : std::nullopt;
}

}  // namespace Platform::Navigation
