/*
 * Loads small levels through SharedDataLoader and checks which source wins for a file, in what
 * order modules are merged, and what is logged when something is missing or wrong. The fixture
 * writes module folders below the levels folder, and LoadMusic runs the load to its end and
 * returns the merged music names. Since a test gives its files different music names, that one
 * list shows both the chosen sources and their order. Tests with a level server start a loopback
 * one and decide per path what it answers. The log captured by the fixture shows how a load
 * explained its fallbacks.
 */
#include <gmock/gmock.h>

#include <atomic>

#include "engine/bridge/loading/SharedDataLoader.h"
#include "platform/core/Text.h"
#include "schema/records/BinaryForm.h"
#include "schema/records/JsonForm.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/SceneTest.h"

namespace QELM::Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class SharedDataLoaderTest : public Tests::SceneTest {
protected:
    SharedDataLoaderTest() { Platform::Settings::Current().FrameTime = FrameSeconds; }

    void Write(const std::string& path, std::string_view bytes) const {
        WriteAsset("Assets/Bundles/Levels/" + path, bytes);
    }

    /// A whole module whose script returns its name.
    void WriteModule(const std::string& name, const std::string& dependencies = "") const {
        // An empty object parses and contributes nothing, so a module written here adds no music
        // and causes no missing-file errors until a test overwrites one of its files.
        for (const char* file : SharedDataLoader::DataModuleFiles) {
            Write(name + "/" + file, "{}");
        }
        // The dependencies are pasted in as raw JSON, so callers pass quoted names with commas,
        // such as "A", "B" with the quotes included.
        Write(name + "/Settings.json", R"({"settings": {"dependencies": [)" + dependencies + "]}}");
        // The script starts with a UTF-8 byte order mark. The merged script expected in the first
        // test has none, so the loader has to drop it before wrapping the text in a function.
        Write(name + "/Trigger.lua.txt", "\xEF\xBB\xBFreturn '" + name + "'");
        Write(name + "/SpawnWaves.json", "{}");
        Write(name + "/Waypoints.json", "{}");
        Write(name + "/GameEntityList.json", "{}");
    }

    // Music names are a repeated field, so merging two files appends the second's names to the
    // first's instead of replacing them.
    static std::string Music(const std::string& name) {
        return R"({"musicSettings": {"musicNames": [")" + name + R"("]}})";
    }

    // Goes through the same record type as the JSON files, so a binary fixture can be written as
    // readable JSON.
    static std::string Binary(const std::string& json) {
        return Records::ToBinary(Records::ParseJson<Proto::DataFile>(json));
    }

    /// The music list shows which files were merged, and in what order.
    static std::vector<std::string> LoadMusic(SharedDataLoader& loader) {
        // The shared data is read only after Step has returned false. An error thrown by the load
        // leaves through this loop, which the test of damaged levels relies on.
        for (Platform::Task task = loader.Load(); task.Step();) {
            RunFrames();
        }
        const auto settings = loader.SharedData->MusicSettings.value_or(Proto::MusicSettings());
        return {settings.music_names().begin(), settings.music_names().end()};
    }
};

// The dependencies form a diamond and a cycle: L needs A and B, both need D, and D needs L again.
// Going depth first from L, D comes first because L is already being visited, then A, then B,
// which finds D done, and L last. The expected order is therefore D, A, B, L.
TEST_F(SharedDataLoaderTest, MergesEachModuleOnceWithItsDependenciesFirst) {
    for (const auto& [name, dependencies] :
         {std::pair{"L", R"("A", "B")"}, {"A", R"("D")"}, {"B", R"("D")"}, {"D", R"("L")"}}) {
        WriteModule(name, dependencies);
        Write(std::string(name) + "/Unit.json", Music(name));
    }
    for (const bool fromDisk : {true, false}) {
        SharedDataLoader loader("L", fromDisk, false, "");
        // The hook receives the merged data by value and what it returns is used, so its name
        // lands behind those of the modules. No module here sets the camera, so the camera
        // settings it sees can only be defaults.
        loader.OnDataFileLoaded = [](Proto::DataFile data) {
            EXPECT_TRUE(data.has_camera_settings()) << "the defaults come before the hook";
            data.mutable_music_settings()->add_music_names("hook");
            return data;
        };
        EXPECT_THAT(LoadMusic(loader), ElementsAre("D", "A", "B", "L", "hook"));
        // Wrapper numbers follow the merge order, so D, the deepest dependency, gets number 0 and
        // its script runs before those of the modules that need it.
        EXPECT_TRUE(loader.SharedData->ScriptData.starts_with(
            "GameModules = {}\nfunction DummyWrapper_0()\nreturn 'D'\nend\n"
            "GameModules[\"D\"] = DummyWrapper_0()\n"));
    }
    EXPECT_THAT(Logged.Errors(), IsEmpty());
}

