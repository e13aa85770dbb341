#pragma once

#include "platform/geometry/BezierSpline.h"
#include "terrain/geometry/Edge.h"
#include "terrain/geometry/Hull.h"
#include "terrain/tiles/TileSet.h"

namespace TileSystem {

// The tile system's names for the plane geometry that it shares with the other tools.
using GraphicUtils::Edge;
using MeshEdge = Edge;
struct ConvexHull : GraphicUtils::Hull {
    static std::vector<Vector2> convexHull(std::span<const Vector2> points) {
        return Hull::ConvexHull(points);
    }
};

/// Derives patches from patches, and vertices from profiles. Nothing that it is given changes, and
/// a patch whose lists do not fit together is a FormatError.
namespace MeshDataGenerator {

/// The set's patches by key, each key's own followed by those mirrored from west to east. Empty for
/// a set that is not valid; a repeated key is a FormatError.
TileSetDictionary GetTileSetDict(const TileSet& tileSet);

TileInfo MirrorPatchInfo(const TileInfo& key);

/// Swaps west and east, whatever `alongX` says.
SharedPatch MirrorMeshPatch(const MeshPatch& patch, bool alongX = true);

/// Flattens what rises above 1.
SharedPatch ClampMesh(const MeshPatch& patch);

/// What lies at or above `height`, with its mirror image below. Null for null.
SharedPatch ReflectMeshAtHight(const SharedPatch& patch, float height);

/// The vertex at `t` between two others. The profile runs from the lower end to the higher, unless
/// `reverse` turns it round.
Vertex GetVertexFromSpline(const Vertex& startPt, const Vertex& endPt, float t,
                           const Platform::BezierSpline& spline, float tileSize, bool reverse);

}  // namespace MeshDataGenerator
}  // namespace TileSystem
