#include "engine/simulation/movement/PathfindingSystem.h"

#include <algorithm>
#include <limits>

#include "engine/common/ComponentDataHelper.h"
#include "engine/common/WalkOrder.h"
#include "engine/components/BehaviorComponents.h"
#include "engine/components/Components.h"
#include "engine/simulation/ai/BehaviorSystem.h"
#include "engine/simulation/core/InputSystem.h"
#include "engine/simulation/movement/CrowdDensity.h"
#include "platform/core/Prefetch.h"

namespace QELM::Engine {

namespace {

using Agent = PathfindingSystem::Agent;

using AgentColumns =
    Common::ComponentDataHelper70<MovementComponent, UnitStatsComponent, PositionComponent,
                                  WaypointsMoveComponent, RotationComponent, TurningComponent,
                                  BehaviorComponent>;

constexpr float CrowdedDensity = PathfindingSystem::MaximumCirclePackingDensity / 2;
constexpr float SettledPriority = 0.05f;
constexpr float WalkingPriority = 0.5f;

/// How many units ahead the update fetches avoidance agents.
constexpr size_t AgentsAhead = 8;

/// A unit that faces further than this many degrees from its way turns on the spot first.
constexpr int WidestWalkingAngle = 70;

struct Layers {
    uint32_t Own = RVOLayer::None;
    uint32_t Avoided = RVOLayer::None;
};

Layers GroundLayersOf(const BehaviorComponent& behavior) {
    switch (behavior.BehaviorType) {
        case BehaviorType::TdTowerTroop: return {};
        case BehaviorType::TdTower: return {.Own = RVOLayer::TdTower};
        case BehaviorType::TdHero:
            return behavior.BehaviorState == BehaviorState::MoveToLocation
                       ? Layers{}
                       : Layers{RVOLayer::TdHero, RVOLayer::TdTower};
        default: return {RVOLayer::Ground, RVOLayer::Ground | RVOLayer::TdTower};
    }
}

void AssignLayers(Agent& agent, const UnitState& state, const BehaviorComponent& behavior) {
    Layers layers{agent.Layer, agent.CollidesWith};
    if (state[UnitStateFlags::Air]) {
        layers = {RVOLayer::Air, RVOLayer::Air};
    } else if (state[UnitStateFlags::Ground]) {
        layers = GroundLayersOf(behavior);
    }
    agent.Layer = layers.Own;
    agent.CollidesWith = layers.Avoided;
}

/// The mesh works in floats, but the AI tests for arrival by equality: a point that the mesh left
/// where it was has to come back with all its bits.
FVector Restored(Vector2 answer, const FVector& asked) {
    return answer == ToVector2(asked.xz()) ? asked.x0z() : ToFVector2(answer).x0y();
}

}  // namespace

PathfindingSystem::PathfindingSystem()
    : ComponentSystemWithInitializer({.After = {"TurningSystem"}, .Before = {"MoveSystem"}}) {}

bool PathfindingSystem::PathQuery(const FVector& start, const FVector& end,
                                  Buffer<PathfindingWayPoints>& path) {
    const auto corners = m_path.Find(m_mesh, ToVector2(start.xz()), ToVector2(end.xz()),
                                     MaxNearestNodeDistanceForPathQuery);
    if (corners.empty()) {
        if (Build::OutputDebugLog()) {
            Log::Warning("Pathfinding: Can not find path from {} to {}", start, end);
        }
        return false;
    }

    // Either end may be an element of `path`.
    const FVector first = Restored(corners.front(), start);
    const FVector last = Restored(corners.back(), end);
    path.assign(1, first);
    for (const Vector2& corner : corners.subspan(1, corners.size() - 2)) {
        path.emplace_back(ToFVector2(corner).x0y());
    }
    path.emplace_back(last);
    return true;
}

bool PathfindingSystem::PointQuery(const FVector& query, FVector& result) const {
    const auto place = m_mesh->Nearest(ToVector2(query.xz()), MaxNearestNodeDistanceForPointQuery);
    if (!place) {
        if (Build::OutputDebugLog()) {
            Log::Warning("Pathfinding: Point Qeury: {} failed", query);
        }
        return false;
    }
    const FVector found = Restored(place->Point, query);
    if (Build::OutputDebugLog()) {
        Log::Info("Pathfinding: Point Qeury:{}, Found:{}", query, found);
    }
    result = found;
    return true;
}

Agent* PathfindingSystem::GetRVOAgent(Entity entity) const {
    const auto index = static_cast<size_t>(entity.Index);
    const bool known = index < m_rvoAgentDic.size() && m_rvoAgentDic[index].Unit == entity;
    return known ? m_rvoAgentDic[index].Avoidance : nullptr;
}

void PathfindingSystem::OnCreate() {
    m_mesh = Platform::Navigation::NavMesh::Active();
    RvoSimulator.DesiredTimeStep = 0.1f;
    RvoSimulator.SymmetryBreakingBias = 0.1f;
    RvoSimulator.Ground = m_mesh;
    RvoSimulator.GroundLayers = ~RVOLayer::Air;
}

void PathfindingSystem::InitializeCrossReferences() {
    Fetch(m_inputSys);
    m_movementQuery = GetEntityQuery(AgentColumns::GetTypes());
}

void PathfindingSystem::OnUpdate() {
    RemoveAgentsOfRemovedUnits();
    UpdateAgents(m_inputSys->DeltaTime());
    RvoSimulator.Step(m_inputSys->GameTime());
}

void PathfindingSystem::RemoveAgentsOfRemovedUnits() {
    std::erase_if(m_unitsWithAgents, [&](Entity unit) {
        if (Entities().Exists(unit)) {
            return false;
        }
        RvoSimulator.Remove(*m_rvoAgentDic[unit.Index].Avoidance);
        m_rvoAgentDic[unit.Index] = {};
        return true;
    });
}

void PathfindingSystem::UpdateAgents(float deltaTime) {
    // Units of a crowd on one spot mostly stand turned alike, one after another in the walk, and
    // the angle between two rotations is dear to work out.
    struct {
        FQuaternion Current;
        FQuaternion Target;
        bool NearEnough = false;
        bool Known = false;
    } last;
    const auto turnedNearEnough = [&](const FQuaternion& current, const FQuaternion& target) {
        if (!last.Known || current != last.Current || target != last.Target) {
            last = {current, target,
                    BehaviorSystem::IsUnitInTargetTurning(current, target, WidestWalkingAngle),
                    true};
        }
        return last.NearEnough;
    };
    const auto update = [&](Entity unit, Agent* known, MovementComponent& movement,
                            const UnitStatsComponent& stats, const PositionComponent& position,
                            const WaypointsMoveComponent& lane, const RotationComponent& rotation,
                            const TurningComponent& turning,
                            const BehaviorComponent& behavior) -> Agent* {
        // Creeps on their way keep to their own line across the road, and need no avoidance.
        const bool isOnItsWay = lane.MovingAndNotReachLastPart();
        const bool hasAgent = known != nullptr;
        if (!hasAgent && isOnItsWay && !behavior.Polymorph) {
            return nullptr;
        }
        // The record is read only if the crowd at the destination has to be weighed.
        Agent& agent = hasAgent ? *known : *AddAgent(unit).Avoidance;
        m_diameterSide.ForgetNear(agent);
        RvoSimulator.Place(agent, ToVector2(position.xz()), stats.Radius.AsFloat());
        m_diameterSide.ForgetNear(agent);
        AssignLayers(agent, stats.UnitState, behavior);
        if (isOnItsWay) {
            agent.CollidesWith = RVOLayer::None;
        }
        agent.Elevation = -position.Value.y.AsFloat();
        agent.Locked = movement.ModifiedMoveSpeed() <= 0 || movement.Blocked || !stats.CanMove() ||
                       !turnedNearEnough(rotation.Value(), turning.TargetRotation());
        if (!agent.Locked) {
            SettleOrPressOn(unit, agent, movement, position.Value, deltaTime);
        }
        return &agent;
    };
    m_diameterSide.Forget();
    const auto chunks = m_movementQuery.Chunks();
    WalkedAgent* walked = Common::FitToWalk(m_walkedAgents, m_movementQuery);
    for (const Platform::Ecs::Chunk& chunk : chunks) {
        const auto units = chunk.Entities();
        const auto movements = chunk.Components<MovementComponent>();
        const auto stats = chunk.Components<UnitStatsComponent>();
        const auto positions = chunk.Components<PositionComponent>();
        const auto lanes = chunk.Components<WaypointsMoveComponent>();
        const auto rotations = chunk.Components<RotationComponent>();
        const auto turnings = chunk.Components<TurningComponent>();
        const auto behaviors = chunk.Components<BehaviorComponent>();
        for (size_t row = 0; row < units.size(); ++row, ++walked) {
            // The few fields that decide whether a unit needs an agent each lie on a line of their
            // own in a long row, and are asked for some units ahead. So are the agents and the
            // rest that a unit with one reads.
            if (const size_t ahead = row + 2 * AgentsAhead; ahead < units.size()) {
                Platform::Prefetch(&lanes[ahead].DistanceToNextNode);
                Platform::Prefetch(&lanes[ahead].RemainingNodeDistance);
                Platform::Prefetch(&behaviors[ahead].Polymorph);
            }
            if (const size_t ahead = row + AgentsAhead; ahead < units.size()) {
                if (const Agent* agent = AgentOf(walked[AgentsAhead], units[ahead])) {
                    Platform::Prefetch<2>(agent);
                    Platform::Prefetch(&movements[ahead].MoveSpeedModifier);
                    Platform::Prefetch(&stats[ahead].Radius);
                    Platform::Prefetch(&behaviors[ahead].BehaviorType);
                }
            }
            const Entity unit = units[row];
            *walked = {unit, update(unit, AgentOf(*walked, unit), movements[row], stats[row],
                                    positions[row], lanes[row], rotations[row], turnings[row],
                                    behaviors[row])};
        }
    }
}

PathfindingSystem::UnitAgent& PathfindingSystem::AddAgent(Entity unit) {
    Agent& agent = RvoSimulator.Add();
    agent.AgentTimeHorizon = 2;
    agent.ObstacleTimeHorizon = 0.2f;
    agent.MaxNeighbours = 10;
    agent.Priority = SettledPriority;
    agent.Height = 1;

    m_unitsWithAgents.push_back(unit);
    if (unit.Index >= std::ssize(m_rvoAgentDic)) {
        m_rvoAgentDic.resize(unit.Index + 1);
    }
    return m_rvoAgentDic[unit.Index] = {unit, &agent};
}

// A unit that cannot get to its destination for the crowd there gives up by degrees: it drifts with
// its neighbours and yields to them, and in the end stands still.
void PathfindingSystem::SettleOrPressOn(Entity unit, Agent& agent, MovementComponent& movement,
                                        const FVector& position, float deltaTime) {
    const float distance = (movement.Destination - position).magnitude().AsFloat();
    const bool settles =
        agent.CollidesWith != RVOLayer::None &&
        (movement.ReachDestination ||
         ShouldStop(unit, agent, distance, ToVector2(movement.Destination.xz()), deltaTime));
    if (settles) {
        agent.FlowFollowingStrength =
            Platform::LerpUnclamped(agent.FlowFollowingStrength, 1, deltaTime);
        if (agent.FlowFollowingStrength > 0.9f) {
            movement.BlockedByRVO = true;
        }
        agent.Priority = Platform::LerpUnclamped(agent.Priority, SettledPriority, 2 * deltaTime);
    } else {
        movement.BlockedByRVO = false;
        agent.FlowFollowingStrength = 0;
        agent.Priority = Platform::Lerp(agent.Priority, WalkingPriority, 4 * deltaTime);
    }
}

bool PathfindingSystem::ShouldStop(Entity unit, const Agent& agent, float distance,
                                   Vector2 destination, float deltaTime) {
    // Only which side of a crowd each density lies on matters here, so neither is summed further
    // than it takes to tell.
    using Side = CrowdDensity::Side;
    const CrowdDensity density(RvoSimulator);
    const auto side = [&](float radius) {
        return density.SideOf(destination, radius, CrowdedDensity);
    };
    const float diameter = 2 * agent.Radius;
    if (distance > diameter &&
        m_diameterSide.SideOf(density, destination, diameter, CrowdedDensity) == Side::Below) {
        return false;
    }
    const bool crowded = side(distance) == Side::Above;
    float& crowding = m_rvoAgentDic[unit.Index].Crowding;
    crowding = Platform::Lerp(crowding, crowded ? 1.0f : 0.0f, deltaTime);
    return crowded && crowding > 0.1f;
}

float PathfindingSystem::AgentDensityInCircle(Vector2 destination, float radius) {
    return CrowdDensity(RvoSimulator).InCircle(destination, radius);
}

}  // namespace QELM::Engine