TEST_F(SharedDataLoaderTest, BinaryDataHidesJsonAndModifiedDataHidesBoth) {
    WriteModule("L");
    Write("L/Unit.json", Music("json"));
    Write("L/data.bytes", Binary(Music("bytes")));
    SharedDataLoader plain("L", true, false, "");
    EXPECT_THAT(LoadMusic(plain), ElementsAre("bytes"));

    // The last argument maps a module name to binary data that replaces the module's data files.
    // The script is not part of it and still comes from the module's folder, as the last check
    // shows.
    SharedDataLoader modified("L", true, false, "", {{"L", Binary(Music("modified"))}});
    EXPECT_THAT(LoadMusic(modified), ElementsAre("modified"));
    EXPECT_THAT(modified.SharedData->ScriptData, HasSubstr("return 'L'"));
}

// Sources are chosen file by file, not for the module as a whole. The name holds a space and a
// question mark, which must be escaped in the request: unescaped, the question mark would start a
// query and the path would not match.
TEST_F(SharedDataLoaderTest, TheServerComesFirstAndABadFileFallsThrough) {
    Platform::Settings::Current().Development = true;
    WriteModule("My Level?");
    Write("My Level?/Unit.json", Music("hidden"));
    Write("My Level?/Actor.json", Music("disk"));
    Write("My Level?/SpawnWaves.json", Music("waves"));
    const Tests::LoopbackServer server([](const httplib::Request& in, httplib::Response& out) {
        // Unit.json is good on the server, so its disk copy "hidden" must not appear. Actor.json
        // and SpawnWaves.json are cut off after one brace and fall back to the disk, as do the
        // files answered with 404.
        out.body = in.path == "/My Level?/Unit.json"         ? Music("server")
                   : in.path == "/My Level?/Actor.json"      ? "{"
                   : in.path == "/My Level?/SpawnWaves.json" ? "{"
                                                             : "";
        out.status = out.body.empty() ? 404 : 200;
    });
    SharedDataLoader loader("My Level?", true, true, server.Url());
    EXPECT_THAT(LoadMusic(loader), ElementsAre("server", "disk", "waves"));
    EXPECT_TRUE(Logged.Contains("Input file Actor.json is not a valid json file: "));
    EXPECT_TRUE(Logged.Contains("Cannot fetch level data Mover.json from http server."));
    // A file that is broken on the server but readable on disk does not count as unreadable.
    EXPECT_THAT(loader.UnreadableFiles(), IsEmpty());
}

TEST_F(SharedDataLoaderTest, AServerWithoutBinaryDataLogsNoErrorOnlyTheSlowerPath) {
    Platform::Settings::Current().Development = true;
    WriteModule("L");
    const Tests::LoopbackServer server([](const httplib::Request& in, httplib::Response& out) {
        // Only the binary file is absent. A module may lack it, so this has to end in warnings and
        // the JSON path, not in an error.
        out.status = in.path.ends_with("/data.bytes") ? 404 : 200;
        out.body = out.status == 200 ? "{}" : "";
    });
    SharedDataLoader loader("L", true, true, server.Url());
    LoadMusic(loader);
    EXPECT_THAT(Logged.Errors(), testing::IsEmpty());
    EXPECT_THAT(Logged.Warnings(),
                testing::IsSupersetOf({"Cannot fetch level data data.bytes from http server.",
                                       "Module L doesn't have binary file data.bytes. Falling back "
                                       "to slower json loading."}));
}

