#pragma once

#include <span>

#include "platform/render/Gizmos.h"
#include "terrain/tiles/MeshDataGenerator.h"

/// The outline of what a prop has between two heights, as (x, z) points.
namespace TileSystem::SectionContours {

using Contour = std::vector<Vector2>;

/// A convex contour for each sub-mesh that reaches between the heights.
std::vector<Contour> MeshSectionContour(const Platform::MeshData& mesh, float heightBottom,
                                        float heightTop, const Matrix4& obj2World);

/// Where the edges meet a level plane; one that lies in it gives both its ends.
std::vector<Vector2> GetMeshIntersectionPts(std::span<const Edge> edges,
                                            std::span<const Vector3> verts, float height);

/// As a wall.
void DrawContour(const Contour& contour, float baseHeight, float sectionHeight,
                 Platform::Gizmos& gizmos);

}  // namespace TileSystem::SectionContours
