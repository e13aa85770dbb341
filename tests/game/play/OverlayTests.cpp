#include <regex>

#include "tests/game/play/GameTest.h"

namespace Tests {
namespace {

namespace Files = Platform::Files;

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

    // The creeps now come on the road two units further in.
    const std::string map = "mine/Bundles/Levels/" + copy + "/Level.map.json";
    const std::string text = Files::Read(Folder.Path() / map);
    Folder.Write(map, std::regex_replace(text, std::regex(R"(\[\[3, 19.5\])"), "[[5, 19.5]"));
    const auto edited = PlayCleanly(Battle(copy, "--assets mine"));
    EXPECT_EQ(edited["outcome"], "victory");
    EXPECT_NE(edited["stateHash"], original["stateHash"]);
}

}  // namespace
}  // namespace Tests
