/*
 * Turns a grid of control points into square tiles with meshes, where n by m points span n-1 by
 * m-1 tiles. InitTiles creates the tile objects and GeneratedEdges the curves between neighbouring
 * points; both come before GetMeshPatchData, which gives a tile its patch. That method reduces the
 * tile to its shape above its lowest corner, then shows nothing, a flat square, an authored patch
 * or a generated one from the caches. Points, edges and tiles are found by index, so the sizes and
 * filling order of their lists must agree.
 */
#include <fmt/format.h>

#include "platform/geometry/Random.h"
#include "terrain/tiles/MeshDataGenerator.h"
#include "terrain/tiles/PatchBuilder.h"
#include "terrain/tiles/TileMapGenerator.h"

namespace TileSystem {
namespace {

constexpr int QuarterTurns = 4;

/// Border tiles show the upper half of their step, and its mirror image below.
constexpr float BorderMirrorHeight = 0.5f;

/// Hills of noise across the map, whatever its size.
constexpr float NoiseFeatures = 10;

}  // namespace

// Holds only while the arrays fit the size too, so that indices computed from it stay inside them.
// A map of 5 by 4 points needs 20 control points, 12 tiles and, once edges exist, 16 horizontal
// ones. The products are taken in 64 bits, as a large size would overflow int.
bool TileMapGenerator::HasPoint(int col, int row) const {
    // The size is a public field, so it may no longer be that of the arrays.
    const int64_t columns = mapWidth;
    return col >= 0 && col < mapWidth && row >= 0 && row < mapHeight &&
           std::ssize(ctrlPts) == columns * mapHeight &&
           std::ssize(tiles) == (columns - 1) * (mapHeight - 1) &&
           (hEdges.empty() || std::ssize(hEdges) == (columns - 1) * mapHeight);
}

// Goes column by column, rows innermost. GeneratedEdges fills its lists in this order and
// FitGeneratedPatch looks them up by index, so swapping the loops would pair tiles with the wrong
// edges.
void TileMapGenerator::ForEachPoint(const Visitor& visit) const {
    for (int col = 0; col < mapWidth; ++col) {
        for (int row = 0; row < mapHeight; ++row) {
            visit(col, row);
        }
    }
}

void TileMapGenerator::ForEachTile(const Visitor& visit) const {
    for (int col = 0; col < mapWidth - 1; ++col) {
        for (int row = 0; row < mapHeight - 1; ++row) {
            visit(col, row);
        }
    }
}

// Visits up to four tiles: a corner of the map touches one, a point on its border two, an inner
// point four. The random draws in Regenerate follow this order of offsets.
void TileMapGenerator::ForEachTileAround(int col, int row, const Visitor& visit) const {
    if (!HasPoint(col, row)) {
        return;
    }
    for (const Offset& back : {Offset(0, 0), Offset(1, 0), Offset(0, 1), Offset(1, 1)}) {
        if (HasTile(col - back.x, row - back.y)) {
            visit(col - back.x, row - back.y);
        }
    }
}

// South-west, south-east, north-east, north-west: the order of c0 to c3 in a TileInfo. The
// pointers go into `points` and last only until that list is reallocated.
std::array<const ControlPoint*, 4> TileMapGenerator::CornersOf(
    int col, int row, const std::vector<ControlPoint>& points) const {
    return {&points.at(PointIndex(col, row)), &points.at(PointIndex(col + 1, row)),
            &points.at(PointIndex(col + 1, row + 1)), &points.at(PointIndex(col, row + 1))};
}

float TileMapGenerator::NoiseAt(int col, int row) const {
    return Platform::PerlinNoise(col * NoiseFeatures / mapWidth, row * NoiseFeatures / mapHeight);
}

const SharedProfile& TileMapGenerator::Profile(int id) const {
    if (!IsIndexOf(id, spList) || !spList[id]) {
        throw Platform::NullReferenceError(
            fmt::format("The tile map has no profile spline {}.", id));
    }
    return spList[id];
}

Transform& TileMapGenerator::FindOrMakeGroup(const std::string& name, Handle<Transform>& group) {
    if (!group) {
        group = GetTransform().Find(name);
    }
    if (!group) {
        group = SceneObject::Create(name, &GetTransform()).GetTransform();
    }
    return *group;
}

void TileMapGenerator::DestroyTiles(std::vector<Tile>& doomed) {
    // From the back, so that the group's list of children does not shift each time.
    for (; !doomed.empty(); doomed.pop_back()) {
        doomed.back().Destory();
    }
}

// The keys hold heights, spline ids and the inner choice, but not tileSize, subdivLevel or the
// contents of the profiles, which are baked into the patches. When one of these changes, the
// caches must be emptied before tiles are fitted again.
void TileMapGenerator::ClearPatchCaches() {
    terrainMeshPatchDict.clear();
    borderMeshPatchDict.clear();
    _flatMeshPatch = nullptr;
}

void TileMapGenerator::InitSurfaceTiles() {
    InitTiles(Surface(), "tile", "terrain", tileMat, "terrain", terrainGroup, true);
}

void TileMapGenerator::InitTiles(const Sheet& sheet, std::string_view name, std::string_view layer,
                                 const SharedMaterial& mat, const std::string& groupName,
                                 Handle<Transform>& parent, bool addCollider) {
    Transform& group = FindOrMakeGroup(groupName, parent);
    if (group.Parent() != &GetTransform()) {
        group.SetParent(&GetTransform(), false);
    }
    group.SetLocalScale({1, group.LocalScale().y, 1});
    const int layerNumber = std::max(Platform::Layers::FromName(layer), Platform::Layers::Default);

    DestroyTiles(sheet.Tiles);
    sheet.Tiles.resize(TileIndex(mapWidth - 1, 0));
    ForEachTile([&](int col, int row) {
        SceneObject& object = SceneObject::Create(fmt::format("{},{}{}", col, row, name), &group);
        object.SetLayer(layerNumber);
        object.AddComponent<Platform::MeshRenderer>().SetSharedMaterial(mat);

        Tile& tile = sheet.Tiles[TileIndex(col, row)];
        // The centre of the tile, as patches are built about the origin; GetMeshPatchData fills in
        // the height later. With a tileSize of 2, column 3 lies at x = 7.
        tile.position = {(col + 0.5f) * tileSize, 0, (row + 0.5f) * tileSize};
        tile.tileSize = tileSize;
        tile.SetTileMeshObj(&object);
        if (addCollider) {
            tile.tile_meshCollider = object.AddComponent<Platform::MeshCollider>();
        }
        UpdateTileType(col, row, sheet);
        UpdateTileSet(col, row, sheet);
    });
}

// An edge keeps pointers to its two points, so edges have to be made anew whenever sheet.Points is
// reallocated. Leaving out the last column for horizontal edges and the last row for vertical ones
// makes the lists match PointIndex and TileIndex: 3 by 3 points give 6 of each.
void TileMapGenerator::GeneratedEdges(const Sheet& sheet, const SharedProfile& spline) {
    sheet.HorizontalEdges.clear();
    sheet.VerticalEdges.clear();
    const auto point = [&](int col, int row) { return &sheet.Points.at(PointIndex(col, row)); };
    ForEachPoint([&](int col, int row) {
        if (col < mapWidth - 1) {
            sheet.HorizontalEdges.push_back({point(col, row), point(col + 1, row), spline});
        }
        if (row < mapHeight - 1) {
            sheet.VerticalEdges.push_back({point(col, row), point(col, row + 1), spline});
        }
    });
    RegenerateEdges(sheet);
}

void TileMapGenerator::RegenerateEdges(const Sheet& sheet) {
    for (std::vector<EdgeData>* edges : {&sheet.HorizontalEdges, &sheet.VerticalEdges}) {
        for (EdgeData& edge : *edges) {
            edge.ReGenerateEdge(subdivLevel, tileSize);
        }
    }
}

// One border corner makes a border tile, even beside ramp corners. GetMeshPatchData turns a level
// ramp or general tile into Flat; a call here works the type out again from the corners.
void TileMapGenerator::UpdateTileType(int col, int row, const Sheet& sheet) {
    if (!HasTile(col, row)) {
        return;
    }
    const auto corners = CornersOf(col, row, sheet.Points);
    sheet.Tiles.at(TileIndex(col, row)).type =
        std::ranges::any_of(corners, &ControlPoint::isBorder) ? TileType::Border
        : std::ranges::any_of(corners, &ControlPoint::isRamp) ? TileType::Ramp
                                                              : TileType::General;
}

// The highest id among the corners wins, so 0, 2, 1, 0 gives 2. It is read from ctrlPts whichever
// sheet the tile belongs to. 0 means no authored set, and id n means entry n - 1 of tileSets.
void TileMapGenerator::UpdateTileSet(int col, int row, const Sheet& sheet) {
    if (!HasTile(col, row)) {
        return;
    }
    int largest = 0;
    for (const ControlPoint* corner : CornersOf(col, row, ctrlPts)) {
        largest = std::max(largest, corner->tileSetId);
    }
    sheet.Tiles.at(TileIndex(col, row)).tileSetId = largest;
}

// Neighbours off the map become null. The pointers go into `tiles`, so ReRefTiles has to follow
// every resize of that list.
void TileMapGenerator::ReRefTile(int col, int row) {
    if (!HasPoint(col, row)) {
        return;
    }
    const auto tileAt = [&](int c, int r) {
        return HasTile(c, r) ? &tiles[TileIndex(c, r)] : nullptr;
    };
    TextureControlPoint& point = texCtrlPts.at(PointIndex(col, row));
    point.tile_sw = tileAt(col - 1, row - 1);
    point.tile_se = tileAt(col, row - 1);
    point.tile_nw = tileAt(col - 1, row);
    point.tile_ne = tileAt(col, row);
}

void TileMapGenerator::ReRefTiles() {
    ForEachPoint([&](int col, int row) { ReRefTile(col, row); });
}

void TileMapGenerator::Regenerate() {
    // A tile is classified once for each corner, and every time may draw a variant. Which variants
    // a saved map shows depends on that order.
    Platform::Random::Global().Seed(RandomSeed);
    // No meshes are built yet: a tile is reached from each of its four corners, and the loop below
    // then builds its mesh just once, from the last patch it was given.
    ForEachPoint([&](int col, int row) { ReGenerateCpRelatedMesh(col, row, 0, false, false); });
    for (const Tile& tile : tiles) {
        tile.ApplyTransform();
        tile.GenerateMesh();
        tile.ApplyMesh();
    }
    for (const TextureControlPoint& point : texCtrlPts) {
        point.UpdateAllTiles(false);
    }
    for (const Tile& tile : tiles) {
        tile.SetMeshColor();
    }
}

void TileMapGenerator::ReGenerateCpRelatedMesh(int col, int row, int inSplineID, bool isBottom,
                                               bool generateMesh) {
    ForEachTileAround(col, row, [&](int tileCol, int tileRow) {
        GetMeshPatchData(tileCol, tileRow, Surface(), inSplineID, isBottom, false, generateMesh);
    });
}

void TileMapGenerator::GetMeshPatchData(int col, int row, const Sheet& sheet, int inSplineID,
                                        bool isBottom, bool reverse, bool generateMesh) {
    if (!HasTile(col, row)) {
        return;
    }
    Tile& tile = sheet.Tiles.at(TileIndex(col, row));
    UpdateTileSet(col, row, sheet);
    if (!isBottom && tile.meshRenderer()) {
        tile.meshRenderer()->SetSharedMaterial(tileMat);
    }
    const auto [sw, se, ne, nw] = CornersOf(col, row, sheet.Points);
    const float lowest = std::min({sw->height, se->height, ne->height, nw->height});
    // Heights count from the lowest corner, so equal shapes share a patch at any altitude: 3, 4,
    // 4, 3 becomes 0, 1, 1, 0 and the tile is placed at 3.
    TileInfo key{sw->height - lowest, se->height - lowest, ne->height - lowest,
                 nw->height - lowest};

    // These comparisons need the other fields of the key at their defaults, which is why innerSp
    // and reverseInner are filled in only further down. A level border tile gets an empty patch
    // and thus shows nothing.
    if (key == TileInfo{} && tile.type == TileType::Border) {
        tile.Show({std::make_shared<MeshPatch>()});
    } else if (key == TileInfo{}) {
        tile.type = TileType::Flat;
        tile.Show({GetFlatMeshPatch()});
    } else if (!isBottom && tile.tileSetId > 0) {
        tile.Show(FitAuthoredPatch(tile, key));
    } else {
        key.innerSp = inSplineID;
        key.reverseInner = CheckTileReverse(key.c0, key.c1, key.c2, key.c3, col, row) != reverse;
        tile.Show(FitGeneratedPatch(col, row, sheet, key));
        tile.GetCornerNormal(col, row, mapHeight, ctrlPts);
    }
    tile.position.y = lowest;
    tile.ApplyTransform();
    if (generateMesh) {
        tile.GenerateMesh();
        tile.ApplyMesh();
    }
}

// Collects the patches that fit in one of the four turns. A shape that looks the same after half a
// turn, such as 1, 0, 1, 0, yields its patches twice, with different phases. Without a match the
// tile falls back to the flat patch.
Tile::Fit TileMapGenerator::FitAuthoredPatch(Tile& tile, const TileInfo& corners) {
    const TileSetDictionary& shapes = tileSetDicts.at(tile.tileSetId - 1);
    std::vector<Tile::Fit> candidates;
    for (int phase = 0; phase < QuarterTurns; ++phase) {
        if (const auto found = shapes.find(corners.Rotation(phase)); found != shapes.end()) {
            for (const SharedPatch& patch : found->second.meshPatches) {
                candidates.push_back({patch, phase});
            }
        }
    }

    Tile::Fit fit{GetFlatMeshPatch()};
    const int count = static_cast<int>(candidates.size());
    if (count > 0 && tile.MeshPatchVariation < 1) {
        fit = candidates[Platform::Random::Global().Range(0, count)];
    } else if (count > 0) {
        // Variants count from 1 and wrap round: with 3 candidates, 5 becomes 2 and picks index 1.
        // Below 1 the choice is drawn at random on each call.
        tile.MeshPatchVariation = (tile.MeshPatchVariation - 1) % count + 1;
        fit = candidates[tile.MeshPatchVariation - 1];
    }

    if (tile.type == TileType::Border && tileSets.at(tile.tileSetId - 1)->BorderTileMirror) {
        fit.Patch = MeshDataGenerator::ReflectMeshAtHight(fit.Patch, BorderMirrorHeight);
    }
    if (tile.Clamp) {
        fit.Patch = MeshDataGenerator::ClampMesh(*fit.Patch);
    }
    return fit;
}

// sp0 to sp3 run south, east, north, west, so each lies between the corner of its own number and
// the next, and a rotation can turn both together. A key found in another phase reuses that patch,
// turned; a new patch is stored unturned.
Tile::Fit TileMapGenerator::FitGeneratedPatch(int col, int row, const Sheet& sheet, TileInfo key) {
    key.sp0 = sheet.HorizontalEdges.at(PointIndex(col, row)).splineID;
    key.sp1 = sheet.VerticalEdges.at(TileIndex(col + 1, row)).splineID;
    key.sp2 = sheet.HorizontalEdges.at(PointIndex(col, row + 1)).splineID;
    key.sp3 = sheet.VerticalEdges.at(TileIndex(col, row)).splineID;

    const TileType type = sheet.Tiles[TileIndex(col, row)].type;
    const bool isBorder = type == TileType::Border;
    const bool isRamp = type == TileType::Ramp;
    // Border patches are stored already mirrored, so they cannot share a cache with the rest.
    PatchCache& cache = isBorder ? borderMeshPatchDict : terrainMeshPatchDict;

    // A ramp's patch carries the normals of its corners, which would be wrong when turned.
    for (int phase = 0; phase < (isRamp ? 1 : QuarterTurns); ++phase) {
        if (const auto found = cache.find(key.Rotation(phase)); found != cache.end()) {
            return {found->second, phase};
        }
    }
    const SharedPatch patch = GenerateMeshPatchData(col, row, key, sheet, isBorder, isRamp);
    cache.emplace(key, patch);
    return {patch};
}

// Made on first use and then shared between flat tiles, so no caller may alter it. The triangles
// run clockwise seen from above.
SharedPatch TileMapGenerator::GetFlatMeshPatch() {
    if (!_flatMeshPatch) {
        const float half = tileSize / 2;
        _flatMeshPatch = std::make_shared<MeshPatch>();
        _flatMeshPatch->points = {
            {-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}};
        _flatMeshPatch->normals.assign(4, Platform::Direction::Up);
        _flatMeshPatch->tris = {0, 2, 1, 3, 2, 0};
    }
    return _flatMeshPatch;
}

// Decides reverseInner for whole-numbered heights; others give false. One raised corner sums to 1
// and gives true, three sum to 3 and give false. For even sums the diagonal pairs decide: 1, 0, 1,
// 0 has both equal and gives true; 0, 0, 2, 0 has one equal pair and a single highest corner, also
// true, while 2, 2, 0, 2 gives false. With neither pair equal, as in 0, 0, 1, 1, the noise at the
// tile picks, so the answer depends on its place on the map.
bool TileMapGenerator::CheckTileReverse(float h0, float h1, float h2, float h3, int col,
                                        int row) const {
    std::array heights{h0, h1, h2, h3};
    if (!std::ranges::all_of(heights, [](float height) { return height == std::floor(height); })) {
        return false;
    }
    if (const int sum = Platform::TruncateToInt(h0 + h1 + h2 + h3 + 4) % 4; sum % 2 != 0) {
        return sum == 1;
    }
    switch ((h0 == h2) + (h1 == h3)) {
        case 2: return true;
        case 1: std::ranges::sort(heights); return heights[2] != heights[3];
        default: return NoiseAt(col, row) >= 0.5f;
    }
}

SharedPatch TileMapGenerator::GenerateMeshPatchData(int col, int row, const TileInfo& tileInfo,
                                                    const Sheet& sheet, bool isBorder,
                                                    bool isRamp) const {
    const PatchBuilder::Rim rim{.West = sheet.VerticalEdges.at(TileIndex(col, row)),
                                .North = sheet.HorizontalEdges.at(PointIndex(col, row + 1)),
                                .East = sheet.VerticalEdges.at(TileIndex(col + 1, row)),
                                .South = sheet.HorizontalEdges.at(PointIndex(col, row))};
    const PatchBuilder::Shaping shaping{*Profile(isBorder ? borderOuterSplineID
                                                 : isRamp ? rampSplineID
                                                          : outerSplineID),
                                        *Profile(isBorder ? borderInnerSplineID
                                                 : isRamp ? rampSplineID
                                                          : innerSplineID),
                                        tileSize, subdivLevel};
    // The centre of the tile at the height of its lowest corner, where GetMeshPatchData puts the
    // tile: a south-west corner at 5 with c0 = 1 gives 4.
    const Vector3 origin((col + 0.5f) * tileSize, rim.West.startPoint->height - tileInfo.c0,
                         (row + 0.5f) * tileSize);
    const SharedPatch patch = PatchBuilder::Build(rim, shaping, tileInfo, origin);
    return isBorder ? MeshDataGenerator::ReflectMeshAtHight(patch, BorderMirrorHeight) : patch;
}

}  // namespace TileSystem
