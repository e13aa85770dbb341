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

/// The side of one circle, kept for as long as no agent that its weighing visits, or might visit,
/// has moved or been resized: then the answer is the one the crowd would give anew. The crowd's
/// grid must not be rebuilt meanwhile (no agent removed, no step), since that would change the
/// order of the visit. Every change of an agent is to be told, before and after.
class KeptSide {
public:
    using Side = CrowdDensity::Side;
    using Vector2 = Platform::Vector2;

    Side SideOf(const CrowdDensity& density, Vector2 centre, float radius, float enough);

    /// Forgets the side if the agent, where it stands now and as large as it is now, might be
    /// among those weighed.
    void ForgetNear(const Platform::Navigation::Agent& agent);
    void Forget() { m_known = false; }

private:
    Vector2 m_centre;
    float m_radius = 0;
    float m_enough = 0;
    Side m_side = Side::Level;
    bool m_known = false;
};

}  // namespace QELM::Engine
