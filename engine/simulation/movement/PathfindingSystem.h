#pragma once

#include <vector>

#include "engine/components/MovementComponents.h"
#include "engine/simulation/SystemBases.h"
#include "platform/core/Prefetch.h"
#include "platform/navigation/Crowd.h"
#include "platform/navigation/PathFinder.h"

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

    /// Asks for what `GetRVOAgent` reads, some time before it is called. Changes nothing.
    [[gnu::always_inline]] void PrefetchRVOAgentRecord(Entity entity) const {
        const auto index = static_cast<size_t>(entity.Index);
        if (index < m_rvoAgentDic.size()) {
            Platform::Prefetch(&m_rvoAgentDic[index]);
        }
    }

private:
    struct UnitAgent {
        Entity Unit;
        Agent* Avoidance = nullptr;
        /// From 0 to 1: for how long the unit's destination has been crowded.
        float Crowding = 0;
    };

    void OnCreate() override;
    void InitializeCrossReferences() override;
    void OnUpdate() override;

    void RemoveAgentsOfRemovedUnits();
    void UpdateAgents(float deltaTime);
    UnitAgent& AddAgent(Entity unit);
    void SettleOrPressOn(UnitAgent& record, MovementComponent& movement, const FVector& position,
                         float deltaTime);
    bool ShouldStop(UnitAgent& record, float distance, Vector2 destination, float deltaTime);
    float AgentDensityInCircle(Vector2 destination, float radius);

    std::shared_ptr<const Platform::Navigation::NavMesh> m_mesh;
    Platform::Navigation::PathFinder m_path;

    /// By entity index.
    std::vector<UnitAgent> m_rvoAgentDic;
    /// In the order in which they got their agents, which unlike the indices repeats.
    std::vector<Entity> m_unitsWithAgents;
    std::vector<const Agent*> m_agentBuffer;

    InputSystem* m_inputSys = nullptr;
    EntityQuery m_movementQuery;
};

}  // namespace QELM::Engine
