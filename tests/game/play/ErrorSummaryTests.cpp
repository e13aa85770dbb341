#include <span>

#include "engine/bridge/loading/SharedDataLoader.h"
#include "engine/scripting/JoinedScript.h"
#include "game/app/ErrorSummary.h"
#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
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
}

TEST(JoinedScript, ReadsThePlacesThatTheInterpretersMessageGives) {
    const struct {
        const char* message;
        int line;
        int opened;
    } cases[] = {
        {"Trigger.txt:9: attempt to call a nil value", 9, 0},
        {"Other.txt:9: no", 0, 0},
        {"Trigger.txt: no line", 0, 0},
        {"Trigger.txt:14: '}' expected (to close '{' at line 4) near 'local'", 14, 4},
        {"Trigger.txt:30: unfinished long string (starting at line 12) near '<eof>'", 30, 12},
        // Only a number that is all that stands before the bracket is where a block opened.
        {"Trigger.txt:5: the script said (at line 3 or so)", 5, 0},
        {"CreateUnit at Trigger.txt:7: (1e+30) lies outside any map", 7, 0},
        {"at line 4) but no place of the script", 0, 0},
    };
    for (const auto& c : cases) {
        const Platform::LogSubject place = JoinedScript::PlaceIn(c.message);
        EXPECT_EQ(place.ScriptLine, c.line) << c.message;
        EXPECT_EQ(place.ScriptOpenedAt, c.opened) << c.message;
    }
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

TEST(ErrorSummary, PointsAtWhatALineCarriesWhateverItsWords) {
    using Platform::LogSubject;
    const std::string level = std::string(Level01) + "/";
    const std::string units = Source("GameData/Unit.json");
    const std::string actors = Source("GameData/Actor.json");
    const std::string settings = Source(level + "Settings.json");
    // None of these texts says what it is about the way that the engine's own lines do, and the
    // last of each table says it in their words while carrying nothing.
    struct Case {
        Platform::LogLevel level;
        const char* text;
        LogSubject subject;
        std::string hint;
    };
    const Case cases[] = {
        // A name that is used in vain is looked for where it is used, not where it is defined.
        {Platform::LogLevel::Error, "the weapon list names nothing", LogSubject::Used("HeroSword"),
         fmt::format(" [\"HeroSword\" is at GameData/Unit.json:{}]",
                     LineOf(units, "\"weaponList\": [\"HeroSword\"]"))},
        {Platform::LogLevel::Error, "this weapon is broken",
         LogSubject::Defined("HeroSword", "Weapon.json"),
         fmt::format(" [\"HeroSword\" is at GameData/Weapon.json:{}]",
                     LineOf(Source("GameData/Weapon.json"), "\"HeroSword\": {"))},
        // A unit and its actor share a name; the kind's file tells them apart.
        {Platform::LogLevel::Error, "this actor is broken",
         LogSubject::Defined("Grunt", "Actor.json"),
         fmt::format(" [\"Grunt\" is at GameData/Actor.json:{}]", LineOf(actors, "\"Grunt\": {"))},
        {Platform::LogLevel::Error, "this unit is broken",
         LogSubject::Defined("Grunt", "Unit.json"),
         fmt::format(" [\"Grunt\" is at GameData/Unit.json:{}]", LineOf(units, "\"Grunt\": {"))},
        {Platform::LogLevel::Error,
         "Unit Type Data Error: Invalid name <Grunt> to get unit component.",
         {},
         ""},
        {Platform::LogLevel::Warning, "this key is written twice",
         LogSubject::OfField("weather_settings.time"), " [written weatherSettings.time]"},
        {Platform::LogLevel::Warning, "this value means nothing",
         LogSubject::Used("NOON", "Settings.json"),
         fmt::format(" [\"NOON\" is at {}Settings.json:{}]", level, LineOf(settings, "\"NOON\""))},
    };
    const std::string script = "GameModules = {}\n" +
                               SharedDataLoader::WrapScript("GameData", "g1\ng2", 0) +
                               SharedDataLoader::WrapScript(Level01, "l1\nl2\nl3", 1);
    const int lines = LineOf(script, "l3") + 3;
    // A fault of the script is placed by the lines of the joined text that it carries.
    const auto inScript = [](int line, int opened = 0) {
        LogSubject subject;
        subject.ScriptLine = line;
        subject.ScriptOpenedAt = opened;
        return subject;
    };
    const Case scriptCases[] = {
        {Platform::LogLevel::Error, "the script failed here", inScript(LineOf(script, "l2")),
         fmt::format(" [{}Trigger.lua.txt:2]", level)},
        {Platform::LogLevel::Error, "a block was left open",
         inScript(LineOf(script, "l3"), LineOf(script, "g2")),
         fmt::format(" [{}Trigger.lua.txt:3; its line {} is GameData/Trigger.lua.txt:2]", level,
                     LineOf(script, "g2"))},
        // What runs on to the end of the joined text is placed where it began.
        {Platform::LogLevel::Error, "a long string ran on", inScript(lines, LineOf(script, "l1")),
         fmt::format(" [{}Trigger.lua.txt:1]", level)},
        {Platform::LogLevel::Error, "a place of nobody's", inScript(lines), ""},
        {Platform::LogLevel::Warning,
         "Script execution error: Trigger.txt:5: '}' expected (to close '{' at line 3)",
         {},
         ""},
    };
    // The account keeps only a few lines of each level, so the cases are told a few at a time.
    const auto expectHints = [&](std::span<const Case> told) {
        Platform::Log::ForgetKeptLines();
        const QELM::TarnWick::ErrorSummary summary;
        for (const auto& c : told) {
            // The warnings are slips, which the account lists beside the errors.
            const bool error = c.level == Platform::LogLevel::Error;
            Platform::Log::Write(c.level, c.text,
                                 error ? Platform::LogKind::Plain : Platform::LogKind::Slip,
                                 c.subject);
        }
        const std::vector<std::string> account = summary.Lines(Level01, script);
        for (const auto& c : told) {
            const std::string expected = fmt::format(
                "  {}{}{}", c.level == Platform::LogLevel::Error ? "error: " : "warning: ", c.text,
                c.hint);
            EXPECT_THAT(account, testing::Contains(expected)) << c.text;
        }
        Platform::Log::ForgetKeptLines();
    };
    expectHints(cases);
    expectHints(scriptCases);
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
    const std::string lanes = Source(level + "Waypoints.json");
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
        // A node on the last one leaves the lane no way to face there; the lane is the record.
        {"LaneNodeTwice",
         level + "Waypoints.json",
         Replaced(lanes, "[[9.5,0.0,20.2],[9.5,0.0,18.8]]", "[[3.0,0.0,20.2],[3.0,0.0,18.8]]"),
         {"orientation of waypoint <Road>",
          fmt::format("re-bake the entire lane to avoid potential bugs. [\"Road\" is at "
                      "{}Waypoints.json:{}]",
                      level, LineOf(lanes, "\"Road\""))}},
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
        // A long string that is never closed runs past the module's end, to the joined text's.
        {"LuaLongStringUnclosed",
         level + "Trigger.lua.txt",
         "local a = 1\nlocal s = [[\nnever closed\n" + script,
         {fmt::format("unfinished long string (starting at line ", level),
          fmt::format(" [{}Trigger.lua.txt:2]", level)}},
        {"LuaRunTime",
         level + "Trigger.lua.txt",
         "local a = 1\nlocal b = 2\nNoSuch.Call()\n" + script,
         {fmt::format("(global 'NoSuch') [{}Trigger.lua.txt:3]", level)}},
        // A call that the game refuses is named with the place that it was called from.
        {"LuaRefusedCall",
         level + "Trigger.lua.txt",
         "local a = 1\nQELM.CreateUnit(-1, -1, 'Grunt', 1e5, 1e5)\n" + script,
         {"CreateUnit at Trigger.txt:",
          fmt::format("so the call is refused; this is said once for CreateUnit. "
                      "[{}Trigger.lua.txt:2]",
                      level)}},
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
