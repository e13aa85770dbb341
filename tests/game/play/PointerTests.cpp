#include <random>

#include "platform/assets/Assets.h"
#include "tests/game/play/GameTest.h"

namespace Tests {
namespace {

using Platform::Json;
using testing::AllOf;
using testing::Gt;
using testing::Le;
using testing::StartsWith;

/// Any slower, and the longest step of the battle would leave fast forward no room.
constexpr int FramesPerSecond = 32;

/// Pixels from the bottom left of a screen of 1280 by 720.
struct Point {
    int X;
    int Y;

    Point operator+(Point other) const { return {X + other.X, Y + other.Y}; }
};

// The HUD.
constexpr Point GotIt{640, 214}, CallWave{80, 524}, Fireball{114, 104}, Blizzard{210, 104};
constexpr Point Portrait{1210, 78}, FastForward{1164, 678}, Pause{1234, 678}, Resume{640, 418};

// The tower menu, from its middle.
constexpr Point Archer{-82, 48}, Cannon{82, 48}, Frost{0, 95}, Barracks{-82, -48};
constexpr Point Upgrade{0, 95}, Sell{0, -95}, Rally{82, 48};

// The map, as the camera shows it after its opening zoom.
constexpr Point Sites[] = {{455, 309}, {727, 266}, {466, 457}, {740, 447},
                           {184, 277}, {214, 438}, {937, 255}};
constexpr Point RoadLow{601, 335}, RoadHigh{602, 409}, RoadEntry{157, 524}, Meadow{640, 620};

/// Added to the level's script, it puts what the player's clicks led to among the statistics.
constexpr std::string_view Observer = R"(
local used = {}
QELM.TriggerAddUseAbilityEvent(QELM.UnitAny, function()
    if not QELM.TriggeringAbilityName:startsWith("Recruit") then
        used[#used + 1] = QELM.TriggeringAbilityName
        QELM.LogEndGameStringValue("Used", table.concat(used, ", "))
    end
end)
local now, firstWave = 0, 0
Game.OnWave(1, function()
    firstWave = now
    QELM.LogEndGameNumberValue("BeforeFirstWave", now)
    QELM.LogEndGameNumberValue("HeroX", QELM.GetUnitPosition2D(Game.Hero).x)
end)
Game.OnWave(2, function() QELM.LogEndGameNumberValue("BetweenWaves", now - firstWave) end)
QELM.TriggerAddTimerEventPeriodicIndefinite(function() now = now + 1 end, 1)
QELM.TriggerAddTimerEventPeriodicIndefinite(function()
    QELM.LogEndGameNumberValue("Gold", QELM.GetGold(Game.Player))
end, 0.01)
)";

class PointerTest : public GameTest {
protected:
    void Wait(float seconds) { m_frame += static_cast<int>(seconds * FramesPerSecond); }

    void Do(const char* action, const Json& argument, Json entry = Json::object()) {
        entry["frame"] = m_frame;
        entry[action] = argument;
        m_input.push_back(std::move(entry));
    }

    /// Half a second apart.
    void Click(std::initializer_list<Point> points, const char* button = "Left") {
        for (const Point point : points) {
            Do("click", {point.X, point.Y}, {{"button", button}});
            Wait(0.5f);
        }
    }

    /// Opens a site's menu, presses a button, and closes the menu.
    void Buy(int site, Point button) { Click({Sites[site], Sites[site] + button, Meadow}); }

