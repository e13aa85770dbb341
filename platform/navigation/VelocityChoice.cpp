#include "platform/navigation/VelocityChoice.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Platform::Navigation {

bool VelocityChoice::Allows(Vector2 velocity) const {
    return std::ranges::all_of(
        m_limits, [&](const Limit& limit) { return Dot(velocity, limit.Normal) >= limit.Least; });
}

Vector2 VelocityChoice::NearestTo(Vector2 wish, float maxSpeed) const {
    const Vector2 start = ClampLength(wish, maxSpeed);
    const float unreachable = Unreachable(wish, maxSpeed);
    // A limit's bound with any slack is no lower than its bound less the slack, and rounding keeps
    // their order, so the highest bound less the slack rules out a slack or nothing does.
    float highest = -std::numeric_limits<float>::infinity();
    for (const Limit& limit : m_limits) {
        highest = std::max(highest, limit.Least);
    }
    for (const float share : {0.0f, 0.03f, 0.1f, 0.25f, 0.5f, 1.0f, 2.0f}) {
        const float slack = share * maxSpeed;
        if (highest - slack > unreachable) {
            continue;
        }
        if (const auto velocity = Solve(start, wish, maxSpeed, slack)) {
            return *velocity;
        }
    }
    return Vector2(0);
}

// Every velocity that a solve tries is no longer than `maxSpeed` times the length of a limit's
// normal, the wish's cut aside, and the solve gives up on the edge of a limit whose bound is past
// `maxSpeed`. So a limit whose bound lies past what any such velocity can reach along its normal,
// rounding and all, makes the solve fail when it comes to it, or sooner. With a wish that is not
// finite (whose cut may be no number, which passes every limit) or a speed whose square is past
// the floats or lost below them, nothing is ruled out.
float VelocityChoice::Unreachable(Vector2 wish, float maxSpeed) const {
    constexpr float nothing = std::numeric_limits<float>::infinity();
    if (!(maxSpeed >= 1e-10f && maxSpeed <= 1e18f && std::isfinite(LengthSquared(wish)))) {
        return nothing;
    }
    float longestSquared = 1;
    for (const Limit& limit : m_limits) {
        longestSquared = std::max(longestSquared, LengthSquared(limit.Normal));
    }
    return maxSpeed * longestSquared * 1.001f;
}

// When a further limit rules out the best velocity so far, the new best lies on that limit's edge.
std::optional<Vector2> VelocityChoice::Solve(Vector2 start, Vector2 wish, float maxSpeed,
                                             float slack) const {
    std::optional<Vector2> best = start;
    // Each limit's bound with this slack is worked out once, as the edges of later limits read
    // the bounds of all before them.
    m_leasts.resize(m_limits.size());
    for (size_t i = 0; best && i < m_limits.size(); ++i) {
        m_leasts[i] = m_limits[i].LeastWith(slack);
        if (Dot(*best, m_limits[i].Normal) < m_leasts[i]) {
            best = SolveOnEdge(i, wish, maxSpeed);
        }
    }
    return best;
}

std::optional<Vector2> VelocityChoice::SolveOnEdge(size_t index, Vector2 wish,
                                                   float maxSpeed) const {
    const Vector2 normal = m_limits[index].Normal;
    const float least = m_leasts[index];
    if (std::abs(least) > maxSpeed) {
        return std::nullopt;
    }
    const Vector2 base = normal * least;
    const Vector2 along(-normal.y, normal.x);
    float high = std::sqrt(maxSpeed * maxSpeed - least * least);
    float low = -high;
    for (size_t i = 0; i < index; ++i) {
        const float gain = Dot(along, m_limits[i].Normal);
        const float lack = m_leasts[i] - Dot(base, m_limits[i].Normal);
        if (gain > 1e-6f) {
            low = std::max(low, lack / gain);
        } else if (gain < -1e-6f) {
            high = std::min(high, lack / gain);
        } else if (lack > 1e-6f) {
            return std::nullopt;
        }
        // The bounds only ever close in, so once they have crossed no later limit parts them.
        if (low > high) {
            return std::nullopt;
        }
    }
    return low <= high ? std::optional(base + along * Clamp(Dot(wish, along), low, high))
                       : std::nullopt;
}

}  // namespace Platform::Navigation
