#include <map>
#include <regex>

#include "tests/game/play/GameTest.h"

namespace Tests {
namespace {

namespace Files = Platform::Files;
using testing::HasSubstr;

std::string Battle(std::string_view level, std::string_view more = "") {
    return fmt::format("--level {} --display none --frame-time 0.0166667 --autoplay {}", level,
                       more);
}

class OverlayTest : public GameTest {
protected:
    /// Copies a shipped level's own files, and nothing that the build makes of them.
    void CopyLevel(const std::string& level, const std::string& to) const {
        const Files::Path from = Files::SourceAssets() / "Bundles/Levels" / level;
        for (const std::string& name : Files::List(from)) {
            Folder.Write(to + "/" + name, Files::Read(from / name));
        }
    }
};

TEST_F(OverlayTest, ACopiedLevelPlaysAsTheOriginalAndFollowsEditsToItsMap) {
    const std::string copy = "Campaign/World02/MyLevel";
    CopyLevel(Level01, "mine/Bundles/Levels/" + copy);
    const auto original = PlayCleanly(Battle(Level01));
    const auto copied = PlayCleanly(Battle(copy, "--assets mine"));
    EXPECT_EQ(copied["outcome"], "victory");
    EXPECT_EQ(copied["stateHash"], original["stateHash"]);

    // A bake by hand beside the map, as before the game baked, is older than the map's edit.
    const Files::Path baked = Files::GeneratedAssets() / "Bundles/Levels" / Level01;
    for (const std::string& name : Files::List(baked)) {
        Folder.Write("mine/Bundles/Levels/" + copy + "/" + name, Files::Read(baked / name));
    }
    // The creeps now come on the road two units further in.
    const std::string map = "mine/Bundles/Levels/" + copy + "/Level.map.json";
    const std::string text = Files::Read(Folder.Path() / map);
    Folder.Write(map, std::regex_replace(text, std::regex(R"(\[\[3, 19.5\])"), "[[5, 19.5]"));
    const auto edited = PlayCleanly(Battle(copy, "--assets mine"));
    EXPECT_EQ(edited["outcome"], "victory");
    EXPECT_NE(edited["stateHash"], original["stateHash"]);
}

TEST_F(OverlayTest, AMapThatCannotBeBakedStopsTheStartNamingItsFileOnce) {
    const std::string copy = "Campaign/World02/MyLevel";
    const std::string map = "mine/Bundles/Levels/" + copy + "/Level.map.json";
    CopyLevel(Level01, "mine/Bundles/Levels/" + copy);
    const std::string text = Files::Read(Folder.Path() / map);
    const struct {
        const char* name;
        std::string map;
        const char* reason;
    } cases[] = {
        {"LaneOffTheRoad", std::regex_replace(text, std::regex(R"(\[\[3, 19.5\])"), "[[3, 12]"),
         "\"Road\" is off the road"},
        {"JsonSyntax", std::regex_replace(text, std::regex(R"("Seed": 1,)"), R"("Seed": 1)"),
         "parse error at line 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Folder.Write(map, c.map);
        const Result result = Play(Battle(copy, "--assets mine"));
        EXPECT_EQ(result.Status, 1);
        EXPECT_EQ(result.Report["outcome"], "load-failed");
        const std::string line =
            fmt::format("tarnwick: baker: Bundles/Levels/{}/Level.map.json: ", copy);
        EXPECT_THAT(result.ErrorOutput, testing::HasSubstr(line));
        EXPECT_THAT(result.ErrorOutput, testing::HasSubstr(c.reason));
        EXPECT_THAT(result.ErrorOutput,
                    testing::Not(testing::HasSubstr("Level.map.json: Bundles")));
    }
}

/// The page's examples that go into a file: blocks such as "```json Unit.json", by that name.
std::map<std::string, std::string> ExampleFiles(const std::string& page) {
    std::map<std::string, std::string> files;
    const std::regex block("```\\w+ ([\\w.]+)\n([^`]*)```");
    for (std::sregex_iterator it(page.begin(), page.end(), block), end; it != end; ++it) {
        files[(*it)[1]] = (*it)[2];
    }
    return files;
}

TEST_F(OverlayTest, ItsMenuCodeRunsOnlyInADevelopmentRun) {
    Folder.Write("mine/Bundles/Lua/Common/main.lua.txt", "print('the pack ran')");
    const std::string menus = "--assets mine --display none --frame-time 0.0166667 --frames 30";

    const Result played = Play(menus);
    EXPECT_EQ(played.Status, 0) << played.ErrorOutput;
    EXPECT_EQ(played.Report["errors"], 0);
    EXPECT_THAT(played.Output, testing::Not(HasSubstr("the pack ran")));
    EXPECT_THAT(played.ErrorOutput,
                HasSubstr("mine/Bundles/Lua/Common/main.lua.txt is not used: outside a "
                          "development run (--dev) an --assets folder supplies a level's content, "
                          "not the game's own code.\n"));

    const Result developed = Play(menus + " --dev");
    EXPECT_THAT(developed.Output, HasSubstr("the pack ran"));
    EXPECT_THAT(developed.ErrorOutput, testing::Not(HasSubstr("is not used")));
}

TEST_F(OverlayTest, TheLevelOfTheLevelMakersPageIsWonInTwoWaves) {
    const std::string folder = "levels/Bundles/Levels/Campaign/World02/MyLevel";
    CopyLevel(Level01, folder);
    const auto docs = Files::SourceAssets().parent_path() / "docs";
    const auto examples = ExampleFiles(Files::Read(docs / "levels.md"));
    EXPECT_EQ(examples.size(), 6u);
    for (const auto& [name, text] : examples) {
        Folder.Write(folder + "/" + name, text);
    }
    const auto report = PlayCleanly(Battle("Campaign/World02/MyLevel", "--assets levels"));
    EXPECT_EQ(report["outcome"], "victory");
    EXPECT_EQ(report["stats"]["Wave"], 2);
}

}  // namespace
}  // namespace Tests