    Result PlayInput(std::string_view more) {
        Folder.Write("input.json", m_input.dump());
        return Play(fmt::format("--level {} --display none --frame-time {} --input input.json {}",
                                Level01, 1.0 / FramesPerSecond, more));
    }

private:
    Json m_input = Json::array();
    int m_frame = 1;
};

TEST_F(PointerTest, AWholeBattleCanBePlayedWithTheMouse) {
    const std::string script = fmt::format("Bundles/Levels/{}/Trigger.lua.txt", Level01);
    Folder.Write("observed/" + script,
                 Platform::Assets::ReadBytes("Assets/" + script) + std::string(Observer));

    // The hint holds the battle, so the length of the load does not matter.
    Wait(15);
    Click({GotIt});
    for (const Point button : {Archer, Upgrade, Sell, Archer}) {
        Buy(0, button);
    }
    Buy(1, Barracks);
    Click({Sites[1], Sites[1] + Rally, RoadLow, Meadow});
    Buy(1, Upgrade);  // Too dear.
    Click({Portrait});
    Click({RoadHigh}, "Right");
    Click({Portrait});

    // One cast leaves too little mana for the other spell, and no charge for this one.
    Click({Fireball, RoadEntry, Meadow, Blizzard, RoadEntry, Fireball, RoadEntry});
    Click({Pause});
    Wait(20);
    Click({Resume});
    Wait(3);
    Click({CallWave, FastForward});
    Wait(10);
    Click({CallWave});  // The second wave, early.

    const struct {
        float seconds;
        int site;
        Point button;
    } purchases[] = {
        {2, 2, Archer},  {14, 3, Cannon}, {10, 4, Frost},  {10, 0, Upgrade}, {8, 5, Cannon},
        {8, 2, Upgrade}, {8, 3, Upgrade}, {8, 1, Upgrade}, {4, 6, Archer},
    };
    for (const auto& purchase : purchases) {
        Wait(purchase.seconds);
        Buy(purchase.site, purchase.button);
    }

    const Result result = PlayInput("--assets observed --frames 20000 --dev");
    const Json& report = result.Report;
    ASSERT_EQ(report["outcome"], "victory") << result.ErrorOutput;
    EXPECT_EQ(report["errors"], 0) << result.ErrorOutput;

    const Json& stats = report["stats"];
    const Json& seen = stats["ExtraEventAttributes"];
    EXPECT_THAT(seen["Used"].get<std::string>(),
                StartsWith("Morph Archer R1, Morph Archer R2, Sell, Morph Archer R1, "
                           "Morph Barracks R1, Rally, Fireball, Morph Archer R1, "));
    EXPECT_NEAR(seen["HeroX"].get<double>(), 15.4, 0.3);
    EXPECT_LT(seen["BeforeFirstWave"], 30) << "the pause must not count";
    EXPECT_LT(seen["BetweenWaves"], 23) << "left alone, the second wave takes 28 seconds";
    EXPECT_GT(report["gameSeconds"], report["frames"].get<int>() / FramesPerSecond)
        << "fast forward";

    EXPECT_EQ(stats["Wave"], 6);
    EXPECT_GT(stats["ShipHp"], 0);
    EXPECT_NEAR(stats["GameTime"].get<double>(), report["gameSeconds"].get<double>() * 1000, 1);
    EXPECT_EQ(stats["GoldLeft"], seen["Gold"]);
    // The HUD books each frame's change, so a bounty may hide a little of a price.
    constexpr int AllPrices = 1160;
    EXPECT_THAT(stats["GoldUsed"].get<int>(), AllOf(Le(AllPrices), Gt(AllPrices - 40)));
}

TEST_F(PointerTest, RandomTapsClicksAndKeysBreakNothing) {
    // Not Home or End, which would cut the run short.
    constexpr const char* Keys[] = {"W", "S", "P", "N", "Equals", "LeftControl", "LeftShift"};
    constexpr const char* Buttons[] = {"Left", "Left", "Right", "Middle"};
    constexpr const char* Touches[] = {"tap",       "tap",     "touchDown",
                                       "touchMove", "touchUp", "touchCancel"};
    constexpr Point Controls[] = {GotIt,    CallWave,    Fireball, Blizzard,
                                  Portrait, FastForward, Resume};
    constexpr Point Menu[] = {{0, 0}, {0, 0}, Archer, Cannon, Frost, Barracks, Sell, {82, -48}};

    std::mt19937 random(11);
    const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
    const auto pick = [&](const auto& choices) { return choices[below(std::size(choices))]; };
    for (int i = 0; i < 2500; ++i) {
        const Point site = pick(Sites);
        const Point places[] = {{below(1200), below(720)}, pick(Controls), site + pick(Menu)};
        const Point at = pick(places);
        const int kind = below(16);
        if (kind == 0) {
            Do("key", pick(Keys));
        } else if (kind == 1) {
            Do("wheel", below(3) - 1);
        } else if (kind < 9) {
            Do("click", {at.X, at.Y}, {{"button", pick(Buttons)}});
        } else {
            const int finger = below(4) / 3;
            Do(pick(Touches), {at.X, at.Y}, {{"finger", finger}});
        }
        Wait(static_cast<float>(below(5)) / FramesPerSecond);
    }
    const Result result = PlayInput("--frames 5000");
    EXPECT_EQ(result.Status, 0) << result.ErrorOutput;
    EXPECT_EQ(result.Report["errors"], 0);
    EXPECT_GT(result.Report["frames"], 3000);
}

}  // namespace
}  // namespace Tests
