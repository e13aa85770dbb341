/*
 * Builds a lane from its two edges and finds points across it. The constructor checks the edges
 * before it derives an orientation for each node, and a segment takes its orientation from the
 * first edge with a usable length.
 */
#include "engine/data/spawning/Waypoints.h"

namespace QELM::Engine {
namespace {

FVector2 SegmentOrientation(const Waypoints& lane, int node) {
    // In a sharp bend the inner edge stands still.
    const FVector2 left = lane.RouteLeftEdge[node + 1] - lane.RouteLeftEdge[node];
    if (left.magnitude() >= FP::Epsilon) {
        return left.normalized();
    }
    const FVector2 right = lane.RouteRightEdge[node + 1] - lane.RouteRightEdge[node];
    if (right.magnitude() >= FP::Epsilon) {
        return right.normalized();
    }
    // Neither edge moves here, so there is no direction to derive; the lane is still built, with
    // up as the fallback.
    Log::Error(
        Platform::LogSubject::Defined(lane.Name, "Waypoints.json"),
        "Could not calculate orientation of waypoint <{}>. Node index is <{}>. Left edge length is "
        "<{}> and right edge length is <{}>. Please re-bake the entire lane to avoid potential "
        "bugs.",
        lane.Name, node, left.magnitude(), right.magnitude());
    return FVector2::up;
}

}  // namespace

Waypoints::Waypoints(int id, std::string name, std::vector<FVector2> leftEdge,
                     std::vector<FVector2> rightEdge)
    : Id(id),
      Name(std::move(name)),
      RouteLeftEdge(std::move(leftEdge)),
      RouteRightEdge(std::move(rightEdge)) {
    // The code below relies on both rules: SegmentOrientation reads node + 1 on either edge, and
    // back() needs at least one segment.
    if (NodeCount() < 2 || RouteRightEdge.size() != RouteLeftEdge.size()) {
        throw Platform::ArgumentError(
            fmt::format("Waypoint with name <{}> must have two nodes or more, each of two points.",
                        Name),
            Platform::LogKind::Plain, Platform::LogSubject::Defined(Name));
    }
    for (int node = 0; node + 1 < NodeCount(); ++node) {
        Orientations.push_back(SegmentOrientation(*this, node));
    }
    // The last node starts no segment and repeats the orientation before it: three nodes have two
    // segments and three orientations.
    Orientations.push_back(Orientations.back());
    RoadWidth = FVector2::Distance(RouteLeftEdge.front(), RouteRightEdge.front());
}

FVector2 WaypointExtensions::CalculateWaypointLerpPosition(const Waypoints& wp, int nodeIndex,
                                                           FP dispersal) {
    if (nodeIndex < 0 || nodeIndex >= wp.NodeCount()) {
        throw Platform::ArgumentOutOfRangeError(
            fmt::format("Lane <{}> has no node {}.", wp.Name, nodeIndex));
    }
    // A dispersal of 0.25 gives the point a quarter of the way from the left edge to the right.
    return FVector2::Lerp(wp.RouteLeftEdge[nodeIndex], wp.RouteRightEdge[nodeIndex], dispersal);
}

}  // namespace QELM::Engine
