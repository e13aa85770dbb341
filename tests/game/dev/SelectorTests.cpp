/*
 * Tests the development screens that choose a level, a catalogue or the player's data before a
 * game starts. The Selectors fixture runs a web server on this machine; a test puts files on it
 * with Serve, or into the assets with WriteAsset, then opens a scene and reads its entries, status
 * text and error log. Tests of the level list go through OpenLevelList, which drops the slow
 * player settings, while tests of the upgraded data use OpenWithSettings. The presets, the byte
 * round trip and the URL rule are checked without a scene.
 */
#include <future>

#include "engine/bridge/player/QELMPlayer.h"
#include "engine/simulation/SharedDataSystem.h"
#include "game/dev/selectors/GameLoader.h"
#include "game/dev/selectors/LevelSelector.h"
#include "game/dev/settings/PlayerSettingsController.h"
#include "game/dev/settings/RoundTrip.h"
#include "game/shell/battle/GameController.h"
#include "game/shell/services/VelmorManager.h"
#include "platform/net/Url.h"
#include "platform/services/Preferences.h"
#include "schema/records/BinaryForm.h"
#include "schema/records/Maps.h"
#include "tests/game/dev/ToolTest.h"
#include "tests/support/LoopbackServer.h"

namespace QELM::TarnWick {
namespace {

namespace Preferences = Platform::Preferences;
using Card::PlayerSettingsController;
using qelm::engine::proto::DataFile;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

constexpr const char* Local01 = "Campaign/World02/Level01\nv1.0.0 [Local]";
constexpr const char* Local02 = "Campaign/World02/Level02\nv1.0.0 [Local]";

class Selectors : public ToolTest {
protected:
    Selectors() { UseServer(server.Url()); }

    // Server threads read the same map in Answer, hence the lock. Each "SERVER" in a body becomes
    // the server's address, while the loader's own placeholder "{ServerAddress}" stays as it is
    // for the loader to fill in.
    void Serve(const std::string& path, const std::string& body) {
        const std::scoped_lock lock(m_mutex);
        m_files[path] = Platform::Text::Replace(body, "SERVER", server.Url());
    }

    /// The level selector without the player settings, which take long to load.
    static void OpenLevelList(std::string_view scene = "LevelSelector") {
        // The controller is destroyed before any further frame runs, so nothing waits for its
        // data. The eight frames let the list be fetched and shown.
        Platform::Scenes::LoadNow(scene);
        Platform::DestroyNow(SceneObject::FindComponent<PlayerSettingsController>());
        SceneObject::Find("Loading")->SetActive(false);
        RunFrames(8);
    }

    static PlayerSettingsController& OpenWithSettings() {
        Open("LevelSelector");
        EXPECT_TRUE(RunUntil([] { return !SceneObject::Find("Loading"); }, 300));
        return *SceneObject::FindComponent<PlayerSettingsController>();
    }

    // Reads the data after the upgrade, so the result reflects the chosen progression, loadout and
    // creep level. value() throws while there is no upgraded data, so open the scene with
    // OpenWithSettings first, which waits for it.
    static int HealthOf(const PlayerSettingsController& settings, const char* unit) {
        const auto data = Records::ParseBinary<DataFile>(settings.UpgradedGameData().value());
        return Records::At(data.units(), unit).components().health().max_health();
    }

    static std::vector<std::string> Entries() { return TextsBelow("Entries/Content"); }

private:
    /// Besides what it is given, the server has the first level under the name "Draft".
    void Answer(const std::string& path, httplib::Response& response) {
        const std::scoped_lock lock(m_mutex);
        // Keeps only the last part of the path: "/levels/Draft/Unit.json" is looked up as
        // Unit.json of Level01, first in the source assets, then in the generated ones. A file
        // given to Serve wins over both.
        const auto shipped =
            "Bundles/Levels/Campaign/World02/Level01" + path.substr(path.rfind('/'));
        if (m_files.contains(path)) {
            response.body = m_files[path];
            return;
        }
        for (const auto& root :
             {Platform::Files::SourceAssets(), Platform::Files::GeneratedAssets()}) {
            if (path.starts_with("/levels/Draft/") && Platform::Files::Exists(root / shipped)) {
                response.body = Platform::Files::Read(root / shipped);
                return;
            }
        }
        response.status = 404;
    }

