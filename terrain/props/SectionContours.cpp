/*
 * Outlines what a mesh has between two heights as convex polygons on the x-z plane, and draws such
 * an outline as an upright wall. The vertices go to world space first, so the heights are world
 * heights and a tilted prop is still cut level. The hull is taken of the points where edges cross
 * either height together with the vertices in between, so notches and holes in the shape are
 * filled.
 */
#include "terrain/props/SectionContours.h"

#include <unordered_set>

namespace TileSystem::SectionContours {
namespace {

using Platform::FromGround;
using Platform::ToGround;

// Each corner is joined to the next and the third back to the first: the triangle 4, 7, 9 gives
// (4, 7), (7, 9) and (9, 4). Indices left over after the last whole triangle are ignored.
std::vector<Edge> DistinctEdges(const std::vector<uint32_t>& triangles) {
    std::vector<Edge> edges;
    std::unordered_set<Edge, Edge::Hash> seen;
    for (size_t i = 0; i < triangles.size() / 3 * 3; ++i) {
        const size_t next = i % 3 == 2 ? i - 2 : i + 1;
        const Edge edge{static_cast<int>(triangles[i]), static_cast<int>(triangles[next])};
        if (seen.insert(edge).second) {
            edges.push_back(edge);
        }
    }
    return edges;
}

}  // namespace

std::vector<Contour> MeshSectionContour(const Platform::MeshData& mesh, float heightBottom,
                                        float heightTop, const Matrix4& obj2World) {
    std::vector<Vector3> vertices;
    for (const Vector3& position : mesh.Positions) {
        vertices.push_back(Platform::TransformPoint(obj2World, position));
    }
    std::vector<Contour> contours;
    for (const std::vector<uint32_t>& triangles : mesh.SubMeshes) {
        const std::vector<Edge> edges = DistinctEdges(triangles);
        // The cuts are needed besides the vertices: a pillar from 0 to 10 has no vertex between 2
        // and 3, and only its crossings give an outline there.
        std::vector<Vector2> points = GetMeshIntersectionPts(edges, vertices, heightBottom);
        std::ranges::copy(GetMeshIntersectionPts(edges, vertices, heightTop),
                          std::back_inserter(points));
        for (const Vector3& vertex : vertices) {
            if (vertex.y >= heightBottom && vertex.y <= heightTop) {
                points.push_back(ToGround(vertex));
            }
        }
        if (!points.empty()) {
            contours.push_back(GraphicUtils::Hull::ConvexHull(points));
        }
    }
    return contours;
}

std::vector<Vector2> GetMeshIntersectionPts(std::span<const Edge> edges,
                                            std::span<const Vector3> verts, float height) {
    std::vector<Vector2> points;
    for (const Edge& edge : edges) {
        const Vector3& a = verts[edge.start];
        const Vector3& b = verts[edge.end];
        if (std::max(a.y, b.y) < height || std::min(a.y, b.y) > height) {
            continue;
        }
        // An edge that passed the test above and is level lies exactly at the height. The division
        // below would be 0 / 0 for it.
        if (a.y == b.y) {
            points.insert(points.end(), {ToGround(a), ToGround(b)});
        } else {
            // The fraction counts from a: with a.y = 1, b.y = 5 and height 2 it is -1 / -4 = 0.25.
            points.push_back(ToGround(Lerp(a, b, (a.y - height) / (a.y - b.y))));
        }
    }
    return points;
}

void DrawContour(const Contour& contour, float baseHeight, float sectionHeight,
                 Platform::Gizmos& gizmos) {
    const float top = baseHeight + sectionHeight;
    gizmos.Tint = Color::Red.WithAlpha(0.5f);
    for (size_t i = 0; i < contour.size(); ++i) {
        const Vector2 from = contour[i];
        // The last point joins up with the first, which closes the wall.
        const Vector2 to = contour[(i + 1) % contour.size()];
        const Vector3 quad[] = {FromGround(from, baseHeight), FromGround(from, top),
                                FromGround(to, top), FromGround(to, baseHeight)};
        gizmos.DrawPolygon(quad);
    }
}

}  // namespace TileSystem::SectionContours
