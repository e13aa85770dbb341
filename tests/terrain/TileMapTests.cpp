/*
 * Checks how a grid of control points becomes tile meshes, and how later edits change them. The
 * map tests alter a flat terrain, load it and then compare meshes in world space, since one patch
 * can serve several tiles that are turned differently. The slab helpers build a small tile set by
 * hand, for the tests of tile sets and of mesh reflection. The remaining tests call the layer
 * encoding, material choice and texture functions directly, without a scene.
 */
#include "platform/geometry/Random.h"
#include "terrain/tiles/MeshDataGenerator.h"
#include "terrain/tiles/TextureCombiner.h"
#include "terrain/tiles/TextureScale.h"
#include "tests/terrain/TerrainTest.h"

namespace Tests {
namespace {

namespace MeshDataGenerator = TileSystem::MeshDataGenerator;
using Platform::Color;
using Platform::Vector3;
using TileSystem::Tile;
using TileSystem::TileMapGenerator;
using TileSystem::TileSet;

/// A square with its corners at the given heights.
Platform::MeshData Slab(const std::array<int, 4>& heights) {
    Platform::MeshData mesh;
    // The corners go round the square, (0, 0), (1, 0), (1, 1), (0, 1), and the half is taken from
    // the height as well: height 1 is stored as 0.5.
    mesh.Positions = {Vector3(0, heights[0], 0) - 0.5f, Vector3(1, heights[1], 0) - 0.5f,
                      Vector3(1, heights[2], 1) - 0.5f, Vector3(0, heights[3], 1) - 0.5f};
    // Both triangles are wound to face up; the other winding would turn the computed normals down.
    mesh.Indices() = {0, 2, 1, 3, 2, 0};
    mesh.Uv0.resize(4);
    mesh.RecalculateNormals();
    return mesh;
}

// The five shapes are the patterns of raised corners that differ by more than a turn; all four
// raised is the flat one again, a step higher. At most five can be asked for.
TileSet SlabSet(size_t shapeCount = 5) {
    const std::array<int, 4> shapes[] = {
        {0, 0, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}, {1, 0, 1, 0}, {1, 1, 1, 0}};
    TileSet set;
    for (const auto& shape : std::span(shapes).first(shapeCount)) {
        set.AddMeshPatch(shape, Slab(shape), false);
    }
    // Comes after the last patch, because a set that lacks one of the shapes is expected to save
    // an empty list.
    set.SaveData();
    return set;
}

const Platform::MeshData& MeshOfTile(const Tile& tile) {
    return tile.meshRenderer()->SharedMesh()->Data();
}

// Goes through the tile's transform, as the mesh alone does not show how its tile is turned or
// where it stands.
std::vector<Vector3> WorldPoints(const Tile& tile) {
    std::vector<Vector3> points = MeshOfTile(tile).Positions;
    for (Vector3& point : points) {
        point = tile.TileMeshObj()->GetTransform().TransformPoint(point);
    }
    return points;
}

bool Holds(const std::vector<Vector3>& points, const Vector3& wanted) {
    return std::ranges::any_of(
        points, [&](const Vector3& point) { return Platform::Distance(point, wanted) < 1e-3f; });
}

using TileMapTest = TerrainTest;

TEST_F(TileMapTest, TurnedPatchesCoverTheirTilesAndMeetWithoutCracks) {
    auto terrain = FlatTerrain(9);
    Platform::Random random(7);
    for (auto& point : terrain.TileMapData->CtrlPtsData) {
        // Heights in steps of a half, from a fixed seed, so that a failure can be repeated.
        point.Position.Y = random.Range(0, 5) / 2.0f;
    }
    TileMapGenerator& map = LoadTiles(terrain);
    // Fewer patches than tiles means that some are shared, without which this test would say
    // nothing of turning.
    EXPECT_LT(map.terrainMeshPatchDict.size(), map.tiles.size());

    for (int col = 0; col < 8; ++col) {
        for (int row = 0; row < 8; ++row) {
            const Tile& tile = map.tiles[map.TileIndex(col, row)];
            const std::vector<Vector3> points = WorldPoints(tile);
            EXPECT_NEAR(AreaFromAbove(MeshOfTile(tile)), 1, 1e-3) << col << ", " << row;
            // Edges between columns of points are numbered like points, 8 columns of 9 rows, and
            // the others like tiles, 9 columns of 8 rows. TileIndex(8, 0) is thus 64, one past the
            // last tile but a valid edge. Neighbouring tiles are held to the same edge vertices,
            // which is what rules out cracks.
            for (const auto* edge :
                 {&map.hEdges[map.PointIndex(col, row)], &map.hEdges[map.PointIndex(col, row + 1)],
                  &map.vEdges[map.TileIndex(col, row)], &map.vEdges[map.TileIndex(col + 1, row)]}) {
                EXPECT_TRUE(Holds(points, edge->startPoint->position));
                for (const auto& vertex : edge->vertices) {
                    EXPECT_TRUE(Holds(points, vertex.position)) << col << ", " << row;
                }
            }
            for (size_t i = 0; i < points.size(); ++i) {
                const auto fromCenter = Platform::ToGround(points[i] - tile.position);
                // Texture coordinates follow the place in the world, not the turned mesh. An
                // offset of 0.5 from the centre gives 0.5 * 0.9375 + 0.5 = 0.96875, which leaves a
                // margin of 1/32 at each side.
                ASSERT_TRUE(IsNear(MeshOfTile(tile).Uv0[i], fromCenter * 0.9375f + 0.5f));
            }
        }
    }
}

TEST_F(TileMapTest, AStepHasAnInnerGridAndItsColliderFollowsTheVerticalScale) {
    auto terrain = FlatTerrain(3);
    PointOf(terrain, 1, 1).Position.Y = 1;
    terrain.TileMapData->MapYScale = 3;
    const TileMapGenerator& map = LoadTiles(terrain);
    const TileSystem::MeshPatch& patch = *map.tiles[0].meshPatch;
    // Four corners, then four vertices on each of the two edges that climb to the raised point.
    // The inner grid of 5 by 5 starts after these 12, which makes 37 in all.
    EXPECT_EQ(patch.innerPtStartId, 4 + 2 * 4);
    EXPECT_EQ(patch.points.size(), 12u + 5 * 5);
    // Tile 3 lies across the raised point from tile 0, so it has the same shape half a turn round.
    EXPECT_EQ(map.tiles[3].meshPatch, map.tiles[0].meshPatch);
    EXPECT_NEAR(GroundAt(1, 1), 3, 1e-3);
    // One point spans no tile.
    EXPECT_TRUE(LoadTiles(FlatTerrain(1)).tiles.empty());
}

TEST_F(TileMapTest, EditsGiveTheMeshOfAFreshBuild) {
    TileMapGenerator& edited = LoadTiles(FlatTerrain(9));
    edited.Init();
    for (const auto& [col, row, height] :
         {std::array{3, 3, 1}, {4, 3, 1}, {4, 4, 2}, {3, 4, 1}, {6, 6, -1}}) {
        edited.ModifyCpHeight(col, row, height, 0);
    }
    edited.ChangeCpAsRamp(2, 3, true);
    edited.ChangeCpAsBorder(6, 2, true);
    edited.LockTextureVariation[1] = true;
    edited.ChangeCpTexture(3, 3, 1, 1);

    // A load alone derives no ramp profiles; the editor's regeneration does.
    auto& fresh = Make<TileMapGenerator>();
    // The edits reach the fresh map only through the saved data, so an edit that is not saved
    // shows up as a difference.
    fresh.UnWrapAndApplyData(edited.WrapData());
    fresh.OnValidate();
    fresh.CheckAndPerformRegenerate();
    for (size_t i = 0; i < fresh.tiles.size(); ++i) {
        const std::vector<Vector3> expected = WorldPoints(fresh.tiles[i]);
        // With equal counts, the points may come in a different order in the two meshes; the
        // colours below are compared one by one.
        ASSERT_EQ(WorldPoints(edited.tiles[i]).size(), expected.size()) << i;
        for (const Vector3& point : WorldPoints(edited.tiles[i])) {
            ASSERT_TRUE(Holds(expected, point)) << i;
        }
        EXPECT_EQ(MeshOfTile(edited.tiles[i]).Colors, MeshOfTile(fresh.tiles[i]).Colors) << i;
    }
}

TEST_F(TileMapTest, RampsBordersAndPaintKeepTheirRules) {
    auto terrain = FlatTerrain(7);
    PointOf(terrain, 2, 2).Position.Y = 1;
    PointOf(terrain, 5, 5).Position.Y = 2;
    TileMapGenerator& map = LoadTiles(terrain);
    const auto heightAt = [&](int col, int row) {
        return map.ctrlPts[map.PointIndex(col, row)].height;
    };

    // Point (2, 1) lies between heights 0 and 1 and so becomes 0.5. Beside the step of two at (5,
    // 5), or on level ground, the height stays as it was.
    for (const auto& [col, row, height] : {std::tuple(2, 1, 0.5f), {5, 4, 0.0f}, {4, 1, 0.0f}}) {
        map.ChangeCpAsRamp(col, row, true);
        EXPECT_EQ(heightAt(col, row), height) << col << ", " << row;
    }
    map.ChangeCpAsBorder(4, 4, true);
    EXPECT_EQ(heightAt(4, 4), -1);
    // The border also pulls its diagonal neighbour down, from 2 to 0.
    EXPECT_EQ(heightAt(5, 5), 0);
    // GroundAt gives a value that equals nothing, itself included, so this cannot be an EXPECT_EQ.
    EXPECT_TRUE(std::isnan(GroundAt(4.5f, 4.5f)));

    map.ChangeCpTexture(1, 1, 1, 3);
    map.ChangeCpTexture(1, 1, 0, 0);
    // Read from the terrain and not from the map: painting writes through to the data that was
    // loaded. Clearing layer 0 leaves layer 3 alone, while painting layer 1 below replaces it.
    EXPECT_EQ(*PointOf(terrain, 1, 1).TextureValue, (std::vector{0, 0, 0, 1}));
    map.ChangeCpTexture(1, 1, 1, 1);
    EXPECT_EQ(*PointOf(terrain, 1, 1).TextureValue, (std::vector{0, 1, 0, 0}));

    // Row 7 would alias the next column's first point.
    map.ModifyCpHeight(0, 7, 5, 0);
    // Layers run from 0 to 3 and tiles from 0 to 5 a side, so this call and the next are one past
    // the end and must pass without throwing.
    map.ChangeCpTexture(1, 1, 1, 4);
    map.ChangeTileVariation(6, 6, 1);
    EXPECT_EQ(heightAt(1, 0), 0);
    // After this call edits no longer take effect, so the ground under the next one stays at 0.
    map.PostLoading();
    map.ModifyCpHeight(1, 1, 5, 0);
    EXPECT_EQ(GroundAt(0.5f, 0.5f), 0);
}

TEST_F(TileMapTest, TheBottomSinksFromTheBorderAndFacesDown) {
    TileMapGenerator& map = LoadTiles(FlatTerrain(24));
    map.GenerateAllFIHights();
    map.Init();
    map.GenerateFI();
    // Row 12 is about half way along, so column 0 is the nearest side and the depth grows with the
    // column alone.
    for (const auto& [col, height] : {std::pair(0, 0.0f), {1, -1.0f}, {2, -3.0f}}) {
        EXPECT_EQ(map.fi_ctrlPts[map.PointIndex(col, 12)].position.y, height);
    }
    EXPECT_TRUE(
        std::ranges::all_of(map.fi_ctrlPts, [](const auto& point) { return point.height <= 0; }));
    // Minus one: a whole tile, seen from its back.
    EXPECT_NEAR(AreaFromAbove(MeshOfTile(map.fi_tiles[map.TileIndex(1, 12)])), -1, 1e-3);

    TileMapGenerator& borderless = LoadTiles(FlatTerrain(3));
    borderless.GenerateFI();
    // Point 4 is the middle of three by three, and here GenerateFI runs without the height pass
    // before it.
    EXPECT_EQ(borderless.fi_ctrlPts[4].height, -1);
}

TEST_F(TileMapTest, TileSetTilesAreTurnedToFitOrElseFlat) {
    auto terrain = FlatTerrain(6);
    for (const auto& [at, height] : {std::pair(1, 1.0f), {4, 2.0f}}) {
        PointOf(terrain, at, at).Position.Y = height;
        PointOf(terrain, at, at).TileSetId = 1;
    }
    terrain.TileMapData->SpecialTileVariations = {{0, 6}};
    auto& map = Make<TileMapGenerator>();
    // The set goes through its JSON form first, so what is tested is what a saved set would give.
    // Sets and their dictionaries must be in place before the data is applied, which is why
    // LoadTiles is not used.
    map.tileSets = {std::make_shared<TileSet>(TileSet::FromJson(SlabSet().ToJson()))};
    map.tileSetDicts = {MeshDataGenerator::GetTileSetDict(*map.tileSets[0])};
    map.UnWrapAndApplyData(*terrain.TileMapData);

    // The four tiles round point (1, 1), with five tiles to a column. A patch of four points comes
    // from the set, as a generated step has 37.
    for (const int tile : {0, 1, 5, 6}) {
        EXPECT_EQ(map.tiles[tile].meshPatch->points.size(), 4u);
        EXPECT_TRUE(Holds(WorldPoints(map.tiles[tile]), {1, 1, 1})) << tile;
    }
    EXPECT_EQ(map.tiles[0].MeshPatchVariation, 2) << "the corner and its mirror image";
    // The point at (4, 4) is two high, and the set has shapes for a step of one only.
    EXPECT_EQ(map.tiles[map.TileIndex(4, 4)].meshPatch, map.GetFlatMeshPatch());
}

TEST(TileSet, NeedsAllFiveShapesAndSoundPatches) {
    EXPECT_TRUE(SlabSet(4).MeshPatchList.empty());
    TileSet set = SlabSet();
    const auto shapes = MeshDataGenerator::GetTileSetDict(set);
    EXPECT_EQ(shapes.at({1, 1, 0, 0}).meshPatches.size(), 2u);
    // This shape was never added: the dictionary derives it from the one with corner 0 raised.
    EXPECT_EQ(shapes.at({0, 1, 0, 0}).meshPatches.at(0)->tris, (std::vector{0, 1, 2, 3, 0, 2}));

    // The patch has points 0 to 3, so index 4 is the first bad one.
    set.MeshPatchList[0].meshPatches[0]->tris[0] = 4;
    EXPECT_THROW(MeshDataGenerator::GetTileSetDict(set), Platform::FormatError);
}

TEST(MeshDataGenerator, ReflectionCutsASharedEdgeOnceAndClampingFlattens) {
    // Falls from 2 to 0 along x, so height 0.5 is reached at three quarters of the width.
    const auto slope = TileSet::ConvertMeshToMeshPatch(Slab({2, 0, 0, 2}));
    const auto rim = MeshDataGenerator::ReflectMeshAtHight(slope, 0.5f);
    // Two corners above the cut, three points on it and two mirrored corners. The cut crosses two
    // sides and the diagonal; a diagonal cut once for each triangle would give four.
    EXPECT_EQ(rim->points.size(), 2u + 3 + 2);
    EXPECT_EQ(rim->uv2s.size(), rim->points.size());
    // Height 2 mirrored at 0.5 is 2 * 0.5 - 2 = -1.
    EXPECT_EQ(rim->points.back().y, -1);
    // On the cut the slope's normal and its mirror image are averaged: the y parts cancel and only
    // x is left.
    EXPECT_TRUE(IsNear(rim->normals[2], {1, 0, 0}));

    Platform::MeshData halves;
    halves.Positions = rim->points;
    halves.Indices().assign(rim->tris.begin(), rim->tris.end());
    // The lower half faces down and cancels the upper; the first half of the triangles alone gives
    // the 0.75 that was kept.
    EXPECT_NEAR(AreaFromAbove(halves), 0, 1e-5);
    halves.Indices().resize(rim->tris.size() / 2);
    EXPECT_NEAR(AreaFromAbove(halves), 0.75f, 1e-5);

    EXPECT_TRUE(MeshDataGenerator::ReflectMeshAtHight(slope, 3)->points.empty());
    EXPECT_EQ(MeshDataGenerator::ClampMesh(*slope)->points[0].y, 1);
    EXPECT_EQ(MeshDataGenerator::ClampMesh(*slope)->normals[0], Platform::Direction::Up);
}

TEST(Tile, LayersAreEncodedForTheShader) {
    const struct {
        int Mask, Variation, Code;
    } cases[] = {{0, 5, 0},   {15, 7, 15}, {15, 9, 31}, {15, -3, 15}, {15, -4, 0},
                 {15, 16, 0}, {2, 0, 8},   {1, 5, 52},  {1, 2, 66},   {8, 3, 97}};
    for (const auto& c : cases) {
        // For a full mask, -3 still gives a code while -4 and 16 give 0, the same as an empty
        // mask.
        EXPECT_EQ(Tile::EncodeToColorChannel(c.Mask, c.Variation), c.Code)
            << c.Mask << ", " << c.Variation;
    }
}

TEST(Tile, AFullLayerHidesThoseBelowExceptTheTopOne) {
    // The number is a sum of bits: 1 for what lies below the layers, then 2, 4, 8 and 16 for
    // layers 0 to 3. {3, 15, 1, 0} gives 4 + 8 = 12, as the full layer 1 hides what is under it.
    // {1, 0, 0, 15} gives 1 + 2 + 16 = 19, as a full top layer hides nothing.
    const std::pair<Tile::LayerValues, int> cases[] = {{{0, 0, 0, 0}, 1},
                                                       {{15, 1, 0, 0}, 6},
                                                       {{3, 15, 1, 0}, 12},
                                                       {{15, 15, 15, 2}, 24},
                                                       {{1, 0, 0, 15}, 19}};
    for (const auto& [masks, variant] : cases) {
        Tile tile;
        tile.textureMasks = masks;
        EXPECT_EQ(TileMapGenerator::GetTileMatId(tile), variant + 32);
    }
}

TEST(Textures, AreCombinedAndResampled) {
    const auto layer = std::make_shared<Platform::Texture>(512, 512);
    layer->SetPixel(2, 2, Color::Red);
    const std::shared_ptr<Platform::Texture> layers[] = {nullptr, layer};
    EXPECT_EQ(TileSystem::TextureCombiner::Combine(layers)->Pixel(257, 257), Color::Red);

    Platform::Texture thin(2, 1);
    thin.SetPixel(1, 0, Color::White);
    // A source of one row has no second row to blend with, so all 19 rows must come out alike;
    // column 2 of 4 is half way between the two pixels.
    TileSystem::TextureScale::Bilinear(thin, 4, 19);
    for (int y = 0; y < 19; ++y) {
        EXPECT_NEAR(thin.Pixel(2, y).r, 0.5f, 0.01f) << y;
    }
}

}  // namespace
}  // namespace Tests
