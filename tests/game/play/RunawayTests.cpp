#include "platform/assets/Assets.h"
#include "tests/game/play/GameTest.h"

namespace Tests {
namespace {

using testing::HasSubstr;

const std::string Level01Folder = fmt::format("Bundles/Levels/{}/", Level01);

std::string Unwatched(std::string_view level, std::string_view more) {
    return fmt::format("--level {} --display none --frame-time 0.0166667 {}", level, more);
}

/// Content that feeds itself within a frame: a script line, or level data alone.
TEST_F(GameTest, ContentThatRunsAwayStopsTheBattleWithOneLine) {
    // Ten lines down, to tell the level's trigger from those of the modules before it.
    const std::string spawning =
        std::string(10, '\n') +
        R"(QELM.TriggerAddUnitSpawnEvent(QELM.UnitAny, function() QELM.CreateUnit(-1, -1, "Grunt", 3, 19.5) end))";
    const struct {
        const char* name;
        const char* file;
        std::string content;
        const char* culprit;
        /// The line of the level's own script where the trigger to blame is defined, if it is one.
        int definedAt = 0;
    } cases[] = {
        {"spawning", "Trigger.lua.txt", spawning, "by the trigger at Trigger.txt:", 11},
        {"dying", "Trigger.lua.txt",
         "QELM.TriggerAddUnitDiedEvent(QELM.UnitAny, function()\n"
         "    QELM.KillUnit(QELM.CreateUnit(-1, -1, 'Grunt', 3, 19.5))\n"
         "end)\n"
         "QELM.KillUnit(QELM.CreateUnit(-1, -1, 'Grunt', 3, 19.5))",
         "by the trigger at Trigger.txt:", 1},
        {"forking", "Effect.json",
         R"({"effects": {"ArrowHit": {"set": {"effectList": ["LaunchArrow", "LaunchArrow"]}}}})",
         "by the effect LaunchArrow"},
        // Each of these sets applies the next one ten times: a million applications in all.
        {"nesting", "Effect.json",
         R"({"effects": {
             "ArrowHit": {"set": {"effectList": ["Ten1"]}},
             "Ten1": {"set": {"effectList": ["Ten2", "Ten2", "Ten2", "Ten2", "Ten2", "Ten2", "Ten2", "Ten2", "Ten2", "Ten2"]}},
             "Ten2": {"set": {"effectList": ["Ten3", "Ten3", "Ten3", "Ten3", "Ten3", "Ten3", "Ten3", "Ten3", "Ten3", "Ten3"]}},
             "Ten3": {"set": {"effectList": ["Ten4", "Ten4", "Ten4", "Ten4", "Ten4", "Ten4", "Ten4", "Ten4", "Ten4", "Ten4"]}},
             "Ten4": {"set": {"effectList": ["Ten5", "Ten5", "Ten5", "Ten5", "Ten5", "Ten5", "Ten5", "Ten5", "Ten5", "Ten5"]}},
             "Ten5": {"set": {"effectList": ["Ten6", "Ten6", "Ten6", "Ten6", "Ten6", "Ten6", "Ten6", "Ten6", "Ten6", "Ten6"]}},
             "Ten6": {"set": {"effectList": ["Ten7", "Ten7", "Ten7", "Ten7", "Ten7", "Ten7", "Ten7", "Ten7", "Ten7", "Ten7"]}},
             "Ten7": {"set": {"effectList": []}}}})",
         "was the effect Ten"},
        // One call that would make units until the entity store is full.
        {"looping", "Trigger.lua.txt",
         "for i = 1, 100000000 do QELM.CreateUnit(-1, -1, 'Grunt', 3, 19.5) end",
         "by the main chunk of Trigger.txt"},
    };
    std::vector<int> lines;
    for (const auto& c : cases) {
        Folder.Write(std::string(c.name) + "/" + Level01Folder + c.file, c.content);
        const Result result =
            Play(Unwatched(Level01, fmt::format("--autoplay --frames 600 --assets {}", c.name)));
        EXPECT_EQ(result.Status, 1) << c.name;
        // The run's last line; the account of its errors comes before.
        EXPECT_THAT(result.ErrorOutput,
                    testing::ContainsRegex(fmt::format(
                        "tarnwick: More than [0-9]+ [a-z]+ were [a-z]+ in one frame \\(the last "
                        "{}[0-9]*\\), so the battle is stopped\\.\n$",
                        c.culprit)));
        EXPECT_EQ(result.Report["outcome"], "unfinished") << c.name;
        EXPECT_EQ(result.Report["errors"], 1) << c.name;
        EXPECT_LT(result.Report["frames"], 600) << c.name;
        if (c.definedAt != 0) {
            // The account leads the trigger back to its module's own line.
            EXPECT_THAT(result.ErrorOutput,
                        HasSubstr(fmt::format("so the battle is stopped. [{}/Trigger.lua.txt:{}]\n",
                                              Level01, c.definedAt)))
                << c.name;
        }
        if (const auto at = result.ErrorOutput.rfind("at Trigger.txt:"); at != std::string::npos) {
            lines.push_back(std::stoi(result.ErrorOutput.substr(at + 15)));
        }
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], lines[1] + 10);
}

