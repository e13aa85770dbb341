#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "terrain/tiles/ControlPoint.h"
#include "terrain/tiles/TileInfo.h"

namespace TileSystem {

/// The surface of one tile shape. x and z count from the tile's centre, y from its lowest corner.
/// One patch is shared by its tile set, the caches and all the tiles that show it.
struct MeshPatch {
    // In a generated patch, where the points of the west, north, east and south edge and those of
    // the inner grid begin.
    int leftEdgeStartId = 0;
    int topEdgeStartId = 0;
    int rightEdgeStartId = 0;
    int bottomEdgeStartId = 0;
    int innerPtStartId = 0;

    /// Room for full vertex records; no builder fills it.
    std::vector<Vertex> vertices;
    std::vector<Vector3> points;
    std::vector<Vector3> normals;
    /// When empty, the tile maps the patch from above.
    std::vector<Vector2> uvs;
    /// The authored coordinates of a tile-set patch.
    std::vector<Vector2> uv2s;
    std::vector<int> tris;
};

using SharedPatch = std::shared_ptr<MeshPatch>;

/// The variants of one shape.
struct MeshPatchCollection {
    TileInfo key = {};
    std::vector<SharedPatch> meshPatches = {};
};

using TileSetDictionary = std::unordered_map<TileInfo, MeshPatchCollection, TileInfo::Hash>;

}  // namespace TileSystem
