/*
 * Floods a small terrain and checks the surface meshes that result. A test first shapes the shared
 * Terrain, then calls Flood, which loads the tiles and gives the water its levels and starting
 * points. Levels and points are paired by index, and that pairing has to survive a deletion.
 */
#include "terrain/water/WaterManager.h"
#include "tests/terrain/TerrainTest.h"

namespace Tests {
namespace {

using WaterMesh::WaterManager;

class WaterTest : public TerrainTest {
protected:
    WaterManager& Flood(std::vector<float> levels, std::vector<QM::TerrainData::FVector2> picks) {
        auto& water = Make<WaterManager>();
        // Loads Terrain as it is now, so a test has to change it before calling Flood.
        water.SetTileMap(&LoadTiles(Terrain));
        water.UnwrapAndApplyData(
            {{std::make_shared<std::vector<float>>(std::move(levels)), std::move(picks)}});
        return water;
    }

    static const Platform::MeshData& Surface(const WaterManager& water, int body) {
        return water.waterList.at(body)->meshRender->SharedMesh()->Data();
    }

    QM::TerrainData::TerrainDataContainer Terrain = FlatTerrain(8);
};

TEST_F(WaterTest, APondHasNoSeamsBetweenItsCoarseAndFineParts) {
    PointOf(Terrain, 3, 5).Position.Y = -1;
    PointOf(Terrain, 5, 5).Position.Y = -1;
    const WaterManager& water = Flood({-0.2f}, {{3.7f, 5.2f}});
    // The four tiles round the pit at (3, 5), with seven tiles to a column. The pit at (5, 5)
    // stays dry, as the ground at (4, 5) between them is above the water.
    EXPECT_EQ(water.waterList[0]->usedTileIds, (std::unordered_set{18, 19, 25, 26}));
    EXPECT_EQ(water.waterList[0]->vts.Columns(), 49);

    // A side that only one triangle has is on the outline, and so must lie on dry land.
    const Platform::MeshData& mesh = Surface(water, 0);
    const auto indices = mesh.Indices();
    std::set<std::pair<uint32_t, uint32_t>> sides;
    for (size_t i = 0; i < indices.size(); ++i) {
        // Takes each side in its direction, with the third corner leading back to the first. The
        // same direction twice would mean doubled or wrongly wound triangles.
        EXPECT_TRUE(sides.emplace(indices[i], indices[i % 3 == 2 ? i - 2 : i + 1]).second);
    }
    for (const auto& [from, to] : sides) {
        EXPECT_TRUE(sides.contains({to, from}) || mesh.Colors[from].r < 0.503f);
    }
    EXPECT_GT(AreaFromAbove(mesh), 1);
    EXPECT_LT(AreaFromAbove(mesh), 3);
}

TEST_F(WaterTest, OpenWaterIsAQuadATileAndStopsAtTheMapsEdge) {
    // In turn: the map's far corner, which still counts as inside; a level below the ground; and a
    // point off the map, too large to fit an integer.
    const WaterManager& water = Flood({1, -1, 1}, {{7, 7}, {3, 3}, {1e20f, -4}});
    EXPECT_EQ(Surface(water, 0).Indices().size(), 7u * 7 * 6);
    EXPECT_FLOAT_EQ(AreaFromAbove(Surface(water, 0)), 7 * 7);
    EXPECT_EQ(Surface(water, 0).Colors[0], (Platform::Color{0.75f, 0.75f, 0.75f, 1}));
    EXPECT_TRUE(Surface(water, 1).Positions.empty());
    EXPECT_TRUE(Surface(water, 2).Positions.empty());
}

TEST_F(WaterTest, DeletingABodyKeepsTheOthersPaired) {
    WaterManager& water = Flood({-1, -2, -3}, {{1, 1}, {2, 2}, {3, 3}});
    water.SelectCurrentWater(2);
    // The selected body 2 becomes body 1, and the new point below must reach it there. Number 9
    // does not exist and is ignored.
    water.DeleteWater(0);
    water.DeleteWater(9);
    water.GenerateCurrentWater({4, 4});
    EXPECT_EQ(*water.WrapData().WaterLevels, (std::vector<float>{-2, -3}));
    EXPECT_EQ(water.pickLocation, (std::vector<Platform::Vector2>{{2, 2}, {4, 4}}));
    EXPECT_EQ(water.GetTransform().ChildCount(), 2);
}

}  // namespace
}  // namespace Tests
