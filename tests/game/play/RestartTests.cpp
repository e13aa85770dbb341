/*
 * Checks what a battle takes over from the one before it and from the shared resource collection.
 * The tests load the battle scene, some of them twice in one process without a teardown between,
 * and wait until the frame loop has a world before they look at anything. One compares the state
 * hashes of two equal openings, one follows a terrain object through two levels, and one compares
 * the addresses of name lists.
 */
#include "animation/AnimationModelCollection.h"
#include "engine/bridge/player/QELMPlayer.h"
#include "engine/simulation/SharedDataSystem.h"
#include "engine/simulation/actions/ActionSystem.h"
#include "game/app/BattleRecord.h"
#include "game/app/GameTypes.h"
#include "platform/assets/Assets.h"
#include "platform/scene/Scenes.h"
#include "terrain/TerrainIo.h"
#include "tests/game/play/GameTest.h"
#include "tests/support/SceneTest.h"

namespace Tests {
namespace {

using QELM::Engine::QELMPlayer;
using QELM::TarnWick::RunReport;

class Restart : public SceneTest {
protected:
    static constexpr float LongFrame = 0.0625f;

    /// Loads the battle scene over whatever is there, and plays into the second wave.
    static RunReport PlayTheOpening() {
        Platform::Scenes::LoadNow(QELMPlayer::SceneName);
        EXPECT_TRUE(RunUntil([] { return Platform::FrameLoop::HasWorld(); }));

        RunReport report;
        // Up to 700 frames of 0.0625 s, or 43.75 s of battle, with the waves started after the
        // first ten frames. The loop ends early if the world goes away.
        for (int frame = 0; frame < 700 && Platform::FrameLoop::HasWorld(); ++frame) {
            Platform::Ecs::World& world = *QELMPlayer::Instance()->World();
            if (frame == 10) {
                world.GetExistingSystem<QELM::Engine::ActionSystem>().EnqueueStartWaves();
            }
            RunFrames(1, LongFrame);
            // The report gathers over the frames, so each one is recorded right after it has run.
            QELM::TarnWick::RecordBattleFrame(world, report);
        }
        return report;
    }

    void TearDown() override {
        SceneTest::TearDown();
        QELMPlayer::OverridingLevelSource.reset();
    }
};

TEST_F(Restart, BeginsFromFreshData) {
    Platform::Settings::Current().FrameTime = LongFrame;
    QELM::TarnWick::RegisterGameTypes();
    QELMPlayer::OverridingLevelSource = {
        .Level = Level01,
        .DataContext = QELM::Engine::DataContext(Platform::Value::Record{{"Autoplay", true}})};

    const RunReport first = PlayTheOpening();
    // Two battles in which nothing happened would also have equal hashes, so the first must show a
    // real fight.
    EXPECT_GT(first.PeakUnits, 20);
    EXPECT_EQ(PlayTheOpening().StateHash, first.StateHash);
    EXPECT_THAT(Logged.Errors(), testing::IsEmpty());
}

TEST_F(Restart, ALevelWithoutTerrainClearsTheLastMap) {
    Platform::Settings::Current().FrameTime = LongFrame;
    QELM::TarnWick::RegisterGameTypes();
    auto& terrain = Make<QELM::Engine::TerrainIo>("Terrain");
    // The second load replaces the scene, and the reference must still point to the same object
    // afterwards.
    terrain.Owner().KeepAcrossScenes();
    const auto loadBattle = [](const char* level) {
        QELMPlayer::OverridingLevelSource = {.Level = level};
        Platform::Scenes::LoadNow(QELMPlayer::SceneName);
        return RunUntil([] { return Platform::FrameLoop::HasWorld(); });
    };

    ASSERT_TRUE(loadBattle(Level01));
    // These show that the first level did fill in the terrain, without which the checks for
    // emptiness below would prove nothing.
    EXPECT_TRUE(terrain.LastLoadedJsonFile.has_value());
    EXPECT_TRUE(terrain.TileMapGenerator);

    // The bare level has its rules from the first one, and of its map only what a battle needs.
    WriteAsset("Assets/Bundles/Levels/Bare/Settings.json",
               fmt::format(R"({{"settings": {{"dependencies": ["{}"]}}}})", Level01));
    for (const char* file : {"Waypoints.json", "GameEntityList.json"}) {
        WriteAsset(
            fmt::format("Assets/Bundles/Levels/Bare/{}", file),
            Platform::Assets::ReadBytes(fmt::format("Assets/Bundles/Levels/{}/{}", Level01, file)));
    }
    // The files must be written before this load. Terrain.json is left out on purpose, so an error
    // in the log is expected here.
    ASSERT_TRUE(loadBattle("Bare"));
    EXPECT_FALSE(terrain.LastLoadedJsonFile.has_value());
    EXPECT_FALSE(terrain.TileMapGenerator);
    EXPECT_TRUE(Logged.Contains("Failed to load file Terrain.json from level Bare"));
}

TEST_F(Restart, TheBattleListsTheResourcesOfTheCollectionItself) {
    QELM::TarnWick::RegisterGameTypes();
    QELMPlayer::OverridingLevelSource = {.Level = Level01};
    Platform::Scenes::LoadNow(QELMPlayer::SceneName);
    ASSERT_TRUE(RunUntil([] { return Platform::FrameLoop::HasWorld(); }));

    const QELMPlayer& player = *QELMPlayer::Instance();
    const auto& data =
        player.World()->GetExistingSystem<QELM::Engine::SharedDataSystem>().SharedData();
    const auto& collection = *player.ResourceCollection;
    // Comparing addresses, not contents, proves that the battle uses the collection's own lists:
    // an equal copy would fail.
    EXPECT_EQ(data.GpuAnimationNames.get(), &collection.GpuAnimationNameList);
    EXPECT_EQ(data.ParticleAnimationNames.get(), &collection.ParticleNameList);
    EXPECT_EQ(data.BeamAnimationNames.get(), &collection.BeamNameList);
    EXPECT_EQ(data.SoundNames.get(), &collection.SoundNameList);
    EXPECT_FALSE(collection.SoundNameList.empty());
}

}  // namespace
}  // namespace Tests
