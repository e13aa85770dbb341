#pragma once

#include "engine/components/MovementComponents.h"
#include "engine/components/UnitStatsComponent.h"
#include "engine/data/spawning/Waypoints.h"

namespace QELM::Engine {

/// One unit's frame on its lane: moves its target on from node to node. It does not move the unit.
class LaneWalker {
public:
    LaneWalker(const Waypoints& lane, const FVector& position, MovementComponent& movement,
               WaypointsMoveComponent& progress)
        : m_lane(lane), m_position(position), m_movement(movement), m_progress(progress) {}

    void Update(const UnitStatsComponent& stats, FP deltaTime);

private:
    void Walk(const UnitStatsComponent& stats, FP deltaTime);
    bool HasPassedTarget(FVector2 heading) const;

    /// These skip the nodes that lie within this frame's step.
    void AdvanceForwards(FP stepSquared);
    void AdvanceBackwards(FP stepSquared);

    /// An index beyond either end stands for that end.
    int ClampedNode(int index) const;
    FVector2 Node(int index) const;
    FP SquaredDistanceTo(int index) const;
    FVector AtUnitHeight(FVector2 ground) const;

    const Waypoints& m_lane;
    FVector m_position;
    MovementComponent& m_movement;
    WaypointsMoveComponent& m_progress;
};

}  // namespace QELM::Engine
