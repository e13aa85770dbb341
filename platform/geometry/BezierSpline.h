#pragma once

#include <vector>

#include "platform/geometry/Quaternion.h"
#include "platform/geometry/Vector.h"

namespace Platform {

/// A point that a spline passes through. Its handles are given in its own turned and scaled frame.
struct BezierPoint {
    Vector3 Position{0};
    Quaternion Rotation = IdentityRotation;
    Vector3 Scale{1};

    /// How an editor ties the handles together: 0 free, 1 aligned, 2 mirrored.
    int HandleMode = 2;

    Vector3 PrecedingHandle = Direction::Left;
    Vector3 FollowingHandle = Direction::Right;
};

/// A chain of cubic segments. The parameter runs from 0 to 1, an equal share for each segment,
/// and is clamped.
struct BezierSpline {
    std::vector<BezierPoint> Points;

    Vector3 PointAt(float u) const;

    /// The derivative along the segment, not normalised; zero with fewer than two points.
    Vector3 TangentAt(float u) const;
};

}  // namespace Platform
