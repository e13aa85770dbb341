#include <set>

#include "engine/bridge/player/QELMPlayer.h"
#include "game/shell/battle/GameController.h"
#include "game/shell/kernel/GameKernel.h"
#include "game/shell/services/NetworkManager.h"
#include "game/shell/services/SimulationManager.h"
#include "game/shell/services/VelmorManager.h"
#include "game/shell/widgets/UISoundPlayer.h"
#include "game/shell/widgets/WorldObjectButton.h"
#include "platform/lua/Errors.h"
#include "platform/services/SocialSdk.h"
#include "qelm/engine/data.pb.h"
#include "tests/game/shell/MenuTest.h"
#include "tests/support/LoopbackServer.h"

namespace QELM::TarnWick {
namespace {

using testing::HasSubstr;

/// The launch scene with every service ready, before the tap.
class Services : public MenuTest {
protected:
    void SetUp() override { StartAtPrompt(); }

    static Lua::State& Lua() { return VelmorManager::RequiredLuaEnv(); }

    /// What the chunk returns, taken as a Lua condition.
    static bool Holds(std::string_view chunk) { return Lua().Run(chunk).As<bool>(); }

    static GameLaunch& Launch() { return *SceneObject::FindComponent<GameLaunch>(); }

    /// The message of the error that running the chunk raises.
    static std::string FailureOf(std::string_view chunk,
                                 std::string_view chunkName = "@Probe.lua") {
        try {
            Lua().Run(chunk, chunkName);
        } catch (const Platform::Error& error) {
            return error.what();
        }
        return "";
    }
};

TEST_F(Services, TheLoadingBarShowsRoundedUpSinglePrecisionPercentages) {
    const std::pair<float, const char*> cases[] = {{0, "Loading 0%"},
                                                   {0.15f, "Loading 16%"},
                                                   {0.3f, "Loading 31%"},
                                                   {0.5f, "Loading 50%"},
                                                   {1, "Loading 100%"}};
    for (const auto& [progress, text] : cases) {
        Launch().SetLoadingProgress(progress);
        EXPECT_EQ(Launch().LoadingText->Text(), text);
    }
}

TEST_F(Services, TheStartPageIsHandedOverOnlyAfterTheTap) {
    RunFrames(5);
    EXPECT_EQ(Launch().StartLoadingPage(), nullptr);
    Click(Middle);
    EXPECT_EQ(Launch().StartLoadingPage(), Launch().StartPage.Get());
}

TEST_F(MenuTest, TheKernelWeighsItsServicesAndIsCreatedOnce) {
    std::vector<float> reports;
    GameKernel& kernel = GameKernel::Create();
    kernel.StartTask(kernel.Initialize([&](float progress) { reports.push_back(progress); }));
    ASSERT_TRUE(RunUntil([&] { return !reports.empty() && reports.back() == 1; }, 100));
    EXPECT_EQ(&GameKernel::Create(), &kernel);
    EXPECT_TRUE(Logged.Contains("GameKernel has already existed!"));
    for (const float end : {0.6356164f, 0.9712329f, 0.9808219f, 0.990411f}) {
        EXPECT_THAT(reports, testing::Contains(testing::FloatEq(end)));
    }
    EXPECT_EQ(reports.front(), 0.15f);
    // The data files report 0.9 after the market and again after the inventory.
    const auto market = std::ranges::find_if(
        reports, [](float progress) { return std::abs(progress - 0.9376712f) < 1e-6f; });
    ASSERT_NE(market, reports.end());
    EXPECT_FLOAT_EQ(*std::next(market), *market);
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
}

TEST_F(Services, RequireReadsOnlyTextFromTheCache) {
    // A module beside the program, where stock Lua would look for one.
    Tests::TemporaryFolder folder;
    folder.Write("Stray.lua", "Stray = true");
    const auto here = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    EXPECT_THAT(FailureOf("require 'Stray'"), HasSubstr("Probe.lua:1:"));
    std::filesystem::current_path(here);
    EXPECT_TRUE(Logged.Contains("Assets/Bundles/Lua/Stray.lua.txt can not be found"));
    EXPECT_TRUE(Lua().Globals()["Stray"].IsNil());

    EXPECT_TRUE(Holds("return loadfile == nil and dofile == nil and package.loadlib == nil"));
    EXPECT_TRUE(Holds("return load(string.dump(function() end)) == nil"));
    EXPECT_TRUE(Holds("return load('return 1')() == 1"));
    EXPECT_TRUE(Holds("return type(require 'Common/Class') == 'table'"))
        << "both spellings read one file";
}

TEST_F(Services, TheMenusReachNoFileProcessOrNativeLibrary) {
    // Each would raise an error only when what it names is gone.
    const char* attempts[] = {
        "io.open('x', 'w')",
        "io.popen('true')",
        "os.execute('true')",
        "os.getenv('HOME')",
        "os.remove('x')",
        "require('io').open('x')",
        "require('os').execute('true')",
        "require('debug').getregistry()",
        "package.loaded.io.open('x')",
        "package.loaded._G.io.open('x')",
        "package.loaded.os.execute('true')",
        "package.loaded.debug.getregistry()",
        "package.loadlib('x', 'y')",
        "package.searchpath('x', '?')",
        "assert(package.cpath)",
        "assert(package.path)",
        "debug.getregistry()",
        "debug.getupvalue(load, 1)",
        "debug.getinfo(1)",
        "debug.sethook()",
        "load(string.dump(function() end))()",
        "loadfile('x')",
        "dofile('x')",
    };
    for (const char* attempt : attempts) {
        EXPECT_THAT(FailureOf(attempt), HasSubstr("Probe.lua:1:")) << attempt;
    }
    EXPECT_TRUE(
        Holds("return math.type(os.time()) == 'integer' and type(os.clock()) == 'number' "
              "and #os.date('%Y-%m-%d') == 10"));
    EXPECT_TRUE(Holds("return debug.traceback('here'):find('stack traceback') ~= nil"));
}

TEST_F(Services, APageRunsOnlyTheGamesOwnScripts) {
    WriteAsset("Assets/Menus/Sly.lua.txt", "Sly = true return {}");
    Build(
        R"({"Name": "Sly", "Components": {"LuaBinder": {"LuaScript": "Assets/Menus/Sly.lua.txt"}}})");
    EXPECT_TRUE(Logged.Contains("Assets/Menus/Sly.lua.txt is not run"));
    EXPECT_TRUE(Lua().Globals()["Sly"].IsNil());
}

TEST_F(Services, NamesReachLuaAsArgumentsNeverAsSource) {
    const std::string sly = "x') Injected = true --";
    EXPECT_THROW(VelmorManager::Instance()->LuaRequire(sly), Lua::ScriptError);

    TapToHome();
    auto& controller = Make<Scenes::LevelPlayer::GameController>();
    controller.LoadScene(sly);
    Platform::DestroyNow(controller.Owner());
    EXPECT_TRUE(Lua().Globals()["Injected"].IsNil());
}

TEST_F(Services, TheScriptsFindTheHostsClassesByTheirSimpleNames) {
    EXPECT_TRUE(
        Holds("return Host.RawTextAdapter ~= nil and Host.Collector.Collect ~= nil "
              "and Host.GameController.ExitToScene ~= nil and Host.RpcClient ~= nil "
              "and Host.VelmorManager.Instance.LoadingWeight == 35"));
}

TEST_F(Services, PlayLevelNamesTheBattleAndSeesItsContextLive) {
    Lua().Run(
        "Context = {Autoplay = false} "
        "Host.SimulationManager.Instance:PlayLevel('Campaign/World02/Level02', 'Second', "
        "Context) Context.Autoplay = true");
    const auto& source = Engine::QELMPlayer::OverridingLevelSource.value();
    EXPECT_EQ(source.Level, "Campaign/World02/Level02");
    EXPECT_EQ(source.LevelName, "Second");
    EXPECT_FALSE(source.LoadLevelFromDisk || source.LoadLevelFromHttpServer);
    EXPECT_TRUE(source.DataContext["Autoplay"].AsBool());
    EXPECT_EQ(Scenes::LevelPlayer::GameController::ExitToScene, "Homepage");
}

TEST_F(Services, ReloadingTheAnimationsReplacesOnlyTheirTwoFiles) {
    constexpr const char* Director = "Assets/Bundles/Lua/Animation/AnimationDirector.lua.txt";
    const std::string newDirector = "return {Version = 2}";
    WriteAsset(Director, newDirector);
    auto& cache = VelmorManager::Instance()->m_luaFileDic;
    const auto before = cache;

    VelmorManager::Instance()->ReloadLuaAnimation();
    RunFrames(5);
    for (const auto& [address, text] : before) {
        EXPECT_EQ(cache.at(address), address == Director ? newDirector : text) << address;
    }
    EXPECT_EQ(cache.size(), before.size());
    EXPECT_TRUE(Holds("return AnimationDirector.Version == 2"))
        << "the scripts took up the new text";
}

TEST_F(Services, EveryKindOfPlatformMemberIsReachable) {
    // One member of each kind that the menus may use, read or called as a script would.
    const char* chunks[] = {
        "return Host.Application.Platform ~= nil and Host.Application.IsDevelopmentBuild ~= nil",
        "local o = Host.SceneObject.Create('Made') o:SetActive(false) return not o.ActiveSelf",
        "return Host.SceneObject.Find('StartPage').Transform.ChildCount > 0",
        "Host.Preferences.SetInt('Probe', 3) return Host.Preferences.GetInt('Probe') == 3",
        "return Host.Screen.Width == 1280 and Host.Time.FrameCount > 0",
        "Host.Debug.Log('probe') return true",
        "return Host.Vector3(1, 2, 3).y == 2",
        "return Host.Tweens ~= nil and Host.Ease ~= nil",
        "return Host.Localization.Translate('ui/loading/tap_to_continue') ~= ''",
        "return Host.DateTimeOffset.FromUnixTimeSeconds(86400).Day == 2",
        "return Host.Object.TypeName(Host.SceneObject.Find('StartPage')) ~= ''",
        "return Host.FrameLoop ~= nil",
    };
    for (const char* chunk : chunks) {
        EXPECT_TRUE(Holds(chunk)) << chunk;
    }
}

TEST_F(Services, NewUuidAndNewPasswordAreFreshGuids) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        for (const std::string& text :
             {VelmorManager::Instance()->NewUuid(), VelmorManager::Instance()->NewPassword()}) {
            ASSERT_EQ(text.size(), 36u);
            for (size_t place = 0; place < text.size(); ++place) {
                const bool isHyphen = place == 8 || place == 13 || place == 18 || place == 23;
                EXPECT_EQ(text[place] == '-', isHyphen) << text;
                EXPECT_TRUE(isHyphen || (std::isxdigit(text[place]) && !std::isupper(text[place])));
            }
            EXPECT_TRUE(seen.insert(text).second) << text << " came twice";
        }
    }
}

