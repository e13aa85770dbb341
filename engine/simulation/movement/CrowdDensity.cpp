#include "engine/simulation/movement/CrowdDensity.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace QELM::Engine {
namespace {

using Platform::Navigation::Agent;

/// Below this, the sums of squared radii say nothing that a visit would not.
constexpr float SmallestArea = 1e-20f;

/// The float nearest to `value` on the side asked for.
float FloatBelow(double value) {
    const auto rounded = static_cast<float>(value);
    return rounded > value ? std::nextafter(rounded, -INFINITY) : rounded;
}

float FloatAbove(double value) {
    const auto rounded = static_cast<float>(value);
    return rounded < value ? std::nextafter(rounded, INFINITY) : rounded;
}

bool SameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

}  // namespace

float CrowdDensity::InCircle(Vector2 centre, float radius, float enough) const {
    const float area = radius * radius;
    size_t found = 0;
    float covered = 0;
    m_crowd.VisitInCircle(centre, radius, [&](const Agent& other) {
        ++found;
        const float depth = radius - Platform::Distance(other.Position, centre);
        const float share = depth * 0.5f / other.Radius + 0.5f;
        if (share > 0) {
            covered += std::min(1.0f, share) * (other.Radius * other.Radius);
        }
        return found < 2 || !(covered / area > enough);
    });
    return found == 1 ? 0 : covered / area;
}

// Nothing that the visit adds for an agent is more than its square, and an agent that stands deep
// within the circle adds the whole of it. So the crowd's sums of squares bound the visit's sum from
// both sides, and where a bound, with room for the rounding of the sums and of the visit's own
// float sum in whatever order, lies clear of `enough`, it tells what the visit would answer, bit
// for bit. Otherwise the visit is made.
CrowdDensity::Side CrowdDensity::SideOf(Vector2 centre, float radius, float enough) const {
    const float area = radius * radius;
    const double rounding = static_cast<double>(m_crowd.Count()) * 0x1p-23;
    if (std::isfinite(area) && area >= SmallestArea && std::isfinite(enough) && rounding < 0.5) {
        // Deep enough that the share of the largest is whole after any rounding of the distance.
        const double within = static_cast<double>(radius) - m_crowd.LargestRadius() -
                              static_cast<double>(radius) * 0x1p-11;
        const auto isAbove = [&](const auto& deep) {
            return deep.Known && deep.Count >= 2 &&
                   FloatBelow(deep.Sum * (1 - rounding) - deep.Error) / area > enough;
        };
        // A crowd about the centre is mostly told by the square within the circle, in one step,
        // and at a crowded destination most circles are crowded.
        if (isAbove(m_crowd.SquaredRadiiInSquare(centre, radius, within))) {
            return Side::Above;
        }
        const auto all = m_crowd.SquaredRadiiInCircle(centre, radius);
        if (all.Known && FloatAbove(all.Sum * (1 + rounding) + all.Error) / area < enough) {
            return Side::Below;
        }
        // Summed only as far as it takes, with room for the rounding of what is summed.
        const double target =
            static_cast<double>(enough) * area * (1 + 0x1p-20) / (1 - rounding) + all.Error * 2;
        if (isAbove(m_crowd.SquaredRadiiWithin(centre, radius, within, target))) {
            return Side::Above;
        }
    }
    const float density = InCircle(centre, radius, enough);
    return density > enough ? Side::Above : density < enough ? Side::Below : Side::Level;
}

KeptSide::Side KeptSide::SideOf(const CrowdDensity& density, Vector2 centre, float radius,
                                float enough) {
    if (!m_known || !SameBits(centre.x, m_centre.x) || !SameBits(centre.y, m_centre.y) ||
        !SameBits(radius, m_radius) || !SameBits(enough, m_enough)) {
        m_side = density.SideOf(centre, radius, enough);
        m_centre = centre;
        m_radius = radius;
        m_enough = enough;
        m_known = true;
    }
    return m_side;
}

// A weighing reads nothing of an agent that it does not visit, and visits only one whose live
// distance from the centre, as floats work it out, is no more than the circle's radius and its own.
// Each rounding there is off by a part in 2^24 at most, far less than the room left here, and the
// part added covers squares too small for floats. NaN forgets, and so does a reach whose square
// floats cannot hold.
void KeptSide::ForgetNear(const Platform::Navigation::Agent& agent) {
    if (!m_known) {
        return;
    }
    const double dx = static_cast<double>(agent.Position.x) - m_centre.x;
    const double dy = static_cast<double>(agent.Position.y) - m_centre.y;
    const double reach = static_cast<double>(m_radius) + agent.Radius;
    if (!(reach < 0x1p60) || !(dx * dx + dy * dy > reach * reach * (1 + 0x1p-16) + 0x1p-100)) {
        m_known = false;
    }
}

}  // namespace QELM::Engine
