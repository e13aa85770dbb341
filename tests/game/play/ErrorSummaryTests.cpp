#include "engine/bridge/loading/SharedDataLoader.h"
#include "engine/scripting/JoinedScript.h"
#include "platform/assets/Assets.h"
#include "platform/core/Text.h"
#include "tests/game/play/GameTest.h"

namespace Tests {
namespace {

using QELM::Engine::JoinedScript;
using QELM::Engine::SharedDataLoader;
using testing::HasSubstr;

TEST(JoinedScript, LeadsEveryLineBackToItsModule) {
    const std::string joined = "GameModules = {}\n" + SharedDataLoader::WrapScript("A", "a1\n", 0) +
                               SharedDataLoader::WrapScript("B\"/C", "b1\nb2\nb3", 1);
    const JoinedScript script(joined);
    EXPECT_EQ(script.Modules(), (std::vector<std::string>{"A", "B\"/C"}));

    // The text is: the header line, then for each module its wrapper's first line, its own lines,
    // and the two closing lines.
    const struct {
        int line;
        const char* module;
        int own;
    } cases[] = {{1, nullptr, 0},  {2, nullptr, 0},  {3, "A", 1},     {4, "A", 2},
                 {5, "A", 3},      {6, "A", 3},      {7, nullptr, 0}, {8, "B\"/C", 1},
                 {10, "B\"/C", 3}, {11, "B\"/C", 4}, {13, nullptr, 0}};
    for (const auto& c : cases) {
        const auto place = script.Locate(c.line);
        ASSERT_EQ(place.has_value(), c.module != nullptr) << c.line;
        if (place) {
            EXPECT_EQ(place->Module, c.module) << c.line;
            EXPECT_EQ(place->Line, c.own) << c.line;
        }
    }
    const auto place = script.LocateIn("Trigger.txt:9: attempt to call a nil value");
    ASSERT_TRUE(place);
    EXPECT_EQ(place->Line, 2);
    EXPECT_FALSE(script.LocateIn("Other.txt:9: no"));
}

/// The line of `text` on which `part` first stands.
int LineOf(const std::string& text, std::string_view part) {
    const size_t at = text.find(part);
    EXPECT_NE(at, std::string::npos) << part;
    return static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n')) +
           1;
}

std::string Source(const std::string& path) {
    return Platform::Assets::ReadBytes("Assets/Bundles/Levels/" + path);
}

std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

struct Mistake {
    const char* name;
    /// A file below the levels folder, and what it holds instead.
    std::string file;
    std::string text;
    /// Parts of what the run prints at its end.
    std::vector<std::string> printed;
    /// A file that cannot be read ends the load.
    int status = 0;
    /// Another file below the levels folder and what it holds, when the mistake needs one.
    std::string otherFile;
    std::string otherText;
};

std::vector<Mistake> Mistakes() {
    const std::string level = std::string(Level01) + "/";
    const std::string settings = Source(level + "Settings.json");
    const std::string waves = Source(level + "SpawnWaves.json");
    const std::string units = Source("GameData/Unit.json");
    const std::string script = Source(level + "Trigger.lua.txt");
    const std::string dependent = Replaced(settings, "[\"GameData\"]", "[\"GameData\", \"Gone\"]");
    return {
        {"BadEnum",
         level + "Settings.json",
         Replaced(settings, "\"NOON\"", "\"NOONE\""),
         {"first file that failed to read, which the errors after it may follow from:\n"
          "  warning: Input file Settings.json is not a valid proto json file",
          fmt::format("weather_settings.time) [written weatherSettings.time] [\"NOONE\" is at "
                      "{}Settings.json:{}]",
                      level, LineOf(settings, "\"NOON\"")),
          "Failed to load file Settings.json from data module " +
              level.substr(0, level.size() - 1)},
         1},
        {"UnknownUnit",
         level + "SpawnWaves.json",
         Replaced(waves, "\"Grunt\"", "\"Grunto\""),
         {fmt::format("Unit name <Grunto>", level),
          fmt::format("[\"Grunto\" is at {}SpawnWaves.json:{}]", level,
                      LineOf(waves, "\"Grunt\""))}},
        {"UnknownWeapon",
         "GameData/Unit.json",
         Replaced(units, "\"HeroSword\"", "\"HeroSwrd\""),
         {fmt::format("[\"HeroSwrd\" is at GameData/Unit.json:{}]",
                      LineOf(units, "\"HeroSword\""))}},
        // The line is about the record, and the level's own replaces what GameData defines and
        // uses.
        {"RecordReplaced",
         level + "Ability.json",
         R"({"abilities": {"Morph Archer R1": {"title": "Archers"}}})",
         {fmt::format("Unknown Ability Type <Morph Archer R1> [\"Morph Archer R1\" is at "
                      "{}Ability.json:1]",
                      level)}},
        // A unit of the same name is another record, and the line is not about it.
        {"NameOfAnotherKind",
         level + "Ability.json",
         R"({"abilities": {"Morph Archer R1": {"title": "Archers"}}})",
         {fmt::format("Unknown Ability Type <Morph Archer R1> [\"Morph Archer R1\" is at "
                      "{}Ability.json:1]",
                      level)},
         0,
         level + "Unit.json",
         R"({"units": {"Morph Archer R1": {}}})"},
        {"MissingFile",
         level + "Settings.json",
         dependent,
         {"  error: Failed to load file Unit.json from data module Gone",
          fmt::format("[\"Gone\" is at {}Settings.json:{}]", level, LineOf(dependent, "Gone"))},
         1},
        {"JsonSyntax",
         level + "SpawnWaves.json",
         Replaced(waves, "\"totalGold\": 90,", "\"totalGold\": 90,,"),
         {"  error: Input file SpawnWaves.json is not a valid json file",
          fmt::format("(at line {}", LineOf(waves, "\"totalGold\": 90,"))},
         1},
        {"LuaSyntax",
         level + "Trigger.lua.txt",
         "local a = 1\nlocal b = 2\n\nlocal d = 4\nlocal e = = 5\n" + script,
         {"Script execution error: Trigger.txt:",
          fmt::format("near '=' [{}Trigger.lua.txt:5]", level)}},
        {"LuaUnclosed",
         level + "Trigger.lua.txt",
         "local a = 1\nlocal t = {\n  1,\n  2\nlocal e = 5\n" + script,
         {fmt::format("near 'local' [{0}Trigger.lua.txt:5; its line ", level),
          fmt::format(" is {}Trigger.lua.txt:2]", level)}},
        {"LuaRunTime",
         level + "Trigger.lua.txt",
         "local a = 1\nlocal b = 2\nNoSuch.Call()\n" + script,
         {fmt::format("(global 'NoSuch') [{}Trigger.lua.txt:3]", level)}},
    };
}

TEST_F(GameTest, EveryMistakeEndsAHeadlessRunWithWhereToLook) {
    for (const Mistake& mistake : Mistakes()) {
        SCOPED_TRACE(mistake.name);
        const std::string overlay = fmt::format("{}/", mistake.name);
        Folder.Write(overlay + "Bundles/Levels/" + mistake.file, mistake.text);
        if (!mistake.otherFile.empty()) {
            Folder.Write(overlay + "Bundles/Levels/" + mistake.otherFile, mistake.otherText);
        }
        const Result result = Play(fmt::format(
            "--level {} --display none --frame-time 0.0625 --autoplay --frames 100 --assets {}",
            Level01, overlay));
        EXPECT_EQ(result.Status, mistake.status);
        ASSERT_TRUE(result.Report.is_object());
        EXPECT_THAT(result.ErrorOutput, HasSubstr(fmt::format("tarnwick: {} error",
                                                              result.Report["errors"].get<int>())));
        EXPECT_THAT(result.ErrorOutput, HasSubstr("(--dev prints every line)"));
        for (const std::string& part : mistake.printed) {
            EXPECT_THAT(result.ErrorOutput, HasSubstr(part));
        }
    }
}

TEST_F(GameTest, ALevelThatIsNotThereLeadsTheAccountWithWhereTheCampaignNamesIt) {
    const std::string campaign = R"({"worlds": [
  {"path": "Campaign/World02", "displayName": "ui/home/campaign", "levels": [
    {"path": "Level01", "displayName": "Campaign/World02/Level01"}]},
  {"path": "Campaign/World03", "levels": [
    {"path": "Level01"},
    {"path": "Level99"}]}]})";
    Folder.Write("pack/Bundles/Data/Campaign.json", campaign);
    const Result result =
        Play("--level Campaign/World03/Level99 --display none --frame-time 0.0625 --assets pack");
    EXPECT_EQ(result.Status, 1);
    const std::vector<std::string> lines = Platform::Text::Split(result.ErrorOutput, '\n');
    ASSERT_GE(lines.size(), 3u) << result.ErrorOutput;
    EXPECT_EQ(lines[1], "The level is not there, and the other errors follow from that:");
    EXPECT_EQ(lines[2], fmt::format("  error: The level could not be loaded. There is no level "
                                    "\"Campaign/World03/Level99\". [the campaign names it at "
                                    "Bundles/Data/Campaign.json:{}]",
                                    LineOf(campaign, "\"Level99\"")));
}

TEST_F(GameTest, ACleanRunPrintsNoAccountOfErrors) {
    const Result result = Play(fmt::format(
        "--level {} --display none --frame-time 0.0625 --autoplay --frames 100", Level01));
    EXPECT_EQ(result.Report["errors"], 0);
    EXPECT_THAT(result.ErrorOutput, testing::Not(HasSubstr("error")));
}

}  // namespace
}  // namespace Tests