    std::mutex m_mutex;
    std::map<std::string, std::string> m_files;

protected:
    // Must stay below the mutex and the map: Answer uses them on the server's threads, so they
    // have to exist before the server starts and outlive it.
    Tests::LoopbackServer server{
        [this](const auto& request, auto& response) { Answer(request.path, response); }};
};

TEST_F(Selectors, TheServersLevelsAreSortedAndCheckedAndComeBeforeTheCatalogues) {
    // The last three entries are refused with one error each: a path that climbs out of its
    // folder, an absolute path and a file address.
    Serve("/levels.json", R"({"levels": [
        {"version": "2", "variation": "A", "url": "SERVER"},
        {"version": "1", "variation": "B", "url": "SERVER", "author": "anyone"},
        {"version": "3", "variation": "C", "isLocal": true, "loadFromDisk": true},
        {"variation": "../Up", "isLocal": true}, {"variation": "/etc", "isLocal": true},
        {"variation": "D", "url": "file:///etc"}]})");
    OpenLevelList();
    EXPECT_EQ(TextOf("Status"), "Select a level to load:");
    EXPECT_THAT(Entries(),
                ElementsAre("C\nv3 [Local]", "B\nv1 [Remote]", "A\nv2 [Remote]", Local01, Local02));
    EXPECT_EQ(Logged.Errors().size(), 3);

    // The newline is needed, since "C" alone also begins the names of the two campaign levels.
    ClickText("C\n");
    EXPECT_TRUE(Engine::OverridingLevelSource.value().LoadLevelFromDisk);
    EXPECT_THAT(Engine::OverridingLevelSource->ModifiedDataModules, IsEmpty());
}

TEST_F(Selectors, AServerThatIsDownSlowOrTalksNonsenseLeavesTheLocalEntries) {
    const auto expectFallback = [](const std::string& reason) {
        OpenLevelList();
        EXPECT_THAT(TextOf("Status"), StartsWith("Failed to load remote level list")) << reason;
        EXPECT_THAT(Entries(), ElementsAre(Local01, Local02)) << reason;
        EXPECT_EQ(SceneObject::Find("Waiting"), nullptr) << reason;
    };
    expectFallback("no such file");
    // A wrong answer is refused whole. In the last one entry 0 is good, yet "A" must not be
    // listed, and the message names the entry and field at fault.
    const std::pair<const char*, const char*> answers[] = {
        {"<html>\xFF", "levels.json: the answer: "},
        {"[]", "levels.json: The answer holds no list of levels."},
        {R"({"levels": 3})", "levels.json: The answer holds no list of levels."},
        {R"({"levels": [7]})",
         "levels.json: entry 0 of the levels: it is of kind Int, not an object"},
        {R"({"levels": [{"variation": "A", "isLocal": true}, {"url": 1}]})",
         "levels.json: entry 1 of the levels: \"url\" is of kind Int, not a text"},
    };
    for (const auto& [body, reason] : answers) {
        Serve("/levels.json", body);
        expectFallback(body);
        EXPECT_THAT(TextOf("Status"), HasSubstr(server.Url() + "/" + reason));
    }

    {
        // The handlers block until the promise is fulfilled, which keeps the server from
        // answering. set_value must come before the end of the scope, so that no handler still
        // waits when the server is destroyed. The future is shared because the handler may run for
        // more than one request.
        std::promise<void> release;
        const Tests::LoopbackServer slow(
            [held = release.get_future().share()](const auto&, auto&) { held.wait(); });
        UseServer(slow.Url());
        expectFallback("slow");
        release.set_value();
    }
    // The address in use is still that of the slow server, which is destroyed by now, so nothing
    // answers there.
    expectFallback("down");
    Open("GameLoader");
    EXPECT_THAT(TextOf("Status"), StartsWith("Failed to load remote catalog list"));
    EXPECT_THAT(Entries(), ElementsAre("Version: 1.0.0, Linux, Local"));
}

