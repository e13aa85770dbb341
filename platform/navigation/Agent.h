#pragma once

#include <cstdint>

#include "platform/geometry/Vector.h"

namespace Platform::Navigation {

/// A disc that steers round other discs. It never moves itself: its owner says where it is and
/// where it wants to go, and reads after each step of the Crowd how it had better move.
/// Points are (x, z) in world units; times are seconds.
class Agent {
public:
    /// Between steps, an agent that the crowd holds is moved or resized with Crowd::Place, which
    /// keeps count of how far its grid has gone stale.
    Vector2 Position;
    float Radius = 0.5f;

    /// Agents meet only if their spans from Elevation to Elevation + Height overlap.
    float Elevation = 0;
    float Height = 1;

    /// Bit masks. This agent avoids those whose Layer has a bit of its CollidesWith, whether or
    /// not they return the favour.
    uint32_t Layer = 0;
    uint32_t CollidesWith = 0;

    /// A locked agent stands still, and the others do all the avoiding.
    bool Locked = false;

    /// Of two that avoid each other, the one with the lower priority gives way more.
    float Priority = 0.5f;

    /// From 0, heading for its own target, to 1, drifting with its neighbours.
    float FlowFollowingStrength = 0;

    /// How far ahead it looks for other agents and for the borders of the mesh.
    float AgentTimeHorizon = 2;
    float ObstacleTimeHorizon = 0.2f;

    int MaxNeighbours = 10;

    /// Call this before every step while walking; otherwise the others take it to be standing.
    void SetTarget(Vector2 point, float desiredSpeed, float maxSpeed) {
        m_target = point;
        m_desiredSpeed = desiredSpeed;
        m_maxSpeed = maxSpeed;
        m_steered = true;
    }

    /// The last step's advice. With nobody in the way it is the agent's own target and speed.
    Vector2 ComputedTarget() const { return m_computedTarget; }
    float ComputedSpeed() const { return m_computedSpeed; }

private:
    friend class Crowd;

    Vector2 m_target;
    float m_desiredSpeed = 0;
    float m_maxSpeed = 0;
    bool m_steered = false;

    Vector2 m_computedTarget;
    float m_computedSpeed = 0;

    /// Measured between steps, not advised: an owner is free to ignore the advice.
    Vector2 m_velocity;
    Vector2 m_lastPosition;
    bool m_isNew = true;

    /// Where it stood, and how large it was, at the last rebuild of the grid that holds it.
    Vector2 m_gridPosition;
    float m_gridRadius = 0;
    bool m_inGrid = false;

    size_t m_index = 0;
};

}  // namespace Platform::Navigation
