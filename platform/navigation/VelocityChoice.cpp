#include "platform/navigation/VelocityChoice.h"

#include <bit>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Platform::Navigation {

void VelocityChoice::Clear() {
    m_count = 0;
    ++m_stamp;
    m_highest = -std::numeric_limits<float>::infinity();
    m_longestSquared = 1;
}

void VelocityChoice::Grow() {
    m_room = std::max<size_t>(2 * m_room, 32);
    m_normalX.resize(m_room);
    m_normalY.resize(m_room);
    m_least.resize(m_room);
    m_gives.resize(m_room);
    m_edges.resize(m_room * Slacks.size());
}

// A limit of padding has no normal and a bound of minus infinity, which the dot product of any
// velocity with no normal, nought or no number, never falls short of.
void VelocityChoice::Pad() const {
    for (size_t i = m_count; i < m_count + Padding && i < m_room; ++i) {
        m_normalX[i] = 0;
        m_normalY[i] = 0;
        m_least[i] = -std::numeric_limits<float>::infinity();
        m_gives[i] = 0;
    }
}

bool VelocityChoice::Allows(Vector2 velocity) const {
    for (size_t i = 0; i < m_count; ++i) {
        if (!(Dot(velocity, Vector2(m_normalX[i], m_normalY[i])) >= m_least[i])) {
            return false;
        }
    }
    return true;
}

Vector2 VelocityChoice::NearestTo(Vector2 wish, float maxSpeed) const {
    const Vector2 start = ClampLength(wish, maxSpeed);
    const float unreachable = Unreachable(wish, maxSpeed);
    Pad();
    // An edge's bounds read the edge's limit and those before it, with their bounds less the
    // slack, a share of the speed; not the wish. So they hold for every choice with this speed
    // until the limits are cleared, as limits only ever come after those that were read. An
    // agent asks twice: for its wish, to see how far it leans, and for where it leans to.
    if (std::bit_cast<uint32_t>(maxSpeed) != std::bit_cast<uint32_t>(m_edgesSpeed)) {
        m_edgesSpeed = maxSpeed;
        ++m_stamp;
    }
    // A limit's bound with any slack is no lower than its bound less the slack, and rounding keeps
    // their order, so the highest bound less the slack rules out a slack or nothing does.
    for (size_t each = 0; each < Slacks.size(); ++each) {
        const float slack = Slacks[each] * maxSpeed;
        if (m_highest - slack > unreachable) {
            continue;
        }
        if (const auto velocity = Solve(start, wish, maxSpeed, each)) {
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
    return maxSpeed * m_longestSquared * 1.001f;
}

// These two are called for every edge, and so are kept in the solve's loop.
[[gnu::always_inline]] inline size_t VelocityChoice::FirstShortOf(Vector2 velocity,
                                                                  size_t from) const {
#if defined(__SSE2__)
    // The products and their sum are rounded lane by lane as one at a time would be. Lanes past
    // the last limit read the padding's normals and whatever bounds an earlier solve left there.
    const __m128 x = _mm_set1_ps(velocity.x);
    const __m128 y = _mm_set1_ps(velocity.y);
    for (size_t i = from; i < m_count; i += 4) {
        const __m128 dot = _mm_add_ps(_mm_mul_ps(x, _mm_loadu_ps(&m_normalX[i])),
                                      _mm_mul_ps(y, _mm_loadu_ps(&m_normalY[i])));
        if (const int fallenShort =
                _mm_movemask_ps(_mm_cmplt_ps(dot, _mm_loadu_ps(&m_leasts[i])))) {
            return std::min(i + std::countr_zero(static_cast<unsigned>(fallenShort)), m_count);
        }
    }
    return m_count;
#else
    for (size_t i = from; i < m_count; ++i) {
        if (Dot(velocity, Vector2(m_normalX[i], m_normalY[i])) < m_leasts[i]) {
            return i;
        }
    }
    return m_count;
#endif
}

[[gnu::always_inline]] inline std::optional<Vector2> VelocityChoice::SolveOnEdge(
    size_t index, Vector2 wish, float maxSpeed, size_t slack) const {
    Edge& edge = m_edges[index * Slacks.size() + slack];
    if (edge.Stamp != m_stamp) {
        Measure(edge, index, maxSpeed);
    }
    if (!edge.Open) {
        return std::nullopt;
    }
    const Vector2 normal(m_normalX[index], m_normalY[index]);
    const Vector2 along(-normal.y, normal.x);
    return normal * m_leasts[index] + along * Clamp(Dot(wish, along), edge.Low, edge.High);
}

// When a further limit rules out the best velocity so far, the new best lies on that limit's edge.
std::optional<Vector2> VelocityChoice::Solve(Vector2 start, Vector2 wish, float maxSpeed,
                                             size_t each) const {
    const float slack = Slacks[each] * maxSpeed;
    // Each limit's bound with this slack is worked out once, as the edges of later limits read
    // the bounds of all before them. A firm bound has +0 taken off, which leaves every number as
    // it was, -0 too; a bound that is no number stays one, met by nothing.
    if (m_leasts.size() < m_room) {
        m_leasts.resize(m_room);
    }
#if defined(__SSE2__)
    const __m128 slacks = _mm_set1_ps(slack);
    for (size_t i = 0; i < m_count; i += 4) {
        const __m128 gives =
            _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&m_gives[i])));
        _mm_storeu_ps(&m_leasts[i],
                      _mm_sub_ps(_mm_loadu_ps(&m_least[i]), _mm_and_ps(slacks, gives)));
    }
#else
    for (size_t i = 0; i < m_count; ++i) {
        m_leasts[i] = m_gives[i] != 0 ? m_least[i] - slack : m_least[i];
    }
#endif
    std::optional<Vector2> best = start;
    for (size_t i = FirstShortOf(start, 0); i < m_count; i = FirstShortOf(*best, i + 1)) {
        best = SolveOnEdge(i, wish, maxSpeed, each);
        if (!best) {
            return std::nullopt;
        }
    }
    return best;
}

void VelocityChoice::Measure(Edge& edge, size_t index, float maxSpeed) const {
    edge.Stamp = m_stamp;
    edge.Open = false;
    const Vector2 normal(m_normalX[index], m_normalY[index]);
    const float least = m_leasts[index];
    if (std::abs(least) > maxSpeed) {
        return;
    }
    const Vector2 base = normal * least;
    const Vector2 along(-normal.y, normal.x);
    float high = std::sqrt(maxSpeed * maxSpeed - least * least);
    float low = -high;
    for (size_t i = 0; i < index; ++i) {
        const Vector2 other(m_normalX[i], m_normalY[i]);
        const float gain = Dot(along, other);
        const float lack = m_leasts[i] - Dot(base, other);
        if (gain > 1e-6f) {
            low = std::max(low, lack / gain);
        } else if (gain < -1e-6f) {
            high = std::min(high, lack / gain);
        } else if (lack > 1e-6f) {
            return;
        }
        // The bounds only ever close in, so once they have crossed no later limit parts them.
        if (low > high) {
            return;
        }
    }
    edge.Open = low <= high;
    edge.Low = low;
    edge.High = high;
}

}  // namespace Platform::Navigation
