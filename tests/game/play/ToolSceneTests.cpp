#include "tests/game/play/GameTest.h"

namespace Tests {
namespace {

struct ToolScene {
    const char* Name;
    /// Enough for it to have loaded all that it needs.
    int Frames = 6;
};

class ToolScenes : public GameTest, public testing::WithParamInterface<ToolScene> {};

TEST_P(ToolScenes, OpensOffScreenWithoutAnError) {
    const auto report = PlayCleanly(
        fmt::format("--dev --scene {} --display offscreen --frame-time 0.0625 --frames {}",
                    GetParam().Name, GetParam().Frames),
        "TARNWICK_DEV_SERVER=");
    EXPECT_GT(report["peakDrawCalls"], 0);
}

constexpr ToolScene AllToolScenes[] = {
    {"LevelSelector", 80}, {"DiskLevelSelector"},       {"GameLoader"},
    {"BattleMonitor", 70}, {"AnimationFinishTest", 60}, {"TouchTest"},
    {"BeamTest"},          {"CpuSkinningTest"},         {"GpuTexSkinning"},
    {"SquadTest"},         {"QuadShaderTest"},          {"SplineTest"},
    {"CameraTest"}};

INSTANTIATE_TEST_SUITE_P(Each, ToolScenes, testing::ValuesIn(AllToolScenes),
                         [](const auto& info) { return info.param.Name; });

using AnimationCheck = GameTest;

TEST_F(AnimationCheck, NamesOnlyWhatNeverFinishes) {
    Folder.Write("assets/Bundles/Levels/Campaign/World02/Level01/Actor.json", R"({"actors": {
        "Pacer": {"modelActor": {"resource": {"type": "GpuAnimation", "name": "Grunt"}, "events": [
            {"actorTerm": {"animationFinish": {"clip": 3}}, "actions": [{"destroy": {}}]}]}}}})");
    PlayCleanly(
        "--dev --scene AnimationFinishTest --assets assets --display none --frame-time 0.25 "
        "--frames 300");
    EXPECT_EQ(Platform::Files::Read(Folder.Path() / "output.animationfinishtest.txt"),
              "gpu: 1\nparticle: 0\nbeam: 0\ntotal: 1\n\n(GpuAnimation, Grunt, 3) from Pacer\n");
}

}  // namespace
}  // namespace Tests