TEST_F(Selectors, AListOrLevelServerThatAnyoneOnTheNetworkCouldChangeIsRefused) {
    // Nothing listens there, and nothing is asked: the list is refused before any request.
    UseServer("http://192.0.2.1:8000");
    OpenLevelList();
    EXPECT_THAT(TextOf("Status"),
                StartsWith("Failed to load remote level list and only local levels are available: "
                           "http://192.0.2.1:8000/levels.json: files that the game runs are taken "
                           "from a server only over https"));
    EXPECT_THAT(Entries(), ElementsAre(Local01, Local02));
    EXPECT_THAT(Logged.Errors(), ElementsAre(HasSubstr("http://192.0.2.1:8000/levels.json: ")));

    // The same rule holds for each level's own address: plain http passes for the loopback server
    // but not for another host. A refused level costs one error and leaves its neighbours listed.
    // An entry without a version shows a bare "v".
    UseServer(server.Url());
    Logged.Clear();
    Serve("/levels.json", R"({"levels": [{"variation": "Plain", "url": "http://192.0.2.1/levels"},
        {"variation": "Tls", "url": "https://levels.example/levels"},
        {"variation": "Here", "url": "SERVER/levels"}]})");
    OpenLevelList();
    EXPECT_THAT(Entries(), ElementsAre("Here\nv [Remote]", "Tls\nv [Remote]", Local01, Local02));
    EXPECT_THAT(Logged.Errors(),
                ElementsAre("Refused the server's level \"Plain\" at \"http://192.0.2.1/levels\": "
                            "http://192.0.2.1/levels: files that the game runs are taken from a "
                            "server only over https, or over plain http from this machine's "
                            "loopback addresses."));
}

TEST_F(Selectors, TheCatalogueListPassesTheGateOfTheCataloguesThatItNames) {
    // This list is valid and on offer, so the missing "Spring" below is due to the refused
    // address, not to a bad list.
    Serve("/catalogs.json", R"({"catalogs": [
        {"version": "1.0.0", "platform": "Linux", "variation": "Spring", "url": "SERVER/c.json"}]})");
    // The network library sends this password as if "//" stood after the scheme.
    const std::string host = server.Url().substr(std::strlen("http://"));
    UseServer("http:/tester:hunter2@" + host);
    Open("GameLoader");
    EXPECT_THAT(TextOf("Status"),
                StartsWith(fmt::format("Failed to load remote catalog list and only local catalog "
                                       "is available: http:/***@{}/catalogs.json: an address with "
                                       "a user name or password is taken only when",
                                       host)));
    EXPECT_THAT(Entries(), ElementsAre("Version: 1.0.0, Linux, Local"));
    EXPECT_THAT(Logged.Errors(), ElementsAre(StartsWith("http:/***@" + host)));
}

TEST_F(Selectors, AListIsBoundedInEntriesAndBytesAndKeepsItsPasswordToItself) {
    const auto levels = [](size_t count) {
        std::string list = R"({"levels": [)";
        for (size_t i = 0; i < count; ++i) {
            list += fmt::format(R"({}{{"variation": "L{}", "isLocal": true}})", i ? "," : "", i);
        }
        return list + "]}";
    };
    // Of n + 500 levels L0 to L(n - 1) are kept. The two shipped levels are added afterwards and
    // do not count against the bound.
    Serve("/levels.json", levels(LevelSelector::LargestListEntries + 500));
    OpenLevelList();
    EXPECT_EQ(Entries().size(), LevelSelector::LargestListEntries + 2);
    EXPECT_THAT(Entries(),
                Contains(fmt::format("L{}\nv [Local]", LevelSelector::LargestListEntries - 1)));
    EXPECT_THAT(Logged.Warnings(),
                ElementsAre(fmt::format("{}/levels.json lists {} levels; only the first {} are "
                                        "offered.",
                                        server.Url(), LevelSelector::LargestListEntries + 500,
                                        LevelSelector::LargestListEntries)));

    // Longer than the bound by its padding, and refused whole, without the server's password.
    const std::string host = server.Url().substr(std::strlen("http://"));
    UseServer("http://tester:hunter2@" + host);
    // Trailing blanks are valid JSON, so without the bound on bytes this list of one level would
    // load.
    Serve("/levels.json", levels(1) + std::string(LevelSelector::LargestListBytes, ' '));
    Logged.Clear();
    OpenLevelList();
    EXPECT_THAT(TextOf("Status"), HasSubstr(fmt::format("The reply from http://***@{}/levels.json "
                                                        "is larger than 1 MiB.",
                                                        host)));
    EXPECT_THAT(Entries(), ElementsAre(Local01, Local02));
    for (const std::string& line : Logged.Errors()) {
        EXPECT_THAT(line, testing::Not(HasSubstr("hunter2")));
    }
    // The loop above would pass on an empty log, so the count makes sure that there was a line to
    // examine.
    EXPECT_THAT(Logged.Errors(), testing::SizeIs(1));
}

TEST_F(Selectors, AReleaseBuildAsksNoServer) {
    // The list is valid, so its absence below is due to the Development flag alone.
    Serve("/levels.json", R"({"levels": [{"variation": "A", "url": "SERVER"}]})");
    Platform::Settings::Current().Development = false;
    OpenLevelList();
    EXPECT_THAT(Entries(), ElementsAre(Local01, Local02));
}

