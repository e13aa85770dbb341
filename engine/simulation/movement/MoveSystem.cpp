/*
 * Takes units through one frame of movement. Orders only write move type, target and state; the
 * next `OnUpdate` acts on them. For each unit it first moves the target on along the lane, reports
 * a changed animation, moves the target on along a path, and then takes the step, so that the step
 * heads for the newest target. The last turns lie in an array in the order of the walk, indexed by
 * a place that runs on across chunks. A second pass serves units that have a path but lack some
 * component of the main walk.
 */
#include "engine/simulation/movement/MoveSystem.h"

#include "engine/common/ComponentDataHelper.h"
#include "engine/common/WalkOrder.h"
#include "engine/components/EnumNames.h"
#include "engine/simulation/SharedDataSystem.h"
#include "engine/simulation/core/InputSystem.h"
#include "engine/simulation/hooks/ActorEventSink.h"
#include "engine/simulation/movement/LaneWalker.h"
#include "engine/simulation/movement/PathfindingSystem.h"
#include "engine/simulation/movement/Stride.h"
#include "platform/core/Prefetch.h"

namespace QELM::Engine {

namespace {

using Path = Buffer<PathfindingWayPoints>;

/// How many units ahead a stride fetches what it reaches by index.
constexpr size_t StepsAhead = 4;

using WalkerColumns =
    Common::ComponentDataHelper70<PositionComponent, RotationComponent, UnitComponent,
                                  UnitStatsComponent, MovementComponent, TurningComponent,
                                  WaypointsMoveComponent>;

void HeadForNextCorner(const FVector& position, MovementComponent& movement,
                       PathfindingStateComponent& progress, const Path& path) {
    const FVector2 target = movement.TargetPosition.xz();
    const FVector2 fromTarget = position.xz() - target;
    // A corner is passed once the unit stands on its far side, seen from the previous corner.
    // Coming from x = 0 to a corner at x = 10, a unit at 9 gives (-10) * (-1) = 10 and walks on;
    // at 10.5 it gives (-10) * 0.5 = -5 and has passed. Standing exactly on the corner gives 0, so
    // that is tested apart.
    const bool reached = fromTarget.sqrMagnitude() <= 0 ||
                         FVector2::Dot(progress.LastTargetPosition.xz() - target, fromTarget) < 0;
    if (!reached) {
        return;
    }
    // At the end the index equals the size of the path, and the target stays at the last corner.
    if (++progress.NodeIndex >= std::ssize(path)) {
        progress.WaypointsMoveState = WaypointsMoveState::OnFinished;
    } else {
        // The corner just reached becomes the origin for the next passing test, so it is saved
        // before the target is overwritten.
        progress.LastTargetPosition = target.x0y();
        movement.TargetPosition = path[progress.NodeIndex];
    }
}

void FollowPath(const FVector& position, const UnitStatsComponent& stats,
                MovementComponent& movement, PathfindingStateComponent& progress,
                const Path& path) {
    WaypointsMoveState& state = progress.WaypointsMoveState;
    switch (state) {
        case WaypointsMoveState::StartMoving:
            // Point 0 is skipped and the unit's own position serves as the previous corner, so the
            // path must hold at least two points.
            progress = {WaypointsMoveState::Moving, 1, position};
            movement.SetTargetPosition(path.at(1)).ReachDestination = false;
            [[fallthrough]];
        case WaypointsMoveState::Moving:
            // A unit that is held keeps its corner and resumes with it later.
            if (stats.CanMove() && !movement.Blocked) {
                HeadForNextCorner(position, movement, progress, path);
            }
            break;
        case WaypointsMoveState::OnFinished:
            movement.SetToIdle().ReachDestination = true;
            state = WaypointsMoveState::Finished;
            break;
        default:
            Log::Error("Pathfinding: Unknown waypoints move state. Enum Index: <{}>",
                       NameOf(state));
    }
}

void FollowLane(const WaypointsData& lanes, const FVector& position,
                const UnitStatsComponent& stats, MovementComponent& movement,
                WaypointsMoveComponent& progress, FP deltaTime) {
    // A unit keeps its lane progress under other orders too, so the move type decides whether the
    // lane steers it.
    if (movement.MoveType == MoveType::Waypoints) {
        LaneWalker(lanes.GetWaypoints(progress.WaypointsId), position, movement, progress)
            .Update(stats, deltaTime);
    }
}

/// Whether the walk of all walkers visits the chunk's units.
bool IsWalked(const Platform::Ecs::Chunk& chunk) {
    // This list must match `WalkerColumns`. If they differ, a chunk's paths may be followed twice
    // in one update, or not at all.
    return chunk.Has<PositionComponent>() && chunk.Has<RotationComponent>() &&
           chunk.Has<UnitComponent>() && chunk.Has<UnitStatsComponent>() &&
           chunk.Has<MovementComponent>() && chunk.Has<TurningComponent>() &&
           chunk.Has<WaypointsMoveComponent>();
}

}  // namespace

MoveSystem::MoveSystem() : JobComponentSystemWithInitializer({.After = {"BehaviorSystem"}}) {}

// Only a failed path search returns false. A direct order always succeeds, with target and
// destination the same point.
bool MoveSystem::MoveToLocation(Entity unit, const FVector& target, bool pathFinding) {
    if (pathFinding) {
        return PathfindingTo(unit, target);
    }
    auto& movement = Entities().Get<MovementComponent>(unit);
    movement.MoveType = MoveType::MoveToPosition;
    movement.TargetPosition = movement.Destination = target;
    movement.ReachDestination = false;
    return true;
}

bool MoveSystem::PathfindingTo(Entity unit, const FVector& target) {
    Path& path = Entities().Get<Path>(unit);
    const FVector& position = Entities().Get<PositionComponent>(unit).Value;
    // Both ends are flattened to the ground first. When no path is found, the movement and
    // progress rows are left as they were, so the unit keeps its former order.
    if (!m_pathfindingSystem->PathQuery(position.x0z(), target.x0z(), path)) {
        return false;
    }
    auto& movement = Entities().Get<MovementComponent>(unit);
    movement.MoveType = MoveType::Pathfinding;
    // The destination is where the found path ends, which need not be the requested point.
    // `TargetPosition` is set later, when `FollowPath` meets `StartMoving`.
    movement.Destination = path.back();
    movement.ReachDestination = false;
    Entities().Get<PathfindingStateComponent>(unit).WaypointsMoveState =
        WaypointsMoveState::StartMoving;
    return true;
}

// Writes the lane progress but not the `MovementComponent`. The lane is followed only while the
// unit's `MoveType` is `Waypoints`, so that has to be set as well.
WaypointsMoveState MoveSystem::MoveAlongWaypoints(Entity unit, int waypointsId, int nodeIndex,
                                                  FP dispersal) {
    const Waypoints& lane =
        m_sharedDataSystem->SharedData().WaypointsData.GetWaypoints(waypointsId);
    WaypointsMoveComponent progress{.WaypointsId = waypointsId,
                                    .WaypointsNodeIndex = nodeIndex,
                                    .Dispersal = dispersal,
                                    .WayPointsCount = lane.NodeCount()};
    if (lane.NodeCount() == 0) {
        Log::Error(Platform::LogSubject::Defined(lane.Name), "Invalid waypoint <{}>", lane.Name);
    } else {
        // On a lane of 5 nodes, index 4 still starts the walk, while 5 is already finished.
        progress.WaypointsMoveState = nodeIndex < lane.NodeCount() ? WaypointsMoveState::StartMoving
                                                                   : WaypointsMoveState::Finished;
        progress.RemainingNodeDistance = CalculateRouteLength(dispersal, 0, lane);
    }
    Entities().Set(unit, progress);
    return progress.WaypointsMoveState;
}

// Adds up the stretches from `startIndex` to the last node, along the unit's own line as shifted
// by `dispersal`. For nodes at 0, 3 and 7 on a straight line it gives 7 from index 0 and 4 from
// index 1. A negative start counts as 0, and a start at or past the last node adds nothing.
FP MoveSystem::CalculateRouteLength(FP dispersal, int startIndex, const Waypoints& waypoints) {
    const auto node = [&](int index) {
        return WaypointExtensions::CalculateWaypointLerpPosition(waypoints, index, dispersal);
    };
    FP length;
    for (int i = std::max(startIndex, 0); i < waypoints.NodeCount() - 1; ++i) {
        length += FVector2::Distance(node(i), node(i + 1));
    }
    return length;
}

MovementComponent MoveSystem::InitializeMovementComponent(const MovementComponent& init) {
    // Only the original speed and the height are carried over; whatever else `init` holds is
    // dropped.
    return MovementComponent(init.OriginalMoveSpeed, init.Height);
}

void MoveSystem::InitializeCrossReferences() {
    Fetch(m_sharedDataSystem, m_inputSystem, m_actorSystem, m_pathfindingSystem);
    // A unit can match both queries, which is why `OnUpdate` checks each chunk of this one with
    // `IsWalked`.
    m_pathQuery = GetEntityQuery<MovementComponent, PathfindingStateComponent, PositionComponent,
                                 UnitStatsComponent, Path>();
    m_mainQuery = GetEntityQuery(WalkerColumns::GetTypes());
}

void MoveSystem::OnUpdate() {
    // A unit's frame touches only its own rows, its agent and its last turn, so each unit is taken
    // through all its steps in one visit: its large movement row is then fetched once, not four
    // times.
    const WaypointsData& lanes = m_sharedDataSystem->SharedData().WaypointsData;
    // The same time in two number types: lanes reckon in `FP`, strides in `float`.
    const FP laneTime = m_inputSystem->DeltaTime();
    const float stepTime = m_inputSystem->DeltaTime();
    const auto chunks = m_mainQuery.Chunks();
    // The records must fit the walk before `m_lastTurns` is indexed by `place` below.
    Common::FitToWalk(m_lastTurns, m_mainQuery);
    // Not reset between chunks, unlike `row`: after a first chunk of 10 units, the second begins
    // with row 0 at place 10.
    size_t place = 0;
    for (const Platform::Ecs::Chunk& chunk : chunks) {
        const auto units = chunk.Entities();
        const auto positions = chunk.Components<PositionComponent>();
        const auto unitInfos = chunk.Components<UnitComponent>();
        const auto stats = chunk.Components<UnitStatsComponent>();
        const auto movements = chunk.Components<MovementComponent>();
        const auto turnings = chunk.Components<TurningComponent>();
        const auto progresses = chunk.Components<WaypointsMoveComponent>();
        // Paths are optional for walkers. Without both components the spans stay empty, and the
        // same flag keeps them from being indexed.
        const bool followsPaths = chunk.Has<Path>() && chunk.Has<PathfindingStateComponent>();
        const auto paths = followsPaths ? chunk.Components<Path>() : std::span<Path>();
        const auto pathProgresses = followsPaths ? chunk.Components<PathfindingStateComponent>()
                                                 : std::span<PathfindingStateComponent>();
        for (size_t row = 0; row < units.size(); ++row, ++place) {
            PrefetchAhead(units, row, place);
            const Entity unit = units[row];
            MovementComponent& movement = movements[row];
            FollowLane(lanes, positions[row].Value, stats[row], movement, progresses[row],
                       laneTime);
            // Runs before the step, so a change of animation that the step makes is reported in
            // the next update.
            ReportAnimationState(unit, unitInfos[row], movement);
            if (followsPaths && movement.MoveType == MoveType::Pathfinding) {
                FollowPath(positions[row].Value, stats[row], movement, pathProgresses[row],
                           paths[row]);
            }
            TakeStep(unit, place, positions[row].Value, stats[row], movement, turnings[row],
                     stepTime);
        }
    }
    // Those with a path that the walk above did not visit.
    for (const Platform::Ecs::Chunk& chunk : m_pathQuery.Chunks()) {
        // Following a path twice in one frame could skip a corner.
        if (IsWalked(chunk)) {
            continue;
        }
        const auto positions = chunk.Components<PositionComponent>();
        const auto stats = chunk.Components<UnitStatsComponent>();
        const auto movements = chunk.Components<MovementComponent>();
        const auto progresses = chunk.Components<PathfindingStateComponent>();
        const auto paths = chunk.Components<Path>();
        for (size_t row = 0; row < chunk.Count(); ++row) {
            // These units only have their target moved on; they take no step here and report no
            // animation.
            if (movements[row].MoveType == MoveType::Pathfinding) {
                FollowPath(positions[row].Value, stats[row], movements[row], progresses[row],
                           paths[row]);
            }
        }
    }
}

// Only hints: a call that does nothing else may be left out by the compiler, so it is inlined.
[[gnu::always_inline]] inline void MoveSystem::PrefetchAhead(std::span<const Entity> units,
                                                             size_t row, size_t place) const {
    // The agents lie apart, not in the order of the walk: that of a unit further on is asked for
    // now.
    if (const size_t ahead = row + StepsAhead; ahead < units.size()) {
        // Row and place advance together, so adding the same offset to both still names one unit.
        // The bound is the chunk's end: in a chunk of 10, rows 0 to 5 look ahead and rows 6 to 9
        // do not. A unit may have no agent, hence the test.
        if (const auto* agent =
                m_pathfindingSystem->GetRVOAgent(place + StepsAhead, units[ahead])) {
            Platform::Prefetch<2>(agent);
        }
    }
}

void MoveSystem::ReportAnimationState(Entity entity, const UnitComponent& unit,
                                      MovementComponent& movement) {
    if (movement.AnimationState == movement.LastAnimationState) {
        return;
    }
    // Recorded before the switch, so a state that has no case is logged once and not at every
    // update.
    movement.LastAnimationState = movement.AnimationState;
    switch (movement.AnimationState) {
        case MoveAnimationState::Walk:
            m_actorSystem->EnqueueUnitWalkEvent(entity, unit, movement.OriginalMoveSpeed);
            break;
        case MoveAnimationState::Idle: m_actorSystem->EnqueueUnitStandEvent(entity, unit); break;
        default:
            Log::Error("Move Type Error: Unhandled Move Type: <{}>", NameOf(movement.MoveType));
    }
}

void MoveSystem::TakeStep(Entity entity, size_t place, FVector& position,
                          const UnitStatsComponent& stats, MovementComponent& movement,
                          TurningComponent& turning, float deltaTime) {
    // Units without an order pass the check on life below and are set to idle, dead or not.
    const bool hasOrder = MoveSystemMoveTypeExtensions::IsMoving(movement.MoveType);
    // One that dies on its way keeps its state, or its actor would be told to stand up again.
    if (hasOrder && !stats.Alive()) {
        return;
    }
    // Idle is the starting point for the frame: a unit that has no order or cannot move ends its
    // step with it.
    movement.AnimationState = MoveAnimationState::Idle;
    if (hasOrder && stats.CanMove()) {
        TakeStride(position, movement, turning, m_pathfindingSystem->GetRVOAgent(place, entity),
                   deltaTime, LastTurnOf(entity, m_lastTurns[place]));
    }
}

// Records belong to places in the walk, and a place can pass to another unit when the walk
// changes. If place 7 held unit A and now holds B, the owner differs, so B begins with an empty
// record and does not inherit A's last turn. The result is a reference into the record, so what is
// written through it is kept for the next frame.
LastTurn& MoveSystem::LastTurnOf(Entity unit, std::pair<Entity, LastTurn>& record) {
    auto& [owner, lastTurn] = record;
    if (owner != unit) {
        owner = unit;
        lastTurn = {};
    }
    return lastTurn;
}

}  // namespace QELM::Engine
