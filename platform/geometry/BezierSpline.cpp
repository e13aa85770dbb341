/*
 * Evaluates a chain of cubic segments: SegmentAt picks the segment for a parameter and lays out
 * its four control points, which the public methods feed into the curve's polynomial or its
 * derivative.
 */
#include "platform/geometry/BezierSpline.h"

namespace Platform {
namespace {

struct Segment {
    Vector3 P0, P1, P2, P3;
    float T;
};

Vector3 Place(const BezierPoint& point, const Vector3& handle) {
    return point.Position + point.Rotation * (point.Scale * handle);
}

// Needs at least two points, which both callers check. With four points and u = 0.5, along is 1.5,
// so index is 1 and T is 0.5.
Segment SegmentAt(const std::vector<BezierPoint>& points, float u) {
    const int count = static_cast<int>(points.size()) - 1;
    const float along = Clamp01(u) * count;
    // At u = 1 along equals count; the cap then picks the last segment, with T = 1.
    const int index = std::min(FloorToInt(along), count - 1);
    const BezierPoint& from = points[index];
    const BezierPoint& to = points[index + 1];
    return {from.Position, Place(from, from.FollowingHandle), Place(to, to.PrecedingHandle),
            to.Position, along - index};
}

}  // namespace

Vector3 BezierSpline::PointAt(float u) const {
    if (Points.size() < 2) {
        return Points.empty() ? Vector3(0) : Points[0].Position;
    }
    const auto [p0, p1, p2, p3, t] = SegmentAt(Points, u);
    const float s = 1 - t;
    return s * s * s * p0 + 3 * s * s * t * p1 + 3 * s * t * t * p2 + t * t * t * p3;
}

Vector3 BezierSpline::TangentAt(float u) const {
    if (Points.size() < 2) {
        return Vector3(0);
    }
    const auto [p0, p1, p2, p3, t] = SegmentAt(Points, u);
    const float s = 1 - t;
    return 3 * s * s * (p1 - p0) + 6 * s * t * (p2 - p1) + 3 * t * t * (p3 - p2);
}

}  // namespace Platform