TEST_F(Services, JobsRunOnTheMainThreadAndTheScriptsAreTickedEachSecond) {
    Lua().Run(R"(
        Ticks = 0
        function NetworkManager:GetRawInstance() return {Update = function() Ticks = Ticks + 1 end} end
    )");
    auto& network = *NetworkManager::Instance();
    std::vector<int> ran;
    network.RunOnMainThread([&] {
        ran.push_back(1);
        network.RunOnMainThread([&] { ran.push_back(3); });
    });
    network.RunOnMainThread([&] { throw Platform::InvalidOperationError("job failed"); });
    network.MainThread()(nullptr);
    network.RunOnMainThread([&] { ran.push_back(2); });
    std::thread([&] { network.MainThread()([&] { ran.push_back(4); }); }).join();

    // The failing job ends the frame's drain; the rest wait for the next frame.
    RunFrames(1, 0.25f);
    EXPECT_EQ(ran, std::vector<int>{1});
    RunFrames(1, 0.25f);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 4, 3}));

    const int ticks = Lua().Globals()["Ticks"].As<int>();
    RunFrames(10, 0.25f);
    EXPECT_EQ(Lua().Globals()["Ticks"].As<int>(), ticks + 2) << "an update, then four to wait";
}

TEST_F(Services, ServerRepliesReachTheScriptsInALaterFrameEvenWithoutTheirClient) {
    const Tests::LoopbackServer server([](const httplib::Request& in, httplib::Response& out) {
        out.set_content(in.path + " " + in.body, "application/json");
    });
    Lua().Globals().Set("Server", server.Url());
    Lua().Run(R"(
        local client = Host.RpcClient(Server)
        client:CallJson("news", '{"page": 1}', function(code, reply) Code, Reply = code, reply end)
        client = nil
        collectgarbage())");
    EXPECT_TRUE(Holds("return Code == nil"));
    // The exchange takes real time, which frames here do not.
    ASSERT_TRUE(RunUntil(
        [] {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return Holds("return Code ~= nil");
        },
        1000));
    EXPECT_TRUE(Holds(R"(return Code == 0 and Reply == '/news {"page": 1}')"));
}