TEST_F(GameTest, ALevelThatCannotBeFoughtFailsToLoadAndSaysWhy) {
    const std::string baked = "Assets/" + Level01Folder;
    Folder.Write("enum/" + Level01Folder + "Settings.json",
                 R"({"settings": {"type": "MAP", "dependencies": ["GameData"]},
                     "weatherSettings": {"time": "TEATIME"}})");
    // A level of its own, from the sources of the first but with neither its map description nor
    // what the build makes of it, and then with only its lanes.
    for (const char* file : {"Settings.json", "Unit.json", "SpawnWaves.json", "Trigger.lua.txt"}) {
        const std::string bytes = Platform::Assets::ReadBytes(baked + file);
        Folder.Write(fmt::format("unmade/Bundles/Levels/Made/{}", file), bytes);
        Folder.Write(fmt::format("lanes/Bundles/Levels/Made/{}", file), bytes);
    }
    Folder.Write("lanes/Bundles/Levels/Made/Waypoints.json",
                 Platform::Assets::ReadBytes(baked + "Waypoints.json"));
    const struct {
        std::string arguments;
        const char* reason;
    } cases[] = {
        {Unwatched(Level01, "--autoplay --assets enum"),
         "Settings.json of module Campaign/World02/Level01 cannot be read: Invalid enum value: "
         "TEATIME"},
        {Unwatched("Made", "--autoplay --assets unmade"),
         "Its map description is missing: there is no Level.map.json in Bundles/Levels/Made,"},
        {Unwatched("Made", "--autoplay --assets lanes"), "no usable GameEntityList.json"},
    };
    for (const auto& c : cases) {
        const Result result = Play(c.arguments);
        EXPECT_EQ(result.Status, 1) << c.arguments;
        EXPECT_THAT(result.ErrorOutput, HasSubstr(c.reason));
        EXPECT_EQ(result.Report["outcome"], "load-failed") << c.arguments;
    }

    // A made map may have no lanes; the battle is then fought without waves.
    Folder.Write("lanes/Bundles/Levels/Made/Waypoints.json", "{}");
    Folder.Write("lanes/Bundles/Levels/Made/GameEntityList.json",
                 Platform::Assets::ReadBytes(baked + "GameEntityList.json"));
    const Result laneless = Play(Unwatched("Made", "--autoplay --frames 30 --assets lanes"));
    EXPECT_EQ(laneless.Report["outcome"], "unfinished");
    EXPECT_EQ(laneless.Report["frames"], 30);
}

TEST_F(GameTest, AnUnwatchedBattleThatCannotEndIsGivenUpAfterAnHour) {
    // Without autoplay the first wave waits for its button, and the hint for a tap.
    const Result result =
        Play(fmt::format("--level {} --display none --frame-time 0.0625", Level01));
    EXPECT_EQ(result.Status, 1);
    EXPECT_THAT(result.ErrorOutput,
                testing::EndsWith("tarnwick: The battle has not ended after 3600 s, so it is given "
                                  "up.\n"));
    EXPECT_EQ(result.Report["outcome"], "unfinished");
}

TEST_F(GameTest, AnUnwatchedRunEndsAfterItsWallTimeWithTheBattleAsItStood) {
    // Paced to the real clock, the battle has not come far by then, and its hint waits for a tap.
    // Long enough for the level to load on a busy machine, and under the sanitizers, which load
    // it several times slower.
#if defined(__SANITIZE_ADDRESS__)
    constexpr int Limit = 12;
#else
    constexpr int Limit = 4;
#endif
    const Result result =
        Play(fmt::format("--level {} --display none --autoplay --time-limit {}", Level01, Limit));
    EXPECT_EQ(result.Status, 1);
    EXPECT_THAT(result.ErrorOutput,
                testing::EndsWith(fmt::format(
                    "tarnwick: The run has taken more than {} s of wall time, so the battle is "
                    "given up (--time-limit sets another limit).\n",
                    Limit)));
    EXPECT_EQ(result.Report["outcome"], "unfinished");
    EXPECT_GT(result.Report["frames"].get<int>(), 0);
    EXPECT_FALSE(result.Report["stats"].is_null());

    EXPECT_EQ(Play(fmt::format("--level {} --time-limit 0", Level01)).Status, 2);
}

}  // namespace
}  // namespace Tests
