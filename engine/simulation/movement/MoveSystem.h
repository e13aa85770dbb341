#pragma once

#include <span>
#include <utility>
#include <vector>

#include "engine/components/MovementComponents.h"
#include "engine/simulation/SystemBases.h"
#include "engine/simulation/movement/Stride.h"

namespace QELM::Engine {

class InputSystem;
class PathfindingSystem;
class SharedDataSystem;
struct UnitComponent;
struct UnitStatsComponent;
struct Waypoints;

/// Walks units along their lanes, along planned paths, or straight to a point, and tells the actors
/// when they start and stop. Missiles are not its business.
class MoveSystem final : public JobComponentSystemWithInitializer {
public:
    using MoveType = Engine::MoveType;
    using WaypointsMoveState = Engine::WaypointsMoveState;
    using MoveAnimationState = Engine::MoveAnimationState;
    using MovementComponent = Engine::MovementComponent;
    using WaypointsMoveComponent = Engine::WaypointsMoveComponent;
    using PathfindingStateComponent = Engine::PathfindingStateComponent;
    using PathfindingWayPoints = Engine::PathfindingWayPoints;

    MoveSystem();

    /// Sends a unit to a point. False, with nothing changed, when a path is wanted and none exists.
    bool MoveToLocation(Entity unit, const FVector& target, bool pathFinding);
    bool PathfindingTo(Entity unit, const FVector& target);

    /// Puts a unit on a lane. It starts walking once its move type is `Waypoints`.
    WaypointsMoveState MoveAlongWaypoints(Entity unit, int waypointsId, int nodeIndex,
                                          FP dispersal);

    /// The ground distance from a node to the lane's end.
    static FP CalculateRouteLength(FP dispersal, int startIndex, const Waypoints& waypoints);

    /// An idle component with the speed and the height of a unit type's prototype.
    static MovementComponent InitializeMovementComponent(const MovementComponent& init);

private:
    void InitializeCrossReferences() override;
    void OnUpdate() override;

    /// `place` is that of the row in the walk of all walkers.
    void PrefetchAhead(std::span<const Entity> units, size_t row, size_t place) const;
    void ReportAnimationState(Entity entity, const UnitComponent& unit,
                              MovementComponent& movement);
    void TakeStep(Entity entity, size_t place, FVector& position, const UnitStatsComponent& stats,
                  MovementComponent& movement, TurningComponent& turning, float deltaTime);
    /// The unit's from `record`, which another unit may have left.
    static LastTurn& LastTurnOf(Entity unit, std::pair<Entity, LastTurn>& record);

    SharedDataSystem* m_sharedDataSystem = nullptr;
    InputSystem* m_inputSystem = nullptr;
    ActorEventSink* m_actorSystem = nullptr;
    PathfindingSystem* m_pathfindingSystem = nullptr;
    EntityQuery m_pathQuery;
    EntityQuery m_mainQuery;
    /// In the order of the walk, so that they are read in step with the rows, each with the unit
    /// that it belongs to. One that the store moved to another row starts afresh there.
    std::vector<std::pair<Entity, LastTurn>> m_lastTurns;
};

}  // namespace QELM::Engine