TEST_F(Selectors, TheDiskScanFindsWholeLevelFoldersAtAnyDepth) {
    // "Part" lacks Unit.json and is no level, but the scan must still look below it. "Whole" is
    // complete and contains the complete "Inner", so finding a level must not end the descent
    // either.
    for (const std::string_view file : LevelSelector::LevelFiles) {
        for (const char* folder : {"Part/Whole", "Part/Whole/Inner", "Part"}) {
            if (file != "Unit.json" || std::string_view(folder) != "Part") {
                WriteAsset(fmt::format("Assets/Bundles/Levels/{}/{}", folder, file), "{}");
            }
        }
    }
    OpenLevelList("DiskLevelSelector");
    EXPECT_THAT(Entries(), testing::IsSupersetOf({Local01, Local02, "Part/Whole\nv1.0.0 [Local]",
                                                  "Part/Whole/Inner\nv1.0.0 [Local]"}));
    EXPECT_THAT(Entries(), testing::Not(Contains(StartsWith("Part\n"))));
    EXPECT_EQ(TextOf("Status"),
              fmt::format("Loaded {} levels. Select a level to load:", Entries().size()));
}

TEST_F(Selectors, AServersLevelIsPlayedWithTheChosenPlayersData) {
    // No level is shipped under the name "Draft"; Answer hands out the first level's files for it.
    // The way points checked below therefore came through the server.
    Serve("/levels.json", R"({"levels": [{"variation": "Draft", "url": "SERVER/levels"}]})");
    const PlayerSettingsController& settings = OpenWithSettings();
    const int plainHealth = HealthOf(settings, "Hero");
    ClickText("Beginner");
    ClickText("Veteran");
    EXPECT_GT(HealthOf(settings, "Hero"), plainHealth);
    EXPECT_THAT(Logged.Errors(), IsEmpty());
    const int upgradedHealth = HealthOf(settings, "Hero");

    ClickText("Draft");
    using Engine::QELMPlayer;
    ASSERT_TRUE(
        RunUntil([] { return QELMPlayer::Instance() && QELMPlayer::Instance()->LoadComplete; }));
    const auto& data =
        QELMPlayer::Instance()->World()->GetExistingSystem<Engine::SharedDataSystem>().SharedData();
    // Compares the running world with the health read before the level was clicked, which shows
    // that the upgraded data reached the simulation.
    EXPECT_EQ(data.UnitTypeData.GetUnitInfo("Hero")->Proto.components().health().max_health(),
              upgradedHealth);
    EXPECT_THAT(data.WaypointsData.GetWaypointsList(), testing::Not(IsEmpty()));

    RunSeconds(0.5f);
    SceneObject::FindComponent<Scenes::LevelPlayer::GameController>()->Quit({});
    EXPECT_TRUE(RunUntil([] { return Platform::Scenes::ActiveName() == "LevelSelector"; }));
}

TEST_F(Selectors, PlayerSettingsAreRememberedAndChangeTheData) {
    UseServer("");
    // The preferences must be set before the scene opens, as it takes its first choices from them.
    // "Gone" names no preset, so the loadout falls back to "AllCards" without an error.
    Preferences::SetString("PlayerProgression", "Veteran");
    Preferences::SetString("PlayerLoadout", "Gone");
    PlayerSettingsController& settings = OpenWithSettings();
    EXPECT_EQ(TextOf("Loadout/TitleText"), "AllCards");
    const int hero = HealthOf(settings, "Hero");
    const int bat = HealthOf(settings, "Bat");

    ClickText("AllCards");
    ClickText("ArchersOnly");
    const int plainHero = HealthOf(settings, "Hero");
    EXPECT_LT(plainHero, hero);
    EXPECT_EQ(Preferences::GetString("PlayerLoadout"), "ArchersOnly");

    // "2.5" is not a whole number and is ignored, so the 3 entered before it stays. The creep
    // level raises the Bat's health but leaves the Hero's as it was.
    settings.CreepLevel->OnEndEdit("3");
    settings.CreepLevel->OnEndEdit("2.5");
    EXPECT_EQ(Preferences::GetInt("CreepLevel"), 3);
    EXPECT_GT(HealthOf(settings, "Bat"), bat);
    EXPECT_EQ(HealthOf(settings, "Hero"), plainHero);

    const Lua::Ref seenByScripts = VelmorManager::RequiredLuaEnv().Run(
        "return Host.SceneObject.FindComponent('PlayerSettingsController').UpgradedGameData");
    // Scripts must get the same bytes as C++ code. With the comparison inside EXPECT_TRUE, a
    // mismatch does not print the whole binary text.
    EXPECT_TRUE(seenByScripts.As<std::string>() == settings.UpgradedGameData());
    EXPECT_THAT(Logged.Errors(), IsEmpty());
}

