/*
 * Floods the control points below the water level from a picked start, then meshes the surface
 * over the tiles that the flood touched. Spread fills the region and the set of used tiles, and
 * BuildMesh reads both, so a flood has to come before the mesh. The build lays a flat grid of
 * vertices over the region, casts a ray down from those on used tiles to get their depth, and
 * leaves the triangles to QuadTreeMesh. Init must have found the renderer by then.
 */
#include "terrain/water/WaterGenerator.h"

#include "engine/common/VexaUtil.h"
#include "platform/physics/Physics.h"
#include "terrain/tiles/TileMapGenerator.h"

namespace WaterMesh {
namespace {

using Platform::Vector2;
using Platform::Vector2Int;
using Platform::Vector3;

constexpr const char* DefaultMaterialAddress = "Assets/Bundles/Terrain/Materials/water.mat";

/// A tile is one node at the top of the tree.
constexpr int TreeDepth = 4;
// 1 << 4 is 16 steps, so a tile has 17 vertices along each side.
constexpr int StepsPerTile = 1 << TreeDepth;

/// The sideways part keeps the ray off the seams between tiles.
constexpr Vector3 RayOffset{0.005f, 10, 0.005f};
// The ray starts 10 above the given position, so it reaches 5 below it.
constexpr float RayReach = 15;

float GroundHeightBelow(const Vector3& position) {
    const auto hit = Platform::CastRay({position + RayOffset, Platform::Direction::Down}, RayReach,
                                       Platform::Layers::MaskOf(Platform::Layers::Terrain));
    // A miss counts as ground at height 0.
    return hit ? hit->Point.y : 0;
}

}  // namespace

void WaterGenerator::Describe(Platform::FieldTable<WaterGenerator>& table) {
    table.Field("waterLevel", &WaterGenerator::waterLevel).Field("Mat", &WaterGenerator::Mat);
}

void WaterGenerator::Init(std::shared_ptr<Platform::Material> mat) {
    if (mat) {
        Mat = std::move(mat);
    }
    meshRender = Owner().GetOrAddComponent<Platform::MeshRenderer>();
    // A material that the renderer already holds stays, even when another was passed in.
    if (!meshRender->SharedMaterial() && Mat) {
        meshRender->SetSharedMaterial(Mat);
    } else if (!meshRender->SharedMaterial()) {
        StartTask(QELM::VexaUtil::LoadAssetMaybeInEditMode<Platform::Material>(
            DefaultMaterialAddress,
            [this](const auto& loaded) { meshRender->SetSharedMaterial(loaded); }));
    }
    isInit = true;
}

void WaterGenerator::SetTileMap(TileSystem::TileMapGenerator* tilemap) {
    m_tilemap = tilemap;
}

void WaterGenerator::Destroy() {
    if (meshRender) {
        meshRender->SetSharedMesh(nullptr);
    }
}

void WaterGenerator::GenerateWaterMesh(Vector2 controlPtLoc) {
    Spread(controlPtLoc);
    BuildMesh();
}

int WaterGenerator::Spread(Vector2 controlPtLoc) {
    if (!m_tilemap) {
        return 0;
    }
    Flood({Platform::TruncateToInt(controlPtLoc.x), Platform::TruncateToInt(controlPtLoc.y)});
    const Vector2Int size = region.Max - region.Min;
    return size.x * size.y;
}

void WaterGenerator::BuildMesh() {
    if (!m_tilemap) {
        return;
    }
    LayOutVertices();
    for (int col = region.Min.x; col < region.Max.x; ++col) {
        for (int row = region.Min.y; row < region.Max.y; ++row) {
            // The region runs past the map, where a tile index would name a tile of the next
            // column.
            if (m_tilemap->HasTile(col, row) &&
                usedTileIds.contains(m_tilemap->TileIndex(col, row))) {
                SoundTile({col, row});
            }
        }
    }
    meshRender->SetSharedMesh(QuadTreeMesh(vts, TreeDepth).GenerateMesh());
}

void WaterGenerator::Flood(Vector2Int start) {
    const TileSystem::TileMapGenerator& map = *m_tilemap;
    usedTileIds.clear();
    // Begins as the two by two tiles from the start, so it has a size even if the start is dry.
    // Off the map it is empty and the loop ends after one step.
    region = map.HasPoint(start.x, start.y) ? Region{start, start + 2} : Region{};

    std::vector<bool> isFlooded(map.ctrlPts.size());
    std::vector<Vector2Int> pending{start};
    while (!pending.empty()) {
        const Vector2Int at = pending.back();
        pending.pop_back();
        if (!map.HasPoint(at.x, at.y)) {
            continue;
        }
        const int index = map.PointIndex(at.x, at.y);
        // Neighbours are pushed without a test, so a point can be pending several times. The mark
        // lets it spread only once, or the flood would go back and forth without end.
        if (!isFlooded[index] && !map.ctrlPts[index].isBorder &&
            map.ctrlPts[index].height < waterLevel) {
            isFlooded[index] = true;
            Cover(at);
            pending.insert(
                pending.end(),
                {{at.x + 1, at.y}, {at.x, at.y + 1}, {at.x - 1, at.y}, {at.x, at.y - 1}});
        }
    }
}

// A control point is a corner of up to four tiles. Point (3, 5) covers columns 2 and 3 and rows 4
// and 5, and the region grows to hold at least (2, 4) up to, but not including, (4, 6).
void WaterGenerator::Cover(Vector2Int point) {
    region.Min = glm::min(region.Min, glm::max(point - 1, 0));
    region.Max = glm::max(region.Max, point + 1);
    for (const int col : {point.x - 1, point.x}) {
        for (const int row : {point.y - 1, point.y}) {
            if (m_tilemap->HasTile(col, row)) {
                usedTileIds.insert(m_tilemap->TileIndex(col, row));
            }
        }
    }
}

void WaterGenerator::LayOutVertices() {
    const Vector2Int size = region.Max - region.Min;
    vts = Grid<Vertex>(size.x * StepsPerTile + 1, size.y * StepsPerTile + 1);
    for (int col = 0; col < vts.Columns(); ++col) {
        for (int row = 0; row < vts.Rows(); ++row) {
            const Vector2 inTiles = Vector2(col, row) / float{StepsPerTile};
            // The uv runs from 0 to 1 over the region. An empty region still has one vertex, and
            // the bound of 1 keeps its uv from a division by zero.
            vts.At(col, row) = {Platform::FromGround(Vector2(region.Min) + inTiles, waterLevel),
                                inTiles / Vector2(glm::max(size, 1))};
        }
    }
}

void WaterGenerator::SoundTile(Vector2Int tile) {
    const Vector2Int first = (tile - region.Min) * StepsPerTile;
    for (int col = first.x; col <= first.x + StepsPerTile; ++col) {
        for (int row = first.y; row <= first.y + StepsPerTile; ++row) {
            // Neighbouring tiles share the vertices on their common edge, and the flag spares them
            // a second ray: two adjoining tiles visit 578 vertices but cast 561 rays.
            if (Vertex& vertex = vts.At(col, row); !std::exchange(vertex.isValid, true)) {
                vertex.depth = GroundHeightBelow(vertex.position) - waterLevel;
            }
        }
    }
}

}  // namespace WaterMesh
