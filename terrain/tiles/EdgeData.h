#pragma once

#include <memory>

#include "platform/geometry/BezierSpline.h"
#include "terrain/tiles/ControlPoint.h"

namespace TileSystem {

/// A profile is read as a flat curve: x is the share of the way, z the share of the height.
using SharedProfile = std::shared_ptr<const Platform::BezierSpline>;

/// The line between two neighbouring control points, which the tile map owns.
struct EdgeData {
    /// Samples the profile anew, `subdivLevel` points for each unit of height. Throws a
    /// NullReferenceError when a slope has no spline.
    void ReGenerateEdge(int subdivLevel, float tileSize);

    const ControlPoint* startPoint = nullptr;
    const ControlPoint* endPoint = nullptr;
    SharedProfile spline = {};
    int splineID = 0;

    /// With both ends.
    int ptCount = 0;
    /// Without them.
    std::vector<Vertex> vertices = {};
};

}  // namespace TileSystem
