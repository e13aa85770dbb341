/*
 * Puts units on lanes and shifts them along the lane they walk. A place on a lane is a lane id,
 * the index of the node ahead and a dispersal, which runs from 0 at the left edge to 1 at the
 * right. Setting waypoints works out these three values and passes them on, while teleporting
 * slides a ground point from node to node and then writes position, movement target, node index
 * and remaining distance together, because they must agree.
 */
#include <algorithm>

#include "engine/simulation/effects/EffectHandlers.h"
#include "engine/simulation/movement/MoveSystem.h"

namespace QELM::Engine {
namespace {

using LaneChoice = Proto::EffectSetWaypoints::Waypoints;

/// Where the unit already stands across the lane.
FP NaturalDispersal(const EffectCall& call, Entity unit, int laneId, int node) {
    return CalcDispersalFromPosition(call.Context.Data().WaypointsData.GetWaypoints(laneId), node,
                                     call.Get<PositionComponent>(unit).Value, true);
}

ApplyEffectResult JoinLaneOf(Entity leader, const EffectSetWaypoints& effect,
                             const EffectCall& call, Entity unit, FP shift) {
    // Taken as a copy, so the values hold still even when the leader is the very unit that is
    // being moved. Lane id 0 means that the leader walks no lane.
    const WaypointsMoveComponent place = call.Get<WaypointsMoveComponent>(leader);
    if (place.WaypointsId == 0) {
        return ApplyEffectResult::InvalidParameter;
    }
    const FP dispersal =
        effect.UseNaturalDispersal
            ? NaturalDispersal(call, unit, place.WaypointsId, place.WaypointsNodeIndex)
            : place.Dispersal;
    // The shift comes after any clamping, so a natural dispersal of 0.9 with a shift of 0.2 is
    // passed on as 1.1.
    call.Context.Units.ApplySetWaypoints(unit, place.WaypointsId, place.WaypointsNodeIndex,
                                         dispersal + shift);
    return ApplyEffectResult::Success;
}

ApplyEffectResult JoinNearestLane(const EffectSetWaypoints& effect, const EffectCall& call,
                                  Entity unit, FP shift) {
    int laneId = 0;
    int node = 0;
    FVector nearest;
    if (!call.Context.Data().WaypointsData.FindClosestPointOnRoad(
            call.Get<PositionComponent>(unit).Value, FP::Half, laneId, node, nearest)) {
        return ApplyEffectResult::EffectFailure;
    }
    // Without natural dispersal the unit takes the middle of the lane, and the shift is not used.
    const FP dispersal =
        effect.UseNaturalDispersal ? NaturalDispersal(call, unit, laneId, node) + shift : FP::Half;
    call.Context.Units.ApplySetWaypoints(unit, laneId, node, dispersal);
    return ApplyEffectResult::Success;
}

ApplyEffectResult JoinLane(const EffectSetWaypoints& effect, const EffectCall& call, Entity unit,
                           FP shift) {
    const LaneChoice& choice = effect.Proto.waypoints();
    switch (choice.oneof_waypoints_type_case()) {
        case LaneChoice::kWaypointsName:
            // A named lane is joined at node 0, and the shift alone is the dispersal. Natural
            // dispersal is not consulted here.
            call.Context.Units.ApplySetWaypoints(unit, effect.Waypoints.Id, 0, shift);
            break;
        case LaneChoice::kFromUnit:
            if (const auto leader = call.Unit(choice.from_unit())) {
                return JoinLaneOf(leader.Value, effect, call, unit, shift);
            }
            // Reached only when the leader cannot be found. A leader that exists but walks no lane
            // has already returned InvalidParameter.
            [[fallthrough]];
        case LaneChoice::kNearestWaypoint: return JoinNearestLane(effect, call, unit, shift);
        case LaneChoice::ONEOF_WAYPOINTS_TYPE_NOT_SET: break;
    }
    return ApplyEffectResult::Success;
}

/// A ground point that slides along a lane at one dispersal, and stops at either end.
struct LaneSlider {
    FVector2 NodePoint(int node) const {
        return WaypointExtensions::CalculateWaypointLerpPosition(Lane, node, Dispersal);
    }

    void Forwards(FP distance) {
        // The slide comes before the bounds test, so the point still travels to the last node
        // before the loop stops there. At node 0 the first stretch lends its direction, as no
        // stretch leads up to that node.
        while (!SlideTowards(NextNode, Lane.Orientations[std::max(NextNode - 1, 0)], distance) &&
               NextNode < Lane.NodeCount() - 1) {
            ++NextNode;
        }
    }

    void Backwards(FP distance) {
        // The bounds test comes first here, because node 0 has nothing behind it and the index
        // would be -1. When the distance runs out between two nodes, NextNode stays on the one
        // ahead.
        while (NextNode > 0 &&
               !SlideTowards(NextNode - 1, -Lane.Orientations[NextNode - 1], distance)) {
            --NextNode;
        }
    }