TEST_F(Selectors, ABundleWithoutScalingSettingsHasNoRecordForThem) {
    // This upgrade hands back the bundle that it was given.
    WriteAsset("Assets/Bundles/Lua/Card/UpgradeGameData.lua.txt",
               "return function(data, settings, definitions) return settings end");
    UseServer("");
    // The second round breaks the file and opens the scene again. The scaling settings must then
    // be absent from the bundle, not present as an empty record, while the other two records stay.
    for (const bool readable : {true, false}) {
        if (!readable) {
            WriteAsset("Assets/Bundles/Data/Card/ScalingSettings.json", "{");
        }
        const auto bundle = Records::ParseBinary<qelm::tarnwick::proto::PlayerSettingsBundle>(
            OpenWithSettings().UpgradedGameData().value());
        EXPECT_EQ(bundle.has_scaling_settings(), readable);
        EXPECT_TRUE(bundle.has_player_progression() && bundle.has_player_loadout()) << readable;
    }
    EXPECT_THAT(Logged.Errors(), ElementsAre(HasSubstr("ScalingSettings.json")));
}

TEST_F(Selectors, PresetsOfLaterFoldersWinAndNoneGivesTheEmptyRecord) {
    // "B" is listed after "A", so its Default wins, and the unknown field is tolerated.
    // Broken.json is reported and left out, while the text file and the file in a subfolder are
    // passed over without an error.
    WriteAsset("Assets/A/Loadouts/Default.json", R"({"name": "first"})");
    WriteAsset("Assets/B/Loadouts/Default.json", R"({"name": "second", "unknown": 1})");
    WriteAsset("Assets/B/Loadouts/Broken.json", "{");
    WriteAsset("Assets/B/Loadouts/Notes.txt", "{}");
    WriteAsset("Assets/B/Loadouts/Old/Deep.json", "{}");
    Card::Presets<PlayerSettingsController::PlayerLoadout> presets;
    presets.Load({"A", "B"}, "Loadouts");
    EXPECT_THAT(presets.Names(), ElementsAre("Default"));
    EXPECT_EQ(presets.Chosen().name(), "second");
    EXPECT_THAT(Logged.Errors(), ElementsAre(HasSubstr("Broken.json")));

    // Nothing was written under "C", so this load also has to drop the record chosen from "B".
    presets.Load({"C"}, "Loadouts");
    EXPECT_EQ(presets.Chosen().name(), "");
}

TEST(RoundTrip, TellsAnotherByteFormFromOtherContent) {
    qelm::tarnwick::proto::CardLevelCap record;
    record.set_star(1);
    record.set_max_level(2);
    // The first column is a Lua expression for what the fake record writes back, where b holds the
    // bytes it was given. Each of the two fields takes two bytes, so b:sub(3) .. b:sub(1, 2) swaps
    // them: the same content in another byte form. b:sub(3) alone loses the first field, and a
    // single byte 255 is no complete record.
    const std::pair<const char*, const char*> cases[] = {
        {"b", ""},
        {"b:sub(3) .. b:sub(1, 2)",
         "RoundTrip failed (non-standard encoding) for caps, CardLevelCap, {"},
        {"b:sub(3)", "RoundTrip failed for caps"},
        {"'\\255'", "RoundTrip failed for caps"}};
    for (const auto& [written, expected] : cases) {
        Lua::State lua;
        // Filling package.loaded beforehand lets a require of this module name find the stub
        // without any file.
        lua.Run(fmt::format(R"(
            local b
            local cap = {{ParseFromString = function(_, bytes) b = bytes end,
                          SerializeToString = function() return {} end}}
            package.loaded["qelm.engine.fake"] = {{Cap = function() return cap end}})",
                            written));
        std::string failure;
        try {
            Card::CheckRoundTrip(lua, record, "fake", "Cap", "caps");
        } catch (const Platform::Error& error) {
            failure = error.what();
        }
        // A check of the prefix alone could not tell whether anything was thrown, so emptiness is
        // compared separately.
        EXPECT_EQ(failure.empty(), *expected == 0) << failure;
        EXPECT_THAT(failure, StartsWith(expected));
    }
}

