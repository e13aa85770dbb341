#pragma once

#include <memory>
#include <vector>

#include "platform/navigation/Agent.h"
#include "platform/navigation/AgentGrid.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NearestAgents.h"
#include "platform/navigation/VelocityChoice.h"

namespace Platform::Navigation {

/// Reciprocal collision avoidance. Each step tells every agent how to move so as to stay clear of
/// its neighbours, counting on them to do their share.
class Crowd {
public:
    /// Seconds in which agents that overlap try to come apart.
    float DesiredTimeStep = 0.1f;

    /// How strongly a hindered agent leans to its right, so that a head-on meeting resolves.
    float SymmetryBreakingBias = 0.1f;

    /// Giving way never takes an agent of these layers across a border of this mesh.
    std::shared_ptr<const NavMesh> Ground;
    uint32_t GroundLayers = ~0u;

    /// The agent stays at its address until it is removed.
    Agent& Add();
    void Remove(Agent& agent);
    size_t Count() const { return m_agents.size(); }

    /// Moves and resizes an agent between steps.
    void Place(Agent& agent, Vector2 position, float radius);

    /// `time` is the owner's clock in seconds, against which velocities are measured.
    void Step(double time);

    /// Replaces `found` by the agents that touch the circle. Cells are those of the last step;
    /// the exact test uses live positions.
    void FindInCircle(Vector2 centre, float radius, std::vector<const Agent*>& found);

    /// Calls `visit(agent)` for the same agents in the same order, until it returns false, and
    /// says whether it went through them all. So a caller that has learnt enough stops early.
    template <typename Visit>
    bool VisitInCircle(Vector2 centre, float radius, Visit visit) {
        RebuildIfStale();
        return m_grid.ForEachNear(centre, radius + m_grid.LargestRadius(), [&](const Agent& agent) {
            const float reach = radius + agent.Radius;
            return !(LengthSquared(agent.Position - centre) <= reach * reach) || visit(agent);
        });
    }

    /// The largest radius of the agents that the searches of the grid walk.
    float LargestRadius() const { return m_grid.LargestRadius(); }

    /// Sums of squared radii (each rounded to float as `Radius * Radius` is), in a few steps: of
    /// every agent that VisitInCircle(centre, radius) may visit, and of some of those that stand
    /// no farther than `within` from the centre where they are now. Not `Known` when an agent of
    /// the grid changed its radius since the step, or moved by an amount that cannot be told.
    AgentGrid::SquaredRadii SquaredRadiiInCircle(Vector2 centre, float radius);
    /// The second stops once two agents or more have brought it to `enough`.
    AgentGrid::SquaredRadii SquaredRadiiWithin(Vector2 centre, float radius, double within,
                                               double enough);
    /// The same in a few steps, over some of those in the square inscribed in that circle.
    AgentGrid::SquaredRadii SquaredRadiiInSquare(Vector2 centre, float radius, double within);

private:
    struct Neighbour {
        float DistanceSquared;
        const Agent* Other;
    };

    /// All of an agent that its search for neighbours reads, the agent itself aside.
    struct NeighbourQuestion {
        Vector2 Centre;
        float Farthest = 0;
        uint32_t CollidesWith = 0;
        float Elevation = 0;
        float Height = 0;
        size_t Wanted = 0;

        /// Bit for bit, so that no two questions that might be answered differently pass for one.
        bool operator==(const NeighbourQuestion& other) const;
    };

    void RebuildIfStale();
    void RebuildGrid();
    void MeasureVelocities(float elapsed);
    void Advise(Agent& agent);
    void Avoid(Agent& agent, Vector2 toTarget, float distance, float horizon);
    void KeepToGround(Agent& agent, Vector2 wish, float distance);
    void Steer(Agent& agent, Vector2 wish, float distance) const;
    static bool StandAlike(const Agent& a, const Agent& b);
    bool IsLastAdvised(const Agent& agent) const;
    void RememberAdvice(const Agent& agent);
    Vector2 LeanRight(Vector2 wish, float maxSpeed) const;
    void FindNeighbours(const Agent& agent, float horizon);
    Vector2 NeighboursFlow() const;
    void KeepOff(const Agent& agent, const Agent& other);
    void AvoidAgent(const Agent& agent, const Agent& other, float horizon);
    void FindBorders(const Agent& agent);
    void AvoidBorders(const Agent& agent);
    bool AvoidBordersCrossed(const Agent& agent, Vector2 wish);
    bool CornerLetsBy(Vector2 corner, float beyond) const;
    float TurnAt(Vector2 corner) const;

    std::vector<std::unique_ptr<Agent>> m_agents;
    AgentGrid m_grid;
    bool m_gridHoldsRemoved = false;
    /// Since the last rebuild: the farthest that an agent of the grid has moved, and whether one
    /// changed its radius.
    double m_gridDrift = 0;
    bool m_gridRadiusChanged = false;
    double m_time = 0;

    /// The nearest to an agent that asks a question of its own.
    NearestAgents m_nearest;
    /// The answers to the last neighbour question asked again, one for each reach tried, valid up
    /// to m_answersKnown; none survive a rebuild of the grid.
    NeighbourQuestion m_question;
    std::vector<NearestAgents> m_answers;
    size_t m_answersKnown = 0;
    std::vector<Neighbour> m_neighbours;
    /// The last agent advised in this step from its neighbours, which were these. Agents do not
    /// change during a step but for their advice.
    const Agent* m_lastAdvised = nullptr;
    std::vector<Neighbour> m_lastNeighbours;
    /// The borders near the point, within the distance, as the last agent that asked found them.
    std::vector<NavMesh::Border> m_borders;
    bool m_bordersKnown = false;
    Vector2 m_bordersPoint;
    float m_bordersDistance = 0;
    VelocityChoice m_choice;
};

}  // namespace Platform::Navigation
