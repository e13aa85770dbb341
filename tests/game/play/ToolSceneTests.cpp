#include "tests/game/play/GameTest.h"

namespace Tests {
namespace {

using testing::HasSubstr;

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

/// What a run left in its working folder, but for what the test itself made there.
std::vector<std::string> LeftBehind(const std::filesystem::path& folder) {
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name != "pack" && name != "home" && name != "out" && name != "err" &&
            name != "report.json") {
            left.push_back(name);
        }
    }
    return left;
}

class ToolScenesFromAPack : public GameTest, public testing::WithParamInterface<std::string> {};

// A pack may bring a scene of its own, and so copy a tool's: outside a development run that is
// refused with one line, and nothing is written where the game was started.
TEST_P(ToolScenesFromAPack, AreRefusedOutsideADevelopmentRun) {
    const std::string scene =
        Platform::Files::Read(Platform::Files::SourceAssets() / "Scenes" / (GetParam() + ".json"));
    Folder.Write("pack/Scenes/Launch.json", scene);
    const Result result = Play("--assets pack --display none --frame-time 0.0625 --frames 200",
                               "TARNWICK_DEV_SERVER=http://127.0.0.1:9");
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Report["outcome"], "load-failed");
    EXPECT_THAT(result.ErrorOutput, testing::StartsWith("tarnwick: "));
    EXPECT_THAT(result.ErrorOutput,
                HasSubstr("\" is a developer tool, used only in a development run (--dev)\n"));
    EXPECT_EQ(std::ranges::count(result.ErrorOutput, '\n'), 1) << result.ErrorOutput;
    EXPECT_THAT(LeftBehind(Folder.Path()), testing::IsEmpty());
}

std::vector<std::string> ScenesAPackCouldCopy() {
    std::vector<std::string> names{"RpcTest"};
    for (const ToolScene& scene : AllToolScenes) {
        names.emplace_back(scene.Name);
    }
    return names;
}

INSTANTIATE_TEST_SUITE_P(Each, ToolScenesFromAPack, testing::ValuesIn(ScenesAPackCouldCopy()),
                         [](const auto& info) { return info.param; });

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