TEST_F(Services, TheLoginAnswersThroughTheMainThreadQueue) {
    // Before a login there is no token, and reading the id or the token is an error.
    const char* readBoth =
        "local s = Host.SoclinkManager.Instance "
        "local okId, id = pcall(function() return s.SoclinkId end) "
        "local okToken, token = pcall(function() return s.SoclinkAccessToken end) "
        "return not okId and not okToken and tostring(id):find('no access token', 1, true) ~= nil "
        "and tostring(token):find('no access token', 1, true) ~= nil";
    EXPECT_TRUE(Holds(readBoth));
    Lua().Run(
        "Answers = 0 Host.SoclinkManager.Instance:Login({'public_profile'}, "
        "function() Answers = Answers + 1 end)");
    EXPECT_EQ(Lua().Globals()["Answers"].As<int>(), 0) << "the SDK answered inside the call";
    RunFrames();
    EXPECT_EQ(Lua().Globals()["Answers"].As<int>(), 1);
    EXPECT_FALSE(Holds("return Host.SoclinkManager.Instance.IsLoggedIn"));
    EXPECT_TRUE(Holds(readBoth)) << "a login that failed leaves no token";

    Platform::SocialSdk::Instance().ProvideAccount({.UserId = "U1", .Text = "secret-token"});
    Lua().Run("Host.SoclinkManager.Instance:Login({}, function() Answers = Answers + 1 end)");
    RunFrames();
    EXPECT_EQ(Lua().Run("return Host.SoclinkManager.Instance.SoclinkId").As<std::string>(), "U1");
    EXPECT_TRUE(Logged.Contains("True, "));
    EXPECT_FALSE(Logged.Contains("secret-token"));
}