TEST_F(SharedDataLoaderTest, AnUntrustedLevelServerIsNeverAsked) {
    WriteModule("L");
    Write("L/Unit.json", Music("disk"));
    // Atomic because the handler counts on a server thread while the test reads on its own.
    std::atomic<int> asked = 0;
    const Tests::LoopbackServer server([&](const httplib::Request&, httplib::Response& out) {
        ++asked;
        out.body = Music("server");
    });
    // The second reaches this machine, but by an address that is not a loopback one.
    const struct {
        bool development;
        std::string address;
        const char* reason;
    } cases[] = {
        {false, server.Url(), "only in a development run (--dev)"},
        {true, Platform::Text::Replace(server.Url(), "127.0.0.1", "0.0.0.0"), "over https"}};
    // The first case has a loopback address but no development run, and the second has the
    // development run but a plain http address that is not loopback. Each condition is thus
    // refused by itself, with its own reason.
    for (const auto& c : cases) {
        Platform::Settings::Current().Development = c.development;
        // Without clearing, the first case's error would still be in the log and the exact match
        // below would fail for the second.
        Logged.Clear();
        SharedDataLoader loader("L", true, true, c.address);
        EXPECT_THAT(LoadMusic(loader), ElementsAre("disk"));
        EXPECT_THAT(Logged.Errors(),
                    ElementsAre(testing::AllOf(HasSubstr("The level server is not used. "),
                                               HasSubstr(c.reason))));
    }
    // Counted over both cases: the refusal has to come before any request, not after an answer has
    // been thrown away.
    EXPECT_EQ(asked, 0);
}

TEST_F(SharedDataLoaderTest, BrokenFilesAreLoggedAndTheLoadGoesOn) {
    // This folder is not written by WriteModule, so the trigger script and the entity list are
    // missing. Unit.json is valid JSON, but a number cannot fill the units map, so it fails one
    // stage later than Waypoints.json, which does not parse at all.
    Write("L/Unit.json", R"({"units": 3})");
    Write("L/Settings.json", R"({"settings": {"dependencies": ["../L"]}})");
    Write("L/Mover.json", Music("kept"));
    Write("L/Waypoints.json", "[");
    SharedDataLoader loader("L", true, false, "");
    EXPECT_THAT(LoadMusic(loader), ElementsAre("kept"));
    // Without lanes or initial units there is simply less to use.
    EXPECT_FALSE(loader.SharedData->GameEntityJsonData.has_value());
    EXPECT_NO_THROW(loader.SharedData->CollectUsedResources());
    for (const char* line : {"Input file Unit.json is not a valid proto json file: ",
                             "Failed to load file Trigger.lua.txt from data module L",
                             "\"../L\" is not a path below the levels folder",
                             "Failed to parse json file Waypoints.json: ",
                             "Failed to load file GameEntityList.json from level L"}) {
        EXPECT_TRUE(Logged.Contains(line)) << line;
    }
    // Only the data file that exists but cannot be converted is listed. Absent files and the
    // broken Waypoints.json are logged but do not appear here.
    EXPECT_THAT(loader.UnreadableFiles(),
                ElementsAre(HasSubstr("Unit.json of module L cannot be read: ")));
    // A refused dependency is not read as a module afterwards.
    EXPECT_EQ(std::ranges::count_if(
                  Logged.Lines(),
                  [](const auto& line) { return line.Text.find("../L") != std::string::npos; }),
              1);
    EXPECT_THAT(loader.SharedData->ScriptData, testing::Not(HasSubstr("../L")));
}

