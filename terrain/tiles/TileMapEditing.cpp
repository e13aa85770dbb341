/*
 * Creates a new map and carries out edits to its points and tiles. The Change and Modify methods
 * filter out edits that do not apply, then hand over to Update methods that alter the stored data
 * and rebuild what depends on it. That rebuild runs in a fixed order: point data, edges, patches
 * and meshes, and colours last. Changes to the settings take another path: OnValidate sets a flag,
 * and CheckAndPerformRegenerate rebuilds the map when it is next called.
 */
#include "platform/geometry/Random.h"
#include "terrain/tiles/TileMapGenerator.h"

namespace TileSystem {
namespace {

constexpr float BorderHeight = -1;
constexpr int KeepTileSet = -1;
constexpr int PaintedVariations = 7;

}  // namespace

void TileMapGenerator::Init() {
    if (mapWidth < 1 || mapHeight < 1) {
        return;
    }
    // Looked up before anything is torn down, so that trouble with the spline shows while the old
    // map still stands.
    const SharedProfile& outer = Profile(outerSplineID);
    // Must precede ClearScene, which empties the tile list but leaves the objects in the scene.
    DestroyTiles(tiles);
    ClearScene();
    InitControlPts(ctrlPts);
    InitControlPtsBorder(ctrlPts);
    InitSurfaceTiles();
    InitTexControlPts();
    GeneratedEdges(Surface(), outer);
    Regenerate();
    UpdateTextures();
    isInited = true;
}

void TileMapGenerator::InitControlPts(std::vector<ControlPoint>& points) const {
    points.clear();
    // Points are appended, so the visiting order has to agree with PointIndex: on a map 32 high,
    // point (2, 3) must land at 67.
    ForEachPoint([&](int col, int row) { points.emplace_back(Vector3(col, 0, row) * tileSize); });
}

void TileMapGenerator::InitControlPtsBorder(std::vector<ControlPoint>& points) const {
    ForEachPoint([&](int col, int row) {
        if (!IsInsideOuterRing(col, row)) {
            ControlPoint& point = points.at(PointIndex(col, row));
            point.isBorder = true;
            point.SetHeight(BorderHeight);
        }
    });
}

void TileMapGenerator::InitTexControlPts() {
    texCtrlPts = std::vector<TextureControlPoint>(ctrlPts.size());
    // The new texture points have no links to tiles yet, so the surface tiles must already exist
    // here.
    ReRefTiles();
}

// On a map 32 wide, columns 1 to 30 pass. A side of two points or fewer leaves nothing inside.
bool TileMapGenerator::IsInsideOuterRing(int col, int row) const {
    return col > 0 && col < mapWidth - 1 && row > 0 && row < mapHeight - 1;
}

// Up to four edges meet at a point, two at a corner of the map. With back 0 the edge starts at the
// point, with back 1 it ends there. The pointers go stale when the edge arrays are refilled.
std::vector<EdgeData*> TileMapGenerator::EdgesAt(int col, int row) {
    std::vector<EdgeData*> edges;
    for (const int back : {0, 1}) {
        if (HasPoint(col - back, row) && HasPoint(col - back + 1, row)) {
            edges.push_back(&hEdges.at(PointIndex(col - back, row)));
        }
        if (HasPoint(col, row - back) && HasPoint(col, row - back + 1)) {
            edges.push_back(&vEdges.at(TileIndex(col, row - back)));
        }
    }
    return edges;
}

void TileMapGenerator::ModifyCpHeight(int col, int row, float height, int tileSetId) {
    if (!HasPoint(col, row)) {
        return;
    }
    const ControlPoint& point = ctrlPts[PointIndex(col, row)];
    // Border and ramp points get their heights from their own edits, so a plain height change
    // leaves them alone.
    if (!point.isBorder && !point.isRamp &&
        (height != point.height || tileSetId != point.tileSetId)) {
        UpdateCtrlPtHight(col, row, height, false, tileSetId);
    }
}

void TileMapGenerator::UpdateCtrlPtHight(int col, int row, float height, bool isBottom,
                                         int tileSetId) {
    if (!HasPoint(col, row)) {
        return;
    }
    ControlPoint& point = ctrlPts[PointIndex(col, row)];
    const int wanted = tileSetId == KeepTileSet ? point.tileSetId : tileSetId;
    // With two tile sets, 2 is kept and 3 becomes 0, which stands for no entry in the lists.
    point.tileSetId = std::cmp_greater(wanted, tileSets.size()) ? 0 : wanted;
    point.SetHeight(height);
    // The edges read the new height, and the patches are built from the edges, so neither step can
    // move up.
    for (EdgeData* edge : EdgesAt(col, row)) {
        edge->ReGenerateEdge(subdivLevel, tileSize);
    }
    // A whole height such as 2 takes the inner profile, a half height such as 1.5 the ramp
    // profile.
    const int inSplineID = height == std::floor(height) ? innerSplineID : rampSplineID;
    ReGenerateCpRelatedMesh(col, row, inSplineID, isBottom, true);
    // Filling a mesh loses its colours, so the painting is put back last.
    texCtrlPts[PointIndex(col, row)].UpdateAllTiles(true);
}

// Leaves edges and meshes as they were; the caller has to rebuild them.
void TileMapGenerator::OnlyUpdateCtrlPtHight(int col, int row, float height) {
    if (HasPoint(col, row)) {
        ctrlPts[PointIndex(col, row)].SetHeight(height);
    }
}

void TileMapGenerator::UpdateCtrlPtTileType(int col, int row) {
    ForEachTileAround(col, row, [&](int c, int r) { UpdateTileType(c, r, Surface()); });
}

void TileMapGenerator::ChangeCpAsBorder(int col, int row, bool changeToBorder) {
    if (HasPoint(col, row) && IsInsideOuterRing(col, row) &&
        ctrlPts[PointIndex(col, row)].isBorder != changeToBorder) {
        UpdateCtrlPtTileAsBorder(col, row, changeToBorder);
    }
}

void TileMapGenerator::UpdateCtrlPtTileAsBorder(int col, int row, bool isBorder) {
    if (!HasPoint(col, row)) {
        return;
    }
    // The flag goes first because the tiles around the point are classified again right after.
    ctrlPts[PointIndex(col, row)].isBorder = isBorder;
    UpdateCtrlPtTileType(col, row);

    // A border patch spans one unit of height and no more.
    for (const Offset& offset : Neighbours) {
        const Offset at = Offset(col, row) + offset;
        if (HasPoint(at.x, at.y) && ctrlPts[PointIndex(at.x, at.y)].height > 0) {
            UpdateCtrlPtHight(at.x, at.y, 0, false, KeepTileSet);
        }
    }
    // Comes after the neighbours are lowered, so the last rebuild sees their final heights. A
    // point that stops being border goes to 0, not to the height it had before.
    UpdateCtrlPtHight(col, row, isBorder ? BorderHeight : 0, false, KeepTileSet);
}

void TileMapGenerator::ChangeCpAsRamp(int col, int row, bool changeToRamp) {
    if (HasPoint(col, row) && ctrlPts[PointIndex(col, row)].isRamp != changeToRamp) {
        UpdateCtrlptTileAsRamp(col, row, changeToRamp);
    }
}

void TileMapGenerator::UpdateCtrlptTileAsRamp(int col, int row, bool isRamp) {
    if (!HasPoint(col, row) || !IsInsideOuterRing(col, row)) {
        return;
    }
    const auto heightAt = [&](int c, int r) { return ctrlPts[PointIndex(c, r)].height; };
    const auto [lowest, highest] =
        std::minmax({heightAt(col, row), heightAt(col - 1, row), heightAt(col + 1, row),
                     heightAt(col, row - 1), heightAt(col, row + 1)});
    // With all five heights equal there is nothing to climb, and a drop of more than one unit is
    // too steep. Both tests apply to removing a ramp as well.
    if (highest == lowest || highest - lowest > 1) {
        return;
    }
    // Between neighbours at 0 and 1 a ramp point sits at 0.5, and returns to 0 when the ramp is
    // taken away.
    const float height = std::floor(lowest) + (isRamp ? 0.5f : 0);
    ctrlPts[PointIndex(col, row)].isRamp = isRamp;
    UpdateCtrlPtTileType(col, row);
    // The height is passed in because the point still holds the old one. The neighbours' normals
    // read the stored height, so they wait until it is set. The last call then rebuilds edges and
    // meshes with the new splines.
    UpdateCtrlPtNormalAsRamp(col, row, height, isRamp);
    UpdateCtrlPtEdgeAsRamp(col, row, isRamp);
    OnlyUpdateCtrlPtHight(col, row, height);
    UpdateRampNeighboorPts(col, row);
    UpdateCtrlPtHight(col, row, height, false, KeepTileSet);
}

void TileMapGenerator::UpdateCtrlPtNormalAsRamp(int col, int row, float height, bool isRamp) {
    if (!HasPoint(col, row)) {
        return;
    }
    Vertex& vertex = ctrlPts[PointIndex(col, row)].vertexData;
    if (!isRamp) {
        vertex.normal = Platform::Direction::Up;
        return;
    }
    // The way the ground runs along an axis, by the neighbour on one side; zero if it does not
    // count.
    const auto slope = [&](Offset axis, int side, bool counts) {
        // Tested before the neighbour is read, as its index could lie off the grid.
        if (!counts) {
            return Vector3(0);
        }
        const ControlPoint& other = ctrlPts[PointIndex(col + axis.x * side, row + axis.y * side)];
        // Multiplying by side makes both vectors run the same way along the axis. For a point at
        // 0.5 with 0 to the west and 1 to the east, each rises by 0.5 towards the east, so they
        // add up rather than cancel.
        return Normalized(
            Vector3(axis.x * tileSize, (other.position.y - height) * side, axis.y * tileSize));
    };
    vertex.t_xy = Normalized(slope({1, 0}, 1, col < mapWidth - 2) + slope({1, 0}, -1, col > 0));
    vertex.t_zy = Normalized(slope({0, 1}, 1, row < mapHeight - 2) + slope({0, 1}, -1, row > 0));
    // North cross east points up; swapping the two would turn the normal down.
    vertex.normal = Normalized(Cross(vertex.t_zy, vertex.t_xy));
}

// Changes the profile but not the points along it, so the edges have to be regenerated afterwards.
void TileMapGenerator::UpdateCtrlPtEdgeAsRamp(int col, int row, bool isRamp) {
    if (!HasPoint(col, row)) {
        return;
    }
    const int id = isRamp ? rampSplineID : outerSplineID;
    for (EdgeData* edge : EdgesAt(col, row)) {
        edge->spline = Profile(id);
        edge->splineID = id;
    }
}

void TileMapGenerator::UpdateRampNeighboorPts(int col, int row) {
    if (!HasPoint(col, row)) {
        return;
    }
    // A ramp's normal depends on its four straight neighbours, so the diagonal ones need no
    // update.
    for (const Offset& offset : std::span(Neighbours).first<4>()) {
        if (const Offset at = Offset(col, row) + offset; HasPoint(at.x, at.y)) {
            const ControlPoint& point = ctrlPts[PointIndex(at.x, at.y)];
            UpdateCtrlPtNormalAsRamp(at.x, at.y, point.height, point.isRamp);
        }
    }
}

void TileMapGenerator::ReGenerateRampData() {
    ForEachPoint([&](int col, int row) {
        if (!HasPoint(col, row) || !ctrlPts[PointIndex(col, row)].isRamp) {
            return;
        }
        const float height = ctrlPts[PointIndex(col, row)].height;
        UpdateCtrlPtTileType(col, row);
        UpdateCtrlPtNormalAsRamp(col, row, height, true);
        UpdateCtrlPtEdgeAsRamp(col, row, true);
        OnlyUpdateCtrlPtHight(col, row, height);
        UpdateRampNeighboorPts(col, row);
    });
}

void TileMapGenerator::ChangeCpTexture(int col, int row, int textureValue, int channel) {
    if (!HasPoint(col, row) || !IsIndexOf(channel, Layers)) {
        return;
    }
    const TextureControlPoint& point = texCtrlPts[PointIndex(col, row)];
    std::vector<int>& values = *point.textureValue;
    values[channel] = textureValue;
    (*point.textureVariation)[channel] =
        LockTextureVariation[channel] ? 0 : Platform::Random::Global().Range(0, PaintedVariations);
    // Painting layer 1 clears layers 2 and 3, which would cover it. Erasing with 0 leaves the
    // upper layers alone.
    if (textureValue == 1) {
        std::fill(values.begin() + channel + 1, values.begin() + LayerCount, 0);
    }
    point.UpdateAllTiles(true);
}

void TileMapGenerator::ChangeTileVariation(int col, int row, int value) {
    if (HasTile(col, row)) {
        Tile& tile = tiles[TileIndex(col, row)];
        tile.MeshPatchVariation = value;
        GetMeshPatchData(col, row, Surface(), innerSplineID, false, false, true);
        // The mesh was filled again from its patch and has lost its colours.
        tile.SetMeshColor();
    }
}

void TileMapGenerator::ModifyTileClamp(int col, int row) {
    if (HasTile(col, row)) {
        Tile& tile = tiles[TileIndex(col, row)];
        tile.Clamp = !tile.Clamp;
        // Passing the present variation back makes the tile pick its patch again under the new
        // clamp setting.
        ChangeTileVariation(col, row, tile.MeshPatchVariation);
    }
}

void TileMapGenerator::ResetAllTileRotationLayer(int layer) {
    if (!IsIndexOf(layer, Layers)) {
        return;
    }
    // Points and tiles both hold variations. If the points kept theirs, the next update from them
    // would bring the old turns back.
    for (const TextureControlPoint& point : texCtrlPts) {
        (*point.textureVariation)[layer] = 0;
    }
    for (Tile& tile : tiles) {
        tile.ResetLayerRotation(layer);
    }
}

void TileMapGenerator::UpdateMaterial() {
    for (const Tile& tile : tiles) {
        if (Platform::MeshRenderer* renderer = tile.meshRenderer()) {
            renderer->SetSharedMaterial(tileMat);
        }
    }
}

void TileMapGenerator::CheckAndPerformRegenerate() {
    // The flag stays set on this way out, so the request waits for a later call.
    if (!isInited || !isNeedRegenerate || !HasPoint(0, 0)) {
        return;
    }
    // Cache keys hold heights and splines but not tileSize or subdivLevel, so patches made with
    // the old settings would still be found.
    ClearPatchCaches();
    if (tiles.empty() || !tiles.front().meshRenderer()) {
        InitSurfaceTiles();
        ReRefTiles();
    }
    // Ramp splines must be back on the edges before these are regenerated, and the edges ready
    // before the tiles are meshed.
    ReGenerateRampData();
    RegenerateEdges(Surface());
    Regenerate();
    isNeedRegenerate = false;
}

}  // namespace TileSystem