TEST_F(MenuTest, AnUnreadableDataFileIsLoggedAndLeftOut) {
    WriteAsset("Assets/Bundles/Data/Campaign.json", R"({"worlds": [)");
    StartAtPrompt();
    const auto Holds = [](std::string_view chunk) {
        return VelmorManager::RequiredLuaEnv().Run(chunk).As<bool>();
    };
    EXPECT_TRUE(Logged.Contains("Failed to parse Assets/Bundles/Data/Campaign.json: "));
    EXPECT_TRUE(Holds("return #DataManager:GetInstance().campaign.worlds == 0"));
    EXPECT_TRUE(Holds("return #DataManager:GetInstance().card_definition.card_definitions > 0"));
}

TEST_F(MenuTest, WhatIsMissingIsAClearErrorBeforeTheServicesExist) {
    EXPECT_THROW(VelmorManager::RequiredLuaEnv(), Platform::NullReferenceError);
    EXPECT_THROW(Make<UISoundPlayer>().Play(), Platform::NullReferenceError);
    EXPECT_THROW(Make<WorldObjectButton>().IsPointOnSelf({1, 1}), Platform::NullReferenceError);
    // Without the menus a battle keeps its data and has nobody to tell of its end.
    qelm::engine::proto::DataFile data;
    data.mutable_settings();
    EXPECT_TRUE(Scenes::LevelPlayer::GameController::OnDataFileLoaded(data).has_settings());
    Make<Scenes::LevelPlayer::GameController>().OnVictory({}, true);
}

