#pragma once

#include <string>
#include <vector>

#include "engine/common/Types.h"

namespace QELM::Engine {

/// A lane: a road given as pairs of ground points (x, z) on its left and its right edge, from the
/// node where units enter to the last. A place across the road is a dispersal: 0 on the left
/// edge, 1 on the right.
struct Waypoints {
    /// The placeholder, without nodes.
    Waypoints() = default;

    /// Throws an ArgumentError unless the edges have the same length, of two nodes or more.
    Waypoints(int id, std::string name, std::vector<FVector2> leftEdge,
              std::vector<FVector2> rightEdge);

    int NodeCount() const { return static_cast<int>(RouteLeftEdge.size()); }

    int Id = 0;
    std::string Name;
    std::vector<FVector2> RouteLeftEdge;
    std::vector<FVector2> RouteRightEdge;
    /// The unit direction of travel at each node.
    std::vector<FVector2> Orientations;
    /// At node 0.
    FP RoadWidth{};
};

namespace WaypointExtensions {

/// The point at a node; the dispersal is clamped to 0..1. Throws for a node that the lane lacks.
FVector2 CalculateWaypointLerpPosition(const Waypoints& wp, int nodeIndex, FP dispersal);

}  // namespace WaypointExtensions

}  // namespace QELM::Engine