TEST_F(SharedDataLoaderTest, SlipsThatWouldPassInSilenceAreWarnedOfByFileAndPlace) {
    // In the second case sub-wave b waits for c, which is nowhere, and for a, which is only in the
    // first lane. Both names fail and get a warning of their own. The lane label counts from one,
    // so the second lane is L02.
    const struct {
        std::map<std::string, std::string> files;
        std::string warning;
    } cases[] = {
        {{{"SpawnWaves.json", R"({"spawnWave": {"Wave01": {}}, "weatherSettings": {}})"}},
         "Input file SpawnWaves.json of level L holds no waves: its keys \"spawnWave\", "
         "\"weatherSettings\" name no \"spawnWaves\", so the battle has none"},
        {{{"SpawnWaves.json", R"({"spawnWaves": {"W": {"spawnLanes": [
              {"subWaves": [{"name": "a"}]},
              {"subWaves": [{"name": "b", "yieldGroup": ["c", "a"]}]}]}}})"}},
         "Input file SpawnWaves.json: the yieldGroup <c> of sub wave <b> (L02.G01) in wave <W> "
         "names no sub-wave that it can wait for"},
        {{{"Unit.json", R"({"units": {"Grunt": {}, "Grunt": {}}})"}},
         "Input file L/Unit.json, line 1: the key \"Grunt\" is written twice in units; the last "
         "one counts"},
        {{{"Unit.json", "{\"units\": {\"Creep\": {},\n  \"Fast\": {\"baseUnit\": \"creeep\"}}}"}},
         "Input file L/Unit.json, line 2: the unit <Fast> names the baseUnit <creeep>, which is no "
         "unit of the level's modules, so it has no parent (did you mean <Creep>?)."},
        // A record of another kind with the same name is no place of this one's parent.
        {{{"Unit.json",
           "{\"units\": {\"Bow\": {\"baseUnit\": \"Bows\"}},\n"
           "  \"weapons\": {\"Bow\": {\"parent\": \"Bows\"}}}"}},
         "Input file L/Unit.json, line 2: the weapon <Bow> names the parent <Bows>"},
        {{{"Unit.json", R"({"units": {"Tower": {}}})"},
          {"Effect.json", R"({"effects": {"Become": {"morph": {"targetUnit": "Tower"}}}})"},
          {"Ability.json", R"({"abilities": {"Build": {"abilityType": "INSTANT",
              "castType": "MANUAL", "effect": "Become", "useUnitCostDifference": true}}})"}},
         "Ability <Build> builds <Tower> for the difference of their goldCost, but the unit "
         "<Tower> of Unit.json has no components.unitValue.goldCost, so it is built for free."},
    };
    for (const auto& c : cases) {
        // Writing the whole module again puts the files back to empty objects, so a case is not
        // mixed with the contents left by the one before.
        WriteModule("L");
        for (const auto& [file, text] : c.files) {
            Write("L/" + file, text);
        }
        SharedDataLoader loader("L", true, false, "");
        LoadMusic(loader);
        // The log is not cleared between cases, so the count also covers the earlier loads.
        EXPECT_THAT(Logged.Warnings(), testing::Contains(HasSubstr(c.warning)).Times(1));
        // The closing account lists a line by its kind, whatever its words.
        EXPECT_TRUE(std::ranges::any_of(Logged.Lines(), [&](const Platform::LogLine& line) {
            return line.Kind == Platform::LogKind::Slip &&
                   line.Text.find(c.warning) != std::string::npos;
        })) << c.warning;
    }
    // A name counts within its own lane, so the first lane's "a" is no sub-wave for the second.
    EXPECT_THAT(Logged.Warnings(), testing::Contains(HasSubstr("yieldGroup <a>")));
    // A file that holds nothing at all says so itself.
    EXPECT_THAT(Logged.Warnings(), testing::Contains(HasSubstr("holds no waves")).Times(1));
}

TEST_F(SharedDataLoaderTest, ADependencyWithoutAnyFileIsNamedOnceByWhatListsIt) {
    // A is visited before L's other dependencies, and its binary data hides its own Settings.json.
    // Gone is therefore first met through A's data.bytes and reported there, and L's mention of it
    // adds no second entry. ScriptOnly has a single file, which is enough to count as a module.
    WriteModule("L", R"("A", "Gone", "ScriptOnly", "Lost")");
    WriteModule("A");
    Write("A/data.bytes", Binary(R"({"settings": {"dependencies": ["Gone"]}})"));
    Write("ScriptOnly/Trigger.lua.txt", "return 1");
    SharedDataLoader loader("L", true, false, "");
    LoadMusic(loader);
    EXPECT_THAT(loader.MissingModules(),
                ElementsAre("data.bytes of module A depends on \"Gone\", which is no module: none "
                            "of its files is there.",
                            HasSubstr("Settings.json of module L depends on \"Lost\"")));
    EXPECT_TRUE(Logged.Contains("Failed to load file Unit.json from data module Gone"));
}

TEST_F(SharedDataLoaderTest, NoLevelOrDamagedBinaryDataEndsTheLoad) {
    // Two bytes that do not form a complete record. Unlike a bad JSON file, which is skipped,
    // damaged binary data ends the load with an error that names the level.
    Write("Damaged/data.bytes", "\x0A\x7F");
    for (const char* level : {"Nowhere", "/etc", "Damaged"}) {
        SharedDataLoader loader(level, true, false, "");
        EXPECT_THAT([&] { LoadMusic(loader); },
                    testing::ThrowsMessage<Platform::Error>(HasSubstr(level)));
    }
    // A name that leads out of the levels folder is refused in one line, and no file is looked for.
    EXPECT_THAT(Logged.Errors(), testing::Contains(HasSubstr("/etc")).Times(1));
}

TEST_F(SharedDataLoaderTest, AModuleNameCannotBreakOutOfItsLuaString) {
    // Lua reads up to three decimal digits after a backslash, so the codes are padded to three.
    // The newline followed by 1 becomes \0101; written as \101 it would be read as the letter e.
    EXPECT_THAT(SharedDataLoader::WrapScript("a\"]\\\n1", "", 0),
                HasSubstr(R"(GameModules["a\034]\092\0101"] = )"));
}

}  // namespace
}  // namespace QELM::Engine
