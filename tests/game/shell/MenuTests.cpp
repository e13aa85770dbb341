#include <sys/resource.h>

#include "engine/bridge/player/QELMPlayer.h"
#include "engine/simulation/input/LocalInputSystem.h"
#include "engine/simulation/input/SelectedSystem.h"
#include "game/shell/kernel/GameKernel.h"
#include "game/shell/services/VelmorManager.h"
#include "platform/core/Json.h"
#include "qelm/engine/data.pb.h"
#include "schema/records/Maps.h"
#include "tests/game/shell/MenuTest.h"

namespace QELM::TarnWick {
namespace {

namespace Preferences = Platform::Preferences;

/// The program itself, in a folder of the test's own and with the test's home.
class Program : public MenuTest {
protected:
    int Run(const std::string& arguments) const {
        const auto program = Platform::Files::GeneratedAssets().parent_path() / "tarnwick";
        const std::string command = fmt::format(
            "cd '{0}' && XDG_DATA_HOME='{1}' '{2}' {3} >out 2>err", m_folder.Path().string(),
            Home.Path().string(), program.string(), arguments);
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::filesystem::path Write(std::string_view name, std::string_view text) const {
        return m_folder.Write(name, text);
    }

    Platform::Json Report() const {
        return Platform::ParseJson(Platform::Files::Read(m_folder.Path() / "report.json"));
    }

    std::string Errors() const { return Platform::Files::Read(m_folder.Path() / "err"); }

private:
    Tests::TemporaryFolder m_folder;
};

std::string At(Platform::Vector2 point) {
    return fmt::format("[{}, {}]", point.x, point.y);
}

TEST_F(Program, PlaysFromTheLaunchThroughABattleAndKeepsTheProgress) {
    // Tap, train a card, win the first level, and go on from the result page to the home page.
    Write("input.json", fmt::format(R"([{{"frame": 30, "click": {}}}, {{"frame": 90, "click": {}}},
                          {{"frame": 100, "click": {}}}, {{"frame": 250, "click": {}}},
                          {{"frame": 300, "key": "Home"}}, {{"frame": 600, "click": {}}}])",
                                    At(Middle), At(TrainHero), At(PlayFirstLevel), At(CloseMessage),
                                    At(ContinueButton)));
    ASSERT_EQ(Run("--display none --frame-time 0.05 --frames 800 --input input.json "
                  "--report report.json"),
              0)
        << Errors();
    const Platform::Json report = Report();
    EXPECT_EQ(report["outcome"], "victory");
    EXPECT_EQ(report["errors"], 0) << "add --dev to see them";

    // The second start finds the stars, the trained card and the gold in the save.
    OpenPreferences();
    StartAtHome();
    EXPECT_EQ(TextOf("HomePage/Stars/Text"), "3 / 6");
    // 150 to start with, 100 for the first rank, and 40 a star and 30 a new one.
    EXPECT_EQ(TextOf("HomePage/Gold/Text"), "260");
    EXPECT_EQ(TextOf("HomePage/Armoury/Cards/Hero/Train/Text"), "150");
    EXPECT_THAT(Logged.Errors(), testing::IsEmpty());
}

TEST_F(Program, ThePauseMenusButtonsRestartAndQuitTheBattle) {
    Write("input.json",
          fmt::format(R"([{{"frame": 30, "click": {0}}}, {{"frame": 100, "click": {1}}},
                          {{"frame": 250, "click": {2}}}, {{"frame": 270, "click": {3}}},
                          {{"frame": 290, "click": {4}}}, {{"frame": 450, "click": {2}}},
                          {{"frame": 470, "click": {3}}}, {{"frame": 490, "click": {5}}}])",
                      At(Middle), At(PlayFirstLevel), At(CloseMessage), At(PauseButton),
                      At(RestartButton), At(QuitButton)));
    ASSERT_EQ(Run("--display none --frame-time 0.05 --frames 600 --input input.json "
                  "--report report.json --dev"),
              0)
        << Errors();
    EXPECT_EQ(Report()["outcome"], "quit");
    EXPECT_EQ(Report()["errors"], 0) << Errors();
    // Once for the first start and once for the restart.
    const std::string log = Errors();
    const std::string load = "Module Campaign/World02/Level01 doesn't have binary file";
    size_t loads = 0;
    for (size_t at = log.find(load); at != std::string::npos; at = log.find(load, at + 1)) {
        ++loads;
    }
    EXPECT_EQ(loads, 2u);
}