TEST_F(Selectors, AChosenCatalogueOverridesTheBuildUnlessItIsUnsafe) {
    const auto entry = [](const char* name, const char* url, const char* version = "1.0.0") {
        return fmt::format(
            R"({{"version": "{}", "platform": "Linux", "variation": "{}", "url": "{}"}})", version,
            name, url);
    };
    Serve("/catalogs.json", fmt::format(R"({{"catalogs": [{}, {}, {}, {}, {}]}})",
                                        entry("Plain", "http://example.invalid/c.json"),
                                        entry("Old", "SERVER/good/c.json", "0.9"),
                                        entry("Escape", "SERVER/bad/c.json"),
                                        entry("Large", "{ServerAddress}/large/c.json"),
                                        entry("Good", "{ServerAddress}/good/c.json")));
    Serve("/bad/c.json", R"({"files": ["../escaped"]})");
    Serve("/large/c.json", R"({"files": ["Scenes/Launch.json"]})");
    // One byte more than 16 * 1024 * 1024 = 16777216.
    Serve("/large/Scenes/Launch.json", std::string((size_t{16} << 20) + 1, ' '));
    Serve("/good/c.json", R"({"files": ["Scenes/Launch.json"]})");
    Serve("/good/Scenes/Launch.json", R"({"Objects": [{"Name": "FromServer"}]})");
    Open("GameLoader");
    EXPECT_EQ(GameLoader::DefaultCatalogJsonName, "catalog_build.json");
    // Five catalogues are served, but "Old" has another version and is not offered, which leaves
    // 4. Unlike in the level list, the local entry does not appear beside the server's.
    EXPECT_EQ(Entries().size(), 4);

    // Each choice fails by a different rule: the address, a file name that leaves the folder, the
    // size of a file. The list has to stay usable after a failure, since the next click needs it.
    for (const auto& [name, reason] : {std::pair("Plain", "over https"),
                                       {"Escape", "no path below"},
                                       {"Large", "Launch.json is larger than 16 MiB"}}) {
        ClickText(std::string("Version: 1.0.0, Linux, ") + name);
        RunFrames(8);
        EXPECT_THAT(TextOf("Status"), StartsWith("Unable to load catalog from "));
        EXPECT_THAT(Logged.Errors(), Contains(HasSubstr(reason)));
    }
    ClickText("Version: 1.0.0, Linux, Good");
    EXPECT_TRUE(RunUntil([] { return SceneObject::Find("FromServer") != nullptr; }, 30));
    EXPECT_EQ(GameLoader::RemoteCatalogBase, server.Url() + "/good");
}

TEST_F(Selectors, ASettingsFileWithoutTheDefaultCatalogueStillListsTheServers) {
    // The name is static, so a value from an earlier scene in this process could hide the failure.
    // The settings written next yield no default name, which is logged but must not stop the
    // server's list.
    GameLoader::DefaultCatalogJsonName.clear();
    WriteAsset("Assets/Catalog/settings.json",
               R"({"catalogLocations": ["Assets/Catalog/x.json"]})");
    Serve("/catalogs.json", R"({"catalogs": [
        {"version": "1.0.0", "platform": "Linux", "variation": "Spring", "url": "SERVER/c.json"}]})");
    Open("GameLoader");
    EXPECT_THAT(Logged.Errors(), ElementsAre("Failed to determine default catalog file name."));
    EXPECT_EQ(TextOf("Status"), "Select a asset bundle to load:");
    EXPECT_THAT(Entries(), ElementsAre("Version: 1.0.0, Linux, Spring"));
}

TEST(Url, OnlyHttpsAndThisMachineAreTamperProof) {
    // Scheme and host are compared without regard to case, and the IPv6 loopback address counts as
    // this machine.
    for (const char* url :
         {"https://a.example/x", "http://127.0.0.1:80/x", "HTTP://LocalHost", "http://[::1]/"}) {
        EXPECT_TRUE(Platform::Net::IsTamperProofUrl(url)) << url;
    }
    // In the second case the loopback number is only a user name before the actual host, and in
    // the third it merely begins a longer host name. A loopback host does not help when the scheme
    // is ftp or missing.
    for (const char* url : {"http://a.example", "http://127.0.0.1@a.example/",
                            "http://127.0.0.1.a.example", "ftp://localhost/", "localhost/x", ""}) {
        EXPECT_FALSE(Platform::Net::IsTamperProofUrl(url)) << url;
    }
}

}  // namespace
}  // namespace QELM::TarnWick
