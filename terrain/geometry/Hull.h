#pragma once

#include <span>
#include <vector>

#include "platform/render/Mesh.h"

namespace GraphicUtils {

/// Convex hulls on a plane, by Graham's scan.
class Hull {
public:
    using Vector2 = Platform::Vector2;

    static constexpr int TURN_LEFT = 1;
    static constexpr int TURN_RIGHT = -1;
    static constexpr int TURN_NONE = 0;

    /// Counter-clockwise from the first of the lowest points. Fewer than three distinct points come
    /// back as they are.
    static std::vector<Vector2> ConvexHull(std::span<const Vector2> points);

    static int turn(Vector2 p, Vector2 q, Vector2 r);

    /// Appends `r`, first dropping the points at which the hull would not turn left.
    static void keepLeft(std::vector<Vector2>& hull, Vector2 r);

    /// Of the way from `p1` to `p2`, in degrees.
    static double getAngle(Vector2 p1, Vector2 p2);

    /// By angle about `p0`; points in line with it, nearest first.
    static std::vector<Vector2> MergeSort(Vector2 p0, std::vector<Vector2> points);

    /// Where the first sub-meshes, each moved by its matrix, meet a level plane.
    static std::vector<Platform::Vector3> GetMeshesPlaneIntersectionPts(
        std::span<const std::shared_ptr<Platform::Mesh>> meshes,
        std::span<const Platform::Matrix4> matrices, float planeHeight);
};

}  // namespace GraphicUtils
