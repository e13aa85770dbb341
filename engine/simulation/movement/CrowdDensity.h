#pragma once

#include <limits>

#include "platform/navigation/Crowd.h"

namespace QELM::Engine {

/// How crowded a circle of a crowd is: the sum, over the agents that touch it, of the share of
/// each one's squared radius that stands inside, by how deep it stands, over the squared radius of
/// the circle. Reads the crowd as its grid was at the last step, with the agents where they are
/// now; lives no longer than the crowd.
class CrowdDensity {
public:
    enum class Side { Below, Level, Above };

    using Vector2 = Platform::Vector2;

    explicit CrowdDensity(Platform::Navigation::Crowd& crowd) : m_crowd(crowd) {}

    /// Summed only until two agents or more cover more than `enough`: a share never makes the sum
    /// smaller, not even in floating point, so the agents not yet counted cannot bring it back,
    /// and the figure returned, though short of the whole, lies on the same side of `enough`. On a
    /// point where thousands stand, that is the difference between two agents and all of them. A
    /// radius of 0 gives infinity or NaN.
    float InCircle(Vector2 centre, float radius,
                   float enough = std::numeric_limits<float>::infinity()) const;

    /// Which side of `enough` InCircle's figure lies on, NaN counting as Level, mostly told from
    /// the crowd's sums of squared radii without a visit of a single agent.
    Side SideOf(Vector2 centre, float radius, float enough) const;

private:
    Platform::Navigation::Crowd& m_crowd;
};

}  // namespace QELM::Engine
