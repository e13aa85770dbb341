#pragma once

#include <span>

#include "terrain/tiles/EdgeData.h"
#include "terrain/tiles/MeshPatch.h"

/// Makes the patch of a sloping tile. Its rim is the profiles of the four edges, which the
/// neighbours share; a square grid fills it.
namespace TileSystem::PatchBuilder {

/// The edges run eastwards and northwards.
struct Rim {
    const EdgeData& West;
    const EdgeData& North;
    const EdgeData& East;
    const EdgeData& South;
};

/// How the grid slopes: by the outer profile near the rim and by the inner one in the middle.
struct Shaping {
    const Platform::BezierSpline& Outer;
    const Platform::BezierSpline& Inner;
    float TileSize;
    int SubdivLevel;
};

/// `origin` is the point of the map that becomes the patch's own origin. The first four points are
/// the south-west, north-west, north-east and south-east corner.
SharedPatch Build(const Rim& rim, const Shaping& shaping, const TileInfo& key,
                  const Vector3& origin);

/// The grid's vertices, row by row from the south and each row from the east, for a tile that is
/// cut into `height` by `width` cells. The corners are south-west, north-west, south-east and
/// north-east.
std::vector<Vertex> GenerateCellData(const Vertex& p0, const Vertex& p1, const Vertex& p2,
                                     const Vertex& p3, int height, int width,
                                     const Shaping& shaping, bool reverseInner);

/// Appends the triangles between two chains of indices that run the same way. `dir` picks the
/// winding.
void TrisFromTwoEdge(std::span<const int> inner, std::span<const int> outer, bool dir,
                     std::vector<int>& tris);

/// Appends those of a grid. `dir` picks the cells' diagonal.
void TrisFromInnerCells(int startIndex, int width, int height, bool dir, std::vector<int>& tris);

// Both replace the normals from `startID` on by the mean of the faces that meet there. The second
// weighs the faces by area.
void ReCalculateNormal(std::span<const int> tris, std::span<const Vector3> points, int startID,
                       std::span<Vector3> normals);
void MeshReCalculateNormal(std::span<const int> tris, std::span<const Vector3> vertices,
                           int startID, std::span<Vector3> normals);

}  // namespace TileSystem::PatchBuilder
