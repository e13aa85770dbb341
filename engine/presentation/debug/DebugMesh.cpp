/*
 * Builds wire shapes as flat lists of coloured line segments. Round shapes are sampled into points
 * by AppendArc, joined by AddPolyline and stored through AddLine, so building a second shape adds
 * to what the mesh already holds. The circle also records the centre, radius and spoke end from
 * which the drawer turns its marker.
 */
#include "engine/presentation/debug/DebugMesh.h"

namespace QELM::Engine::Presentation {
namespace {

namespace Direction = Platform::Direction;
using Platform::Normalized;

/// Appends the ends of `lineCount` lines that take `spoke` around `axis`, by `sweep` degrees in
/// all.
void AppendArc(std::vector<Vector3>& points, const Vector3& center, const Vector3& spoke,
               const Vector3& axis, float sweep, int lineCount) {
    // Both ends are included: a full turn in 4 lines gives 5 points, at 0, 90, 180, 270 and 360
    // degrees. Callers rule out a count of zero, which would divide zero by zero.
    for (int i = 0; i <= lineCount; ++i) {
        points.push_back(center + Platform::AngleAxis(sweep * i / lineCount, axis) * spoke);
    }
}

}  // namespace

void DebugMesh::AddLine(const Vector3& start, const Vector3& end, const Color& color) {
    Mesh.push_back({start, end, color});
}

void DebugMesh::AddPolyline(std::span<const Vector3> points, const Color& color, bool dotLine) {
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        // A dotted line keeps the odd segments. Five points have segments 0 to 3, of which 1 and 3
        // are drawn; a single segment is left out.
        if (!dotLine || i % 2 == 1) {
            AddLine(points[i], points[i + 1], color);
        }
    }
}

void DebugMesh::CreateCircleWireFrame(const Vector3& center, const Vector3& orientation,
                                      float radius, const Color& color, bool spin, bool seeThru,
                                      int lineCount, bool dotLine) {
    if (lineCount < 1) {
        return;
    }
    std::vector<Vector3> points;
    AppendArc(points, center, Direction::Forward * radius, Direction::Up, 360, lineCount);
    AddPolyline(points, color, dotLine);

    SeeThru = seeThru;
    Spin = spin;
    Center = center;
    SpinRadius = radius;
    SpinPoint = center + Normalized(orientation) * radius;
    // This spoke stays in the mesh for good. The marker starts on top of it and moves alone.
    AddLine(SpinPoint, center, color);
}

void DebugMesh::CreateRectangleWireFrame(const std::array<Vector3, 4>& corners,
                                         const Vector3& orientation, const Color& color) {
    const auto& [a, b, c, d] = corners;
    // Repeating the first corner closes the outline.
    AddPolyline(std::array{a, b, c, d, a}, color);

    const float longerSide = std::max(Platform::Distance(a, b), Platform::Distance(a, d));
    const Vector3 middle = a + (c - a) * 0.5f;
    // The orientation is used as it is, so a unit vector gives a tick half as long as the longer
    // side.
    AddLine(middle + orientation * longerSide * 0.5f, middle, color);
}

void DebugMesh::CreateSphereWireFrame(const Vector3& center, const Vector3& look, float radius,
                                      const Color& color, int lineCount, bool dotLine) {
    if (lineCount < 1) {
        return;
    }
    const Vector3 axis = Normalized(look);
    // Perpendicular to the line of sight, so turning it around that axis traces the outline.
    const Vector3 sideways = Normalized(Platform::Cross(axis, Direction::Up));
    std::vector<Vector3> points;
    AppendArc(points, center, Direction::Forward * radius, Direction::Up, 360, lineCount);
    AppendArc(points, center, Direction::Forward * radius, Direction::Left, 360, lineCount);
    AppendArc(points, center, sideways * radius, axis, 360, lineCount);
    AddPolyline(points, color, dotLine);
    Center = center;
}

void DebugMesh::CreateCircleSectorWireFrame(const Vector3& center, float innerRadius,
                                            float outerRadius, const Vector3& orientation,
                                            float openAngleDeg, const Color& color, int lineCount) {
    if (lineCount < 1) {
        return;
    }
    const Vector3 facing = Normalized(orientation);
    // The angle has no sign, so the side is taken from x: facing +x is 90 degrees and -x is -90.
    // With a heading of 90 and an opening of 60, the arcs run from 60 to 120.
    const float heading = Platform::Angle(Direction::Forward, facing) * (facing.x < 0 ? -1 : 1);
    const Vector3 firstEdge =
        Platform::AngleAxis(heading - openAngleDeg / 2, Direction::Up) * Direction::Forward;

    std::vector<Vector3> outer;
    std::vector<Vector3> inner;
    AppendArc(outer, center, firstEdge * outerRadius, Direction::Up, openAngleDeg, lineCount);
    AppendArc(inner, center, firstEdge * innerRadius, Direction::Up, openAngleDeg, lineCount);
    AddPolyline(outer, color);
    AddPolyline(inner, color);
    // Neither arc is empty here, as a count of at least one gives two points or more.
    AddLine(inner.front(), outer.front(), color);
    AddLine(inner.back(), outer.back(), color);
    AddLine(center + facing * outerRadius, center, color);
}

}  // namespace QELM::Engine::Presentation