TEST_F(Services, AnOutletWithoutItsTargetIsLoggedAndSkipped) {
    WriteAsset("Assets/Bundles/Lua/Views/Plain.lua.txt", R"(
        local View = {}
        function View.New() return setmetatable({ui_outlets = {}}, {__index = View}) end
        function View.Init(self) Outlets = self.ui_outlets end
        return View)");
    Build(R"({"Name": "Plain", "Components": {
        "UILuaOutlet": {"OutletInfos": [
            {"Name": "Picture", "ComponentType": "Image", "Object": "Child"},
            {"Name": "Gone", "ComponentType": "Image", "Object": null},
            {"Name": "Child", "ComponentType": "SceneObject", "Object": "Child"}]},
        "LuaBinder": {"LuaScript": "Assets/Bundles/Lua/Views/Plain.lua.txt"}},
        "Children": [{"Name": "Child"}]})");
    EXPECT_TRUE(Logged.Contains("Missing Component Image at object Child which named Picture"));
    EXPECT_TRUE(Logged.Contains("Missing Component Image at object null which named Gone"));
    EXPECT_TRUE(
        Holds("return Outlets.Picture == nil and Outlets.Gone == nil "
              "and Outlets.Child.Name == 'Child'"));
}

TEST_F(Services, ScriptsWalkARecordMapInTheOrderItsKeysCame) {
    // A repeated key keeps its first place and its last value; a key written again keeps its
    // place, a new one goes last, and a removed one leaves the others where they were.
    EXPECT_TRUE(Holds(R"(
        local pb = require "pb"
        local file = pb.new("qelm.engine.proto.DataFile"):ParseFromJson(
            '{"units": {"q": {}, "c": {"level": 2}, "a": {}, "c": {"level": 3}}}')
        local function keys()
            local text = ""
            for key in pairs(file.units) do text = text .. key end
            return text
        end
        local read = keys()
        file.units.b = pb.new("qelm.engine.proto.Unit")
        file.units.q = nil
        file.units.a = file.units.c
        return read == "qca" and keys() == "cab" and #file.units == 3 and file.units.a.level == 3
    )"));
}

TEST_F(Services, ScriptsThatPassNilGetAnErrorWithTheirPlace) {
    const char* chunks[] = {
        "Host.VelmorManager.Instance:ReleaseInstance(nil)",
        "Host.SimulationManager.Instance:StopPlayerLoop(nil)",
        "Host.VelmorManager.Instance:LoadAsset('Assets/Menus/UIRoot.json', nil)",
        "Host.DataManager.ApplyOneDataFieldUpgradeToCSharp(1, nil, nil)",
        "Host.NetworkManager.Instance:RunOnMainThread(nil)",
        "Host.RpcClient('http://127.0.0.1:1'):SetAccessToken(nil, nil)",
        "Host.RpcClient('http://127.0.0.1:1'):CallJson('a', '{}', nil)",
        "Host.SceneObject.Find('Nowhere'):SetActive(true)",
    };
    for (const char* chunk : chunks) {
        EXPECT_THAT(FailureOf(chunk), HasSubstr("Probe.lua:1:")) << chunk;
    }
    RunFrames(3);
}

TEST_F(Services, NullAccessesAreClearErrorsWithTheirPlace) {
    // Before the tap there is no loading layer to put a page on.
    SceneObject& page = SceneObject::Create("Page");
    try {
        Launch().AfterLoadingPage(&page);
        ADD_FAILURE() << "the page went nowhere";
    } catch (const Platform::NullReferenceError& error) {
        EXPECT_THAT(error.what(), HasSubstr("UIRoot/LoadingLayer"));
    }
    EXPECT_THROW(SimulationManager::Instance()->StopPlayerLoop(page), Platform::NullReferenceError);

    // Lua keeps its handle on an object that goes.
    Lua().Globals().Set("Page", Value(&page));
    Platform::DestroyNow(page);
    EXPECT_THAT(FailureOf("local name = Page.Name", "@Probe.lua"),
                testing::AllOf(HasSubstr("Probe.lua:1:"), HasSubstr("destroyed")));

    // A view whose script fails says where, and leaves the page without behaviour.
    WriteAsset("Assets/Bundles/Lua/Views/Broken.lua.txt",
               "local View = {}\nfunction View.New() error('no view') end\nreturn View");
    Build(R"({"Name": "Broken",
              "Components": {"LuaBinder": {"LuaScript": "Assets/Bundles/Lua/Views/Broken.lua.txt"}}})");
    EXPECT_TRUE(
        Logged.Contains("LuaBinder failed to intialize for Broken \n Error message: "
                        "Broken.lua:2: no view"));
    RunFrames();
}

}  // namespace
}  // namespace QELM::TarnWick