    /// True when the distance runs out on the way; otherwise it is left with what remains.
    bool SlideTowards(int node, FVector2 direction, FP& distance) {
        // With 5 to go and a gap of 3, the point lands on the node and 2 remain for the next
        // stretch. If that one is 4 long, the point moves 2 along its direction and the slide
        // ends.
        const FP gap = FVector2::Distance(Point, NodePoint(node));
        if (gap >= distance) {
            Point += direction * distance;
            return true;
        }
        Point = NodePoint(node);
        distance -= gap;
        return false;
    }

    // The slider is filled by position in braces, so the order of these members matters. The lane
    // is only referenced and must outlive the slider.
    const Waypoints& Lane;
    FP Dispersal;
    FVector2 Point;
    /// The node ahead; always one that the lane has.
    int NextNode;
};

}  // namespace

// Drops the position onto the line of the left edge and divides the distance to that foot by the
// road width. A point 3 inside the edge of a road 12 wide gives 0.25, and one 3 outside gives
// -0.25, or 0 when clamped. A lane without nodes gives 0.
FP CalcDispersalFromPosition(const Waypoints& lane, int nodeIndex, const FVector& position,
                             bool clamp) {
    if (lane.NodeCount() == 0) {
        return 0;
    }
    // The index names the node ahead, so the stretch begins one earlier: 3 gives 2. Both 0 and 1
    // give the first stretch.
    const int start = std::clamp(nodeIndex, 1, lane.NodeCount()) - 1;
    const FVector along = lane.Orientations[start].x0y();
    const FVector edge = lane.RouteLeftEdge[start].x0y();
    const FVector foot = edge + FVector::Project(position - edge, along);
    const FP across = FVector2::Distance(position.xz(), foot.xz()) / lane.RoadWidth;
    // A distance has no sign, so the side is read from the dot product with the lane's rightward
    // direction.
    const bool beyondLeftEdge =
        FVector::Dot(position - edge, FVector::Cross(FVector::up, along)) < 0;
    const FP dispersal = beyondLeftEdge ? -across : across;
    return clamp ? FMath::Clamp01(dispersal) : dispersal;
}

ApplyEffectResult ApplyEffectSetWaypoints(const EffectSetWaypoints& effect,
                                          const EffectCall& call) {
    const auto unit = call.Unit(effect.Proto.target());
    if (!unit) {
        return unit.Result;
    }
    const FP range = effect.Proto.dispersal_offset_range();
    // Drawn before the lane is chosen, so the draw is made whichever way the lane is picked.
    const FP shift =
        FP(effect.Proto.dispersal_offset()) + call.Context.Random().Next(-range, range);
    const ApplyEffectResult result = JoinLane(effect, call, unit.Value, shift);
    if (result == ApplyEffectResult::Success) {
        call.Get<BehaviorComponent>(unit.Value).EngageStatus = EngageStatus::DisEngaged;
    }
    return result;
}

ApplyEffectResult ApplyEffectTeleportAlongWaypoint(const EffectTeleportAlongWaypoint& effect,
                                                   const EffectCall& call) {
    const auto unit = call.Unit(effect.Proto.teleport_along_waypoint().which_unit());
    if (!unit) {
        return unit.Result;
    }
    auto& place = call.Get<WaypointsMoveComponent>(unit.Value);
    auto& movement = call.Get<MovementComponent>(unit.Value);
    auto& position = call.Get<PositionComponent>(unit.Value);
    if (place.WaypointsId == 0 || effect.distance == 0) {
        return ApplyEffectResult::EffectFailure;
    }
    if (place.WayPointsCount < 1) {
        return ApplyEffectResult::InvalidParameter;
    }

    const Waypoints& lane = call.Context.Data().WaypointsData.GetWaypoints(place.WaypointsId);
    // The stored index may equal the node count once the unit has passed the last node. With 5
    // nodes an index of 5 becomes 4, which still allows a move backwards.
    LaneSlider slider{lane, place.Dispersal, position.xz(),
                      std::clamp(place.WaypointsNodeIndex, 0, lane.NodeCount() - 1)};
    if (effect.distance > 0) {
        if (place.WaypointsNodeIndex >= place.WayPointsCount) {
            return ApplyEffectResult::EffectFailure;
        }
        slider.Forwards(effect.distance);
    } else if (slider.NextNode > 0) {
        slider.Backwards(-effect.distance);
    } else {
        // Nothing lies behind node 0, so the unit is set down on that node. The result is a
        // failure even though the position has changed.
        position.SetXz(slider.NodePoint(0));
        movement.SetTargetPosition(position.Value);
        return ApplyEffectResult::EffectFailure;
    }

    position.SetXz(slider.Point);
    movement.SetTargetPosition(slider.NodePoint(slider.NextNode).x0y());
    movement.MoveType = MoveType::Waypoints;
    place.WaypointsNodeIndex = slider.NextNode;
    // Measured anew from the node now ahead, since the old value belonged to the place the unit
    // has left.
    place.RemainingNodeDistance =
        MoveSystem::CalculateRouteLength(place.Dispersal, slider.NextNode, lane);
    return ApplyEffectResult::Success;
}

}  // namespace QELM::Engine