TEST_F(Program, ALevelThatCannotBeLoadedFromTheMenuIsToldOfAtOnce) {
    Write("pack/Bundles/Data/Campaign.json", R"({"worlds": [{"path": "Campaign/World02",
        "levels": [{"path": "Nowhere", "displayName": "Broken Cove"}]}]})");
    // The one card's button, then a look at the loading page while it says why.
    Write("input.json",
          fmt::format(R"([{{"frame": 30, "click": {}}}, {{"frame": 100, "click": {}}}])",
                      At(Middle), At({357, 123})));
    ASSERT_EQ(Run("--assets pack --display none --frame-time 0.05 --frames 160 --input input.json"),
              0)
        << Errors();
    // Before the closing account, which says the same among the rest as the game closes.
    const std::string log = Errors();
    const size_t told = log.find(
        "tarnwick: The level could not be loaded. There is no level "
        "\"Campaign/World02/Nowhere\".\n");
    ASSERT_NE(told, std::string::npos) << log;
    EXPECT_LT(told, log.find("error lines were logged")) << log;
}

TEST_F(Program, ReachesTheTapPromptWithinASecondOfProcessorTime) {
    // The prompt shows some twenty frames in, once every service is ready.
    rusage before{}, after{};
    getrusage(RUSAGE_CHILDREN, &before);
    ASSERT_EQ(Run("--display none --frame-time 0.05 --frames 20 --dev"), 0) << Errors();
    getrusage(RUSAGE_CHILDREN, &after);
    const auto seconds = [](const rusage& usage) {
        const auto total = [](timeval time) { return time.tv_sec + time.tv_usec / 1e6; };
        return total(usage.ru_utime) + total(usage.ru_stime);
    };
    const double spent = seconds(after) - seconds(before);
    RecordProperty("ProcessorSeconds", std::to_string(spent));
    EXPECT_LT(spent, 1.0);
    EXPECT_THAT(Errors(), testing::HasSubstr("Load completed. Enter lua."));
}

TEST_F(MenuTest, ThePauseMenuRestartsAndQuitsTheBattle) {
    // The first level's tutorial holds the screen, so this is the second, which its win opened.
    Preferences::SetString(
        "Save", R"({"genericDataProgress": {"items": [{"key": "stars/Campaign/World02/Level01",
                                                      "progress": 1}]}})");
    StartAtHome();
    StartBattle(PlaySecondLevel);
    const Handle<Engine::QELMPlayer> first = Engine::QELMPlayer::Instance();
    ChooseFromPauseMenu("btn_restart");
    ASSERT_TRUE(RunUntil([&] { return !first && Platform::FrameLoop::HasWorld(); }, 2000));
    EXPECT_EQ(Platform::Scenes::ActiveName(), "LevelPlayer");

    RunSeconds(3);
    ChooseFromPauseMenu("btn_quit");
    ASSERT_TRUE(RunUntil([] { return SceneObject::Find("HomePage") != nullptr; }, 2000));
    EXPECT_FALSE(Platform::FrameLoop::HasWorld());
    EXPECT_THAT(Logged.Errors(), testing::IsEmpty());
}

TEST_F(MenuTest, ATrainedCardRaisesItsNumbersInTheBattle) {
    StartAtHome();
    Click(TrainHero);
    Click(PlayFirstLevel);
    // The battle scene's controller hooks the load in its first frame; the data comes later.
    Engine::QELMPlayer* player = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        player = Engine::QELMPlayer::Instance();
        return player && player->OnDataFileLoaded;
    }));
    int before = 0, after = 0;
    player->OnDataFileLoaded = [&, hook = player->OnDataFileLoaded](auto data) {
        before = Records::At(data.units(), "Hero").components().health().max_health();
        auto upgraded = hook(std::move(data));
        after = Records::At(upgraded.units(), "Hero").components().health().max_health();
        return upgraded;
    };
    ASSERT_TRUE(RunUntil([] { return Platform::FrameLoop::HasWorld(); }, 2000));
    // The card's first rank scales the hero's health by 1.1.
    EXPECT_EQ(before, 240);
    EXPECT_EQ(after, 264);
}

TEST_F(MenuTest, TheHomePagesSwitchesTurnMusicAndSoundOffAndOn) {
    StartAtHome();
    const auto isOn = [](const char* key) { return Preferences::GetInt(key, 1) == 1; };
    for (const bool expected : {false, true}) {
        Click("HomePage/Music");
        EXPECT_EQ(isOn("PlayMusic"), expected);
        EXPECT_EQ(SceneObject::Find("HomePage/Music/Off") == nullptr, expected);
        EXPECT_EQ(isOn("PlaySound"), !expected) << "the music switch left sound alone";
        Click("HomePage/Sound");
        EXPECT_EQ(isOn("PlaySound"), expected);
        EXPECT_EQ(GameKernel::Instance()->IsPlaySound(), expected);
    }
}

