/*
 * Times the loading of a synthetic terrain, from its serialized text to the finished map, at two
 * sizes. The landscape is generated and written to text once before the loop. Each iteration then
 * loads that text into a new component, and the scene is reset with the clock stopped.
 */
#include <benchmark/benchmark.h>

#include "platform/geometry/Random.h"
#include "platform/scene/FrameLoop.h"
#include "terrain/TerrainFile.h"
#include "terrain/TerrainIo.h"
#include "tests/support/SampleTerrain.h"

namespace {

/// Sea over a quarter of the map, hills and paint over the rest, and a road every eight rows.
std::string Landscape(int size) {
    auto terrain = Tests::FlatTerrain(size);
    // The first column of the sea: for size 32 it is 24, so columns 24 to 31 are sea.
    const int coast = size * 3 / 4;
    for (int col = 0; col < size; ++col) {
        for (int row = 0; row < size; ++row) {
            const float noise = Platform::PerlinNoise(col * 0.17f, row * 0.17f);
            auto& point = Tests::PointOf(terrain, col, row);
            // Sea points lie at -1. On land the two comparisons add up to steps: noise of 0.5
            // gives 0, 0.7 gives 1 and 0.8 gives 2. The water level of -0.25 below falls between
            // sea bed and lowest land.
            point.Position.Y = col >= coast ? -1 : (noise > 0.6f) + (noise > 0.75f);
            (*point.TextureValue)[(col / 5 + row / 3) % 4] = 1;
        }
    }
    // For size 32 the roads run along rows 4, 12, 20 and 28, from column 1 to 22, and so end short
    // of the coast.
    for (int row = 4; row < size; row += 8) {
        Tests::AddRoad(terrain, Platform::Vector2(1, row), Platform::Vector2(coast - 2, row));
    }
    terrain.WaterData = {std::make_shared<std::vector<float>>(1, -0.25f), {{size - 1.0f, 0}}};
    const std::string material = "Assets/Bundles/Terrain/Materials/prop.mat";
    terrain.MatSetting = {
        material, material, material, material, material, "", std::vector<std::string>(),
        "",       {},       {}};
    return QM::TerrainData::TerrainFile::Write(terrain);
}

/// From the file's text to the batched map. The larger has 16 times the tiles.
void BuildMap(benchmark::State& state) {
    QELM::Engine::RegisterTerrainTypes();
    const std::string text = Landscape(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto& loader =
            Platform::SceneObject::Create("Terrain").AddComponent<QELM::Engine::TerrainIo>();
        loader.UseStaticShadow = false;
        loader.LoadFileFromJsonSync(text, true);
        // Stops at a failed load, so that its short time does not pass for a result.
        if (!loader.LastLoadedJsonFile) {
            state.SkipWithError("The map did not load.");
            break;
        }
        state.PauseTiming();
        Platform::FrameLoop::Reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BuildMap)->Arg(32)->Arg(128)->Unit(benchmark::kMillisecond);

}  // namespace
