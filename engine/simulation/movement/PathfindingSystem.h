#pragma once

#include <span>
#include <vector>

#include "engine/components/MovementComponents.h"
#include "engine/simulation/SystemBases.h"
#include "engine/simulation/movement/CrowdDensity.h"
#include "platform/navigation/Crowd.h"
#include "platform/navigation/RecentWays.h"

namespace QELM::Engine {

class InputSystem;

/// The bits of an avoidance agent's `Layer` and `CollidesWith`.
struct RVOLayer {
    static constexpr uint32_t None = 0;
    static constexpr uint32_t Ground = 1;
    static constexpr uint32_t Air = 2;
    static constexpr uint32_t TdTower = 0x10000000;
    static constexpr uint32_t TdHero = 0x20000000;
};

/// Plans paths on the navigation mesh that was active when the world was made, and keeps the
/// avoidance agents that steer units round each other.
class PathfindingSystem final : public ComponentSystemWithInitializer {
public:
    using Agent = Platform::Navigation::Agent;

    static constexpr float MaximumCirclePackingDensity = 0.9069f;

    /// How far from the mesh a point may lie, in world units.
    float MaxNearestNodeDistanceForPointQuery = 10;
    float MaxNearestNodeDistanceForPathQuery = 10;

    Platform::Navigation::Crowd RvoSimulator;

    PathfindingSystem();

    /// Replaces `path` by two corners or more, at height 0; an end that is on the mesh keeps its
    /// exact ground position. False, with `path` untouched, when there is no way.
    bool PathQuery(const FVector& start, const FVector& end, Buffer<PathfindingWayPoints>& path);

    /// The nearest point of the mesh.
    bool PointQuery(const FVector& query, FVector& result) const;

    /// Null for a unit without one: a creep gets its agent only near the end of its lane. Good
    /// until the update after the unit's removal.
    Agent* GetRVOAgent(Entity entity) const;
    /// The same, found at once when `place` is the unit's place in the update's walk of all that
    /// move, which goes by the store's order.
    Agent* GetRVOAgent(size_t place, Entity entity) const {
        return place < m_walkedAgents.size() ? AgentOf(m_walkedAgents[place], entity)
                                             : GetRVOAgent(entity);
    }

    /// How densely the agents that touch the circle fill it: each covers its own area, or less of
    /// it the further it stands out past the rim, and the sum is taken over the squared radius, in
    /// world units. 0 when only one agent touches it.
    float AgentDensityInCircle(Vector2 destination, float radius);

private:
    struct UnitAgent {
        Entity Unit;
        Agent* Avoidance = nullptr;
        /// From 0 to 1: for how long the unit's destination has been crowded.
        float Crowding = 0;
    };

    /// A unit and its agent, or null for none, as the last update left them.
    struct WalkedAgent {
        Entity Unit;
        Agent* Avoidance = nullptr;
    };

    Agent* AgentOf(const WalkedAgent& walked, Entity unit) const {
        return walked.Unit == unit ? walked.Avoidance : GetRVOAgent(unit);
    }

    void OnCreate() override;
    void InitializeCrossReferences() override;
    void OnUpdate() override;

    void RemoveAgentsOfRemovedUnits();
    void UpdateAgents(float deltaTime);
    UnitAgent& AddAgent(Entity unit);
    void SettleOrPressOn(Entity unit, Agent& agent, MovementComponent& movement,
                         const FVector& position, float deltaTime);
    bool ShouldStop(Entity unit, const Agent& agent, float distance, Vector2 destination,
                    float deltaTime);

    std::shared_ptr<const Platform::Navigation::NavMesh> m_mesh;
    Platform::Navigation::RecentWays m_path;

    /// By entity index.
    std::vector<UnitAgent> m_rvoAgentDic;
    /// In the order of the update's walk, so that most units' agents are found without a look-up
    /// at random. Only the update gives agents, and only a unit that is gone loses its own, so an
    /// entry holds for as long as its unit is found in its place.
    std::vector<WalkedAgent> m_walkedAgents;
    /// The crowd in the circle of its own diameter about its destination, as the last unit to ask
    /// found it: the next unit of a crowd mostly asks the same of the same point. Only within an
    /// update, which places agents but removes none.
    KeptSide m_diameterSide;
    /// In the order in which they got their agents, which unlike the indices repeats.
    std::vector<Entity> m_unitsWithAgents;

    InputSystem* m_inputSys = nullptr;
    EntityQuery m_movementQuery;
};

}  // namespace QELM::Engine
