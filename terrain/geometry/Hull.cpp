/*
 * Builds convex hulls of points on a plane, and collects the points where meshes cross a level
 * plane. For a hull, ConvexHull picks a lowest point as pivot, MergeSort orders the others by
 * angle about it, and keepLeft takes them one at a time, dropping earlier points that the new one
 * makes needless. The mesh search is separate: it moves each triangle by its mesh's matrix and
 * hands it to AddPlanePoints. No state is kept between calls.
 */
#include "terrain/geometry/Hull.h"

#include <array>

namespace GraphicUtils {
namespace {

using Platform::Vector2;
using Platform::Vector3;

void AddPlanePoints(const std::array<Vector3, 3>& corners, float height,
                    std::vector<Vector3>& points) {
    const auto isOnPlane = [&](const Vector3& corner) { return corner.y == height; };
    // Corners exactly on the plane are taken as they are, and the edges are then not looked at.
    // Below, no corner is on the plane, so an edge with ends on opposite sides has unequal heights
    // to divide by.
    if (std::ranges::any_of(corners, isOnPlane)) {
        std::ranges::copy_if(corners, std::back_inserter(points), isOnPlane);
        return;
    }
    for (const auto& [first, second] : {std::pair(0, 1), {0, 2}, {1, 2}}) {
        const Vector3& a = corners[first];
        const Vector3& b = corners[second];
        if ((a.y - height) * (b.y - height) <= 0) {
            // With ends at heights 1 and 5 and the plane at 2, the crossing lies (1 - 2) / (1 - 5)
            // = 0.25 of the way from `a` to `b`.
            points.push_back(Platform::Lerp(a, b, (a.y - height) / (a.y - b.y)));
        }
    }
}

}  // namespace

std::vector<Vector2> Hull::ConvexHull(std::span<const Vector2> points) {
    if (points.empty()) {
        return {};
    }
    // No point lies below the pivot, so the angles about it run from 0 to 180 degrees and never
    // wrap round.
    const Vector2 pivot = std::ranges::min(points, {}, [](Vector2 point) { return point.y; });
    std::vector<Vector2> others(points.begin(), points.end());
    // A copy of the pivot has no direction from it, and would be sorted in at angle 0.
    std::erase_if(others, [&](Vector2 point) { return Platform::Approximately(point, pivot); });

    std::vector<Vector2> hull{pivot};
    for (const Vector2& point : MergeSort(pivot, std::move(others))) {
        keepLeft(hull, point);
    }
    return hull;
}

int Hull::turn(Vector2 p, Vector2 q, Vector2 r) {
    const float cross = Platform::Cross(q - p, r - p);
    return cross > 0 ? TURN_LEFT : cross < 0 ? TURN_RIGHT : TURN_NONE;
}

void Hull::keepLeft(std::vector<Vector2>& hull, Vector2 r) {
    // Points in line are dropped too: after (0, 0) and (1, 0), the point (2, 0) makes no turn, so
    // (1, 0) goes. The first point is never dropped.
    while (hull.size() > 1 && turn(hull[hull.size() - 2], hull.back(), r) != TURN_LEFT) {
        hull.pop_back();
    }
    if (hull.empty() || !Platform::Approximately(hull.back(), r)) {
        hull.push_back(r);
    }
}

double Hull::getAngle(Vector2 p1, Vector2 p2) {
    return std::atan2(double{p2.y - p1.y}, double{p2.x - p1.x}) * 180 / std::numbers::pi;
}

std::vector<Vector2> Hull::MergeSort(Vector2 p0, std::vector<Vector2> points) {
    std::ranges::stable_sort(points, {}, [&](Vector2 point) {
        return std::pair(getAngle(p0, point), Platform::LengthSquared(point - p0));
    });
    return points;
}

std::vector<Vector3> Hull::GetMeshesPlaneIntersectionPts(
    std::span<const std::shared_ptr<Platform::Mesh>> meshes,
    std::span<const Platform::Matrix4> matrices, float planeHeight) {
    std::vector<Vector3> points;
    // Meshes and matrices pair up by index; what the longer list has beyond the shorter is
    // ignored.
    for (size_t m = 0; m < std::min(meshes.size(), matrices.size()); ++m) {
        if (!meshes[m]) {
            continue;
        }
        const Platform::MeshData& mesh = meshes[m]->Data();
        const std::span<const uint32_t> indices = mesh.Indices();
        const auto corner = [&](size_t i) {
            return Platform::TransformPoint(matrices[m], mesh.Positions.at(indices[i]));
        };
        // Indices left over after the last full triangle are skipped. Triangles that share a
        // crossed edge each add its point, so the result can hold duplicates.
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            AddPlanePoints({corner(i), corner(i + 1), corner(i + 2)}, planeHeight, points);
        }
    }
    return points;
}

}  // namespace GraphicUtils