TEST_F(MenuTest, TwentyBattlesInARowLeaveNothingBehind) {
    // Under the sanitizers this also shows that nothing leaks from the host.
    StartAtHome();
    const auto objects = [] {
        return SceneObject::FindComponents<Transform>(Platform::Inactive::Include).size();
    };
    const auto luaKilobytes = [] {
        return VelmorManager::RequiredLuaEnv()
            .Run("collectgarbage() return collectgarbage('count')")
            .As<double>();
    };
    size_t objectsAtHome = 0;
    double kilobytesAtHome = 0;
    for (int battle = 1; battle <= 20; ++battle) {
        Click(PlayFirstLevel);
        ASSERT_TRUE(RunUntil([] { return Platform::FrameLoop::HasWorld(); }, 2000)) << battle;
        RunSeconds(1);
        Press(Platform::Key::Home);
        ASSERT_TRUE(RunUntil([] { return SceneObject::Find("ResultPage") != nullptr; }, 2000));
        // Its panel pops in.
        RunSeconds(1);
        Click(ContinueButton);
        ASSERT_TRUE(RunUntil(
            [] { return SceneObject::Find("HomePage") && !Platform::FrameLoop::HasWorld(); }, 2000))
            << battle;
        RunSeconds(1);
        if (battle == 2) {
            objectsAtHome = objects();
            kilobytesAtHome = luaKilobytes();
        }
    }
    EXPECT_EQ(objects(), objectsAtHome);
    EXPECT_LT(luaKilobytes(), kilobytesAtHome * 1.1);
    EXPECT_THAT(Logged.Errors(), testing::IsEmpty());
}

TEST_F(MenuTest, ARingMenuOpenAtTheEndOfABattleIsGoneByTheResultPage) {
    // A building site of the first level, as the camera shows it after its opening zoom.
    constexpr Platform::Vector2 Site{455, 309};
    StartAtHome();
    for (const Platform::Key ending : {Platform::Key::Home, Platform::Key::End}) {
        StartBattle(PlayFirstLevel);
        Click(CloseMessage);
        RunSeconds(1);
        Click(Site);
        RunSeconds(1);
        ASSERT_NE(SceneObject::Find("Hud/TowerMenu"), nullptr) << "the site's menu did not open";

        Press(ending);
        ASSERT_TRUE(RunUntil([] { return SceneObject::Find("ResultPage") != nullptr; }, 2000));
        RunSeconds(1);
        const char* after = ending == Platform::Key::Home ? "after a victory" : "after a defeat";
        EXPECT_EQ(SceneObject::Find("Hud/TowerMenu"), nullptr) << after;
        // Nor is the site left selected, with its ring drawn round it.
        const auto* world = Engine::QELMPlayer::Instance()->World();
        EXPECT_THAT(world->GetExistingSystem<Engine::SelectedSystem>().SelectedEntities(),
                    testing::IsEmpty())
            << after;
        Click("Continue");
        ASSERT_TRUE(RunUntil(
            [] { return SceneObject::Find("HomePage") && !Platform::FrameLoop::HasWorld(); },
            2000));
        RunSeconds(1);
    }
}

TEST_F(MenuTest, ARallyPointBeingAimedAtTheEndOfABattleIsGoneByTheResultPage) {
    // The same site, its barracks' buttons, and the flag that aims a rally point.
    constexpr Platform::Vector2 Site{455, 309}, BuildBarracks{370, 265}, Flag{535, 375};
    const auto aiming = [] {
        const auto* world = Engine::QELMPlayer::Instance()->World();
        return world->GetExistingSystem<Engine::LocalInputSystem>().SelectionStatus.IsTargeting();
    };
    StartAtHome();
    StartBattle(PlayFirstLevel);
    Click(CloseMessage);
    RunSeconds(1);
    Click(Site);
    RunSeconds(1);
    Click(BuildBarracks);
    RunSeconds(3);
    Click(Site);
    RunSeconds(1);
    Click(Flag);
    RunSeconds(1);
    ASSERT_TRUE(aiming()) << "the flag did not start aiming a rally point";

    Press(Platform::Key::Home);
    ASSERT_TRUE(RunUntil([] { return SceneObject::Find("ResultPage") != nullptr; }, 2000));
    RunSeconds(1);
    EXPECT_FALSE(aiming());
    EXPECT_THAT(Logged.Errors(), testing::IsEmpty());
}

TEST_F(MenuTest, ACorruptSaveIsSetAsideAndTheDefaultOneIsUsed) {
    Preferences::SetString("Save", "{\"playerInfo\": {\"gold\": ");
    StartAtHome();
    EXPECT_EQ(TextOf("HomePage/Gold/Text"), "150");
    EXPECT_EQ(Preferences::GetString("Save.corrupt.1"), "{\"playerInfo\": {\"gold\": ");
    EXPECT_FALSE(Preferences::HasKey("Save"));
    EXPECT_TRUE(Logged.Contains("The save is unreadable and was set aside as Save.corrupt.1"));
}

}  // namespace
}  // namespace QELM::TarnWick
