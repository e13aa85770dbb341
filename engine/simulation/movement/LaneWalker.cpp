/*
 * Steers one unit along its lane by choosing the point it should head for. `Update` runs the state
 * machine, `Walk` decides whether the current target is reached, and the two advance methods then
 * shift the node index, the target and the remaining distance. The position is a copy taken at
 * construction, so every distance refers to where the unit stood then.
 */
#include "engine/simulation/movement/LaneWalker.h"

#include <algorithm>

#include "engine/components/EnumNames.h"

namespace QELM::Engine {

void LaneWalker::Update(const UnitStatsComponent& stats, FP deltaTime) {
    WaypointsMoveState& state = m_progress.WaypointsMoveState;
    switch (state) {
        case WaypointsMoveState::StartMoving:
            // A target under its feet counts as reached, so the unit moves on to its first node.
            m_movement.TargetPosition = m_progress.LastTargetPosition = m_position;
            // The advance increments before it looks: a start at node 0 becomes -1 here and 0
            // again there.
            --m_progress.WaypointsNodeIndex;
            state = WaypointsMoveState::Moving;
            [[fallthrough]];
        case WaypointsMoveState::Moving: Walk(stats, deltaTime); break;
        case WaypointsMoveState::OnFinished:
            m_movement.SetToIdle().ReachDestination = true;
            state = WaypointsMoveState::Finished;
            break;
        case WaypointsMoveState::Finished: state = WaypointsMoveState::Moving; break;
        default: Log::Error("Unknown waypoints move state. Enum Index: <{}>", NameOf(state));
    }
}

void LaneWalker::Walk(const UnitStatsComponent& stats, FP deltaTime) {
    // Cleared before the early return, so a unit that cannot move does not go on reporting an
    // arrival.
    m_movement.ReachDestination = false;
    if (!stats.CanMove() || m_movement.Blocked) {
        return;
    }
    // Must come before any use of `ClampedNode`, whose range would be 0 to -1 on an empty lane.
    if (m_lane.NodeCount() == 0) {
        m_progress.WaypointsMoveState = WaypointsMoveState::OnFinished;
        return;
    }

    const FVector2 toTarget = m_movement.TargetPosition.xz() - m_position.xz();
    const FVector2 heading = toTarget.normalized();
    // Squares are compared to save the roots. At speed 4 and 0.05 seconds the step is 0.2, so a
    // target within a squared distance of 0.04 counts as reached.
    const FP stepSquared = (heading * m_movement.ModifiedMoveSpeed() * deltaTime).sqrMagnitude();
    if (stepSquared >= toTarget.sqrMagnitude() || HasPassedTarget(heading)) {
        if (m_progress.Backwards) {
            AdvanceBackwards(stepSquared);
        } else {
            AdvanceForwards(stepSquared);
        }
    }
    m_movement.Destination = m_movement.TargetPosition;
    m_progress.DistanceToNextNode =
        FVector2::Distance(m_position.xz(), Node(m_progress.WaypointsNodeIndex));
}

// The test is against the way on from the node, so a corner of 90 degrees or more is cut.
bool LaneWalker::HasPassedTarget(FVector2 heading) const {
    const int node = m_progress.WaypointsNodeIndex;
    // Walking backwards runs against the stored orientations, so the sign of the test is reversed
    // and the node before is asked.
    return m_progress.Backwards
               ? FVector2::Dot(m_lane.Orientations[ClampedNode(node - 1)], heading) >= 0
               : FVector2::Dot(m_lane.Orientations[ClampedNode(node)], heading) <= 0;
}

void LaneWalker::AdvanceForwards(FP stepSquared) {
    int& node = m_progress.WaypointsNodeIndex;
    while (node < m_lane.NodeCount()) {
        // On finishing, the index stays at `NodeCount()` and the target at the last one set.
        if (++node == m_lane.NodeCount()) {
            m_progress.WaypointsMoveState = WaypointsMoveState::OnFinished;
            return;
        }
        // Node 0 has no stretch before it to take off.
        if (node > 0) {
            m_progress.RemainingNodeDistance -= FVector2::Distance(Node(node - 1), Node(node));
        }
        // With a squared step of 0.04, a node 0.1 away (0.01) is skipped and one 3 away (9)
        // becomes the target. Skipped stretches are taken off the remaining distance as well.
        if (SquaredDistanceTo(node) >= stepSquared) {
            m_progress.LastTargetPosition = AtUnitHeight(m_movement.TargetPosition.xz());
            m_movement.TargetPosition = AtUnitHeight(Node(node));
            return;
        }
    }
}

void LaneWalker::AdvanceBackwards(FP stepSquared) {
    constexpr FP OnTheNodeSquared = 0.1;
    int& node = m_progress.WaypointsNodeIndex;
    // Backwards, the target is the node before the index, so index 1 with node 0 as target is the
    // lowest this goes.
    while (node >= 2) {
        // A stretch is added back only when the unit stands within about 0.32 of the node it is
        // leaving.
        if (node < m_lane.NodeCount() && SquaredDistanceTo(node - 1) <= OnTheNodeSquared) {
            m_progress.RemainingNodeDistance += FVector2::Distance(Node(node - 1), Node(node));
        }
        m_progress.LastTargetPosition = AtUnitHeight(m_movement.TargetPosition.xz());
        --node;
        if (SquaredDistanceTo(node - 1) >= stepSquared) {
            m_movement.TargetPosition = AtUnitHeight(Node(node - 1));
            return;
        }
    }
}

int LaneWalker::ClampedNode(int index) const {
    return std::clamp(index, 0, m_lane.NodeCount() - 1);
}

FVector2 LaneWalker::Node(int index) const {
    return WaypointExtensions::CalculateWaypointLerpPosition(m_lane, ClampedNode(index),
                                                             m_progress.Dispersal);
}

FP LaneWalker::SquaredDistanceTo(int index) const {
    return FVector2::DistanceSquared(Node(index), m_position.xz());
}

FVector LaneWalker::AtUnitHeight(FVector2 ground) const {
    // The second ground coordinate is the world's z.
    return {ground.x, m_movement.Height, ground.y};
}

}  // namespace QELM::Engine
