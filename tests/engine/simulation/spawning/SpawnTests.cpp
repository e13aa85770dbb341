/*
 * Runs enemy waves from small pieces of JSON and checks when they start, what they release and
 * what gold they pay. The fixture builds a battle from the pieces and installs itself as the
 * script hook, so that each status change is written down. Tests then let the countdown run or
 * skip it, and compare the recorded changes, the UI messages, the gold and the spawned units. Lane
 * indicators and the units placed at the start of a battle are covered as well.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/components/MovementComponents.h"
#include "engine/simulation/hooks/ScriptHooks.h"
#include "engine/simulation/spawning/SpawnSystem.h"
#include "engine/simulation/ui/UiStateSystem.h"
#include "tests/engine/simulation/Battle.h"

namespace QELM::Engine {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// A fragment of a wave without its outer braces. It is passed to fmt::format as an argument, so
// its own braces need no doubling.
constexpr std::string_view OneOrc =
    R"("spawnLanes": [{"routeName": "road", "subWaves": [
        {"name": "a", "unitType": "orc", "patternName": "steady", "count": 1}]}])";

// Wraps the waves in a complete module. The steady pattern has equal minimum and maximum values,
// which leaves nothing to chance: interval 1, dispersal 0.5. A bat takes over what it does not
// override from the orc, such as its speed. The haunted group names a ghost, which is deliberately
// not among the units.
std::string ModuleWith(std::string_view waves) {
    return R"({
        "units": {
            "keep": {},
            "orc": {"components": {"health": {"maxHealth": 10}, "movement": {"moveSpeed": 2},
                                   "behavior": {"behaviorType": "TD_CREEP"}}},
            "bat": {"baseUnit": "orc", "components": {"health": {"maxHealth": 30},
                    "movement": {"unitHeight": 2}, "unitStats": {"air": true}}}},
        "spawnPatterns": {
            "steady": {"interval": {"min": 1, "max": 1}, "dispersal": {"min": 0.5, "max": 0.5}}},
        "spawnPatternGroups": {
            "pair": {"spawnGroupPattern": [{"unit": "orc", "offset": -2},
                                           {"unit": "bat", "delay": 1, "offset": 0.5}]},
            "haunted": {"spawnGroupPattern": [{"unit": "ghost"}, {"unit": "orc"}]}},
        "spawnWaves": {)" +
           std::string(waves) + "}}";
}

class Waves : public testing::Test, public ScriptHooks {
protected:
    // Can be called again within one test: emplace destroys the old battle and builds a new one.
    // The list of changes is not emptied.
    void Load(std::string_view waves, std::string_view lanes = Battle::StraightRoad) {
        battle.emplace(ModuleWith(waves), lanes, R"({"GameEntityList": [
            {"UnitName": "keep", "Position": [50, 0, 50], "Rotation": [0, 0, 0, 2]}]})");
        // Drops what was logged during construction, so that tests see only the messages of the
        // play.
        battle->Logged.Clear();
        // Points into the battle just built, so it must be fetched anew after each emplace.
        spawner = &battle->System<SpawnSystem>();
        // Must precede the first Step, or a status change in that step would go unrecorded.
        battle->Actions().SetScriptingSystem(this);
        battle->Step();
    }

    void LoadSubWaves(std::string_view subWaves) {
        Load(fmt::format(R"("w": {{"totalGold": 80, "spawnLanes": [
            {{"routeName": "road", "subWaves": [{}]}}]}})",
                         subWaves));
        spawner->SkipStartDelay();
    }

    /// A first wave that is over at once, and a second at the start of its 20 s countdown.
    void ReachSecondCountdown() {
        // Wave z has no lanes and so nothing to release. The keys are out of alphabetical order on
        // purpose: waves are numbered in the order of the text, so z is wave 1.
        Load(fmt::format(R"("z": {{"bonusGold": 100}},
                            "a": {{"bonusGold": 50, "callWaveCountdown": 20, {}}})",
                         OneOrc));
        spawner->SkipStartDelay();
        battle->Step();
    }

    bool Reaches(SpawnStatus status) {
        return battle->RunUntil([&] { return spawner->Status() == status; });
    }

    // The pointer is null while no message of the type has been sent, so tests compare it with
    // nullptr before they may expect a list.
    template <typename Message>
    const std::vector<Message>* Messages() {
        return battle->System<UiStateSystem>().GetMessages<Message>();
    }

    void OnWaveStatusChange(int waveId, const std::string& status) override {
        changes.push_back(fmt::format("{} {}", waveId, status));
    }

    // Empty until Load, since each test brings its own JSON.
    std::optional<Battle> battle;
    SpawnSystem* spawner = nullptr;
    std::vector<std::string> changes;
};

TEST_F(Waves, TheFirstWaitsForThePlayerAndTheNextComesByItself) {
    Load(fmt::format(R"("z": {{"bonusGold": 100, "startDelay": 1, {0}}},
                        "a": {{"bonusGold": 50, "callWaveCountdown": 2, {0}}})",
                     OneOrc));
    EXPECT_EQ(spawner->Status(), SpawnStatus::Delay);
    // The start delay of 1 is long over, yet the first wave must not begin without the player.
    battle->Run(5);
    EXPECT_EQ(spawner->Status(), SpawnStatus::NotStarted);
    battle->Actions().EnqueueStartWaves();
    ASSERT_TRUE(Reaches(SpawnStatus::Finished));
    // Gives a surplus wave or status change time to show up, and lets the last orc walk.
    battle->Run(5);

    EXPECT_THAT(changes, ElementsAre("1 CountDown", "1 Spawning", "2 CountDown", "2 Spawning",
                                     "0 Finished"));
    EXPECT_THAT(*Messages<WaveStartMessage>(),
                ElementsAre(testing::FieldsAre(1, true), testing::FieldsAre(2, false)));
    EXPECT_EQ(Messages<CallWaveMessage>(), nullptr);
    // These are the 100 of wave z. The second wave came by itself, so its bonus of 50 is not paid.
    EXPECT_EQ(battle->Gold(), FP(100));
    // After the end this id falls back to 0, while GetCurrentWaveId() keeps the number of the last
    // wave.
    EXPECT_EQ(spawner->CurrentWaveId(), 0);
    EXPECT_EQ(spawner->GetCurrentWaveId(), 2);
    ASSERT_EQ(battle->UnitsOf("orc").size(), 2u);
    // The last orc walked for the 5 seconds since Finished at speed 2, which makes 10.
    EXPECT_NEAR(battle->Position(battle->UnitsOf("orc")[1]).x.AsFloat(), 10, 0.3);
    EXPECT_THAT(battle->Logged.Errors(), IsEmpty());
}

TEST_F(Waves, AnEarlyCallPaysOnceForTheTimeItSaves) {
    const struct {
        float seconds;
        // The bonus is 50 and the countdown 20 s. The numbers fit 50 * remaining / 16, capped at
        // 50: after 3 s, 17 remain and the full 50 is paid; after 12 s, 8 remain for 25; after 18
        // s, 2 remain for 6.
        int bonus;
    } cases[] = {{3, 50}, {12, 25}, {18, 6}};
    for (const auto& c : cases) {
        ReachSecondCountdown();
        battle->Run(c.seconds);
        // While paused, 30 more seconds must neither start the wave nor shrink the bonus, although
        // the countdown is only 20.
        spawner->TimerPaused = true;
        battle->Run(30);
        spawner->SkipStartDelay();
        // The second call must pay nothing, and neither must the one after the last wave below.
        spawner->SkipStartDelay();
        EXPECT_EQ(battle->Gold().AsInt(), 100 + c.bonus);
        EXPECT_THAT(*Messages<CallWaveMessage>(), ElementsAre(testing::FieldsAre(c.bonus, 0)));

        ASSERT_TRUE(Reaches(SpawnStatus::Finished));
        spawner->SkipStartDelay();
        EXPECT_EQ(battle->Gold().AsInt(), 100 + c.bonus);
    }
}

TEST_F(Waves, APressWhileAWaveSpawnsCallsNeitherItNorTheNext) {
    // Two orcs at an interval of 1 keep the wave in Spawning long enough for a press in the
    // middle.
    Load(fmt::format(R"("z": {{"spawnLanes": [{{"routeName": "road", "subWaves": [
                            {{"name": "a", "unitType": "orc", "patternName": "steady", "count": 2}}]}}]}},
                        "a": {{"bonusGold": 50, "callWaveCountdown": 2, {}}})",
                     OneOrc));
    spawner->SkipStartDelay();
    ASSERT_TRUE(Reaches(SpawnStatus::Spawning));
    spawner->SkipStartDelay();
    ASSERT_TRUE(Reaches(SpawnStatus::Finished));
    EXPECT_THAT(*Messages<WaveStartMessage>(),
                ElementsAre(testing::FieldsAre(1, true), testing::FieldsAre(2, false)));
    // The press is not remembered either: the second wave waits out its countdown and no early
    // call is reported.
    EXPECT_EQ(Messages<CallWaveMessage>(), nullptr);
}

TEST_F(Waves, AGroupKeepsItsFormationAndSharesTheGoldByHealth) {
    LoadSubWaves(R"({"name": "a", "groupPattern": "pair", "patternName": "steady", "count": 1})");
    battle->Step();
    EXPECT_THAT(battle->UnitsOf("bat"), IsEmpty());
    const Entity orc = battle->UnitsOf("orc").at(0);
    // The dispersal fits 0.5 from the pattern plus half the offset, and it may leave the range 0
    // to 1: 0.5 - 2 / 2 = -0.5 here, and 0.5 + 0.5 / 2 = 0.75 for the bat.
    EXPECT_FLOAT_EQ(battle->Get<WaypointsMoveComponent>(orc).Dispersal.AsFloat(), -0.5f);
    EXPECT_EQ(battle->Get<UnitComponent>(orc).TeamId, Battle::Enemy);

    battle->Step(15);
    const Entity bat = battle->UnitsOf("bat").at(0);
    EXPECT_EQ(ToVector(battle->Position(bat)), Vector3(0, 2, -0.5f));
    EXPECT_FLOAT_EQ(battle->Get<WaypointsMoveComponent>(bat).Dispersal.AsFloat(), 0.75f);
    // The 80 gold is split by maximum health, 10 for the orc and 30 for the bat: 80 * 30 / 40 =
    // 60.
    EXPECT_EQ(battle->Get<UnitValueComponent>(bat).Bounty.AsInt(), 60);
    // What is handed out is taken off the wave's gold, so nothing but a rounding remainder may be
    // left.
    EXPECT_NEAR(battle->Data->SpawnWaveData.GetWave(1).TotalWaveGold.AsFloat(), 0, 1e-5);
}

TEST_F(Waves, ASubWaveWaitsForOthersButNotForOneWithNothingToRelease) {
    // The late sub-wave stands first in the list, so only its yieldGroup can hold it back. The one
    // named none has a count of 0 and would block it forever if it were waited for. In the haunted
    // group the unknown ghost is passed over, and each of the 3 rounds still gives an orc.
    LoadSubWaves(R"(
        {"name": "late", "unitType": "bat", "patternName": "steady", "count": 1, "yieldGroup": ["none", "orcs"]},
        {"name": "none", "unitType": "orc", "patternName": "steady", "count": 0},
        {"name": "orcs", "groupPattern": "haunted", "patternName": "steady", "count": 3})");
    ASSERT_TRUE(battle->RunUntil([&] { return !battle->UnitsOf("bat").empty(); }));
    EXPECT_EQ(battle->UnitsOf("orc").size(), 3u);
    EXPECT_EQ(spawner->Status(), SpawnStatus::Finished);
}

TEST_F(Waves, AnIndicatorStandsWhereItsLaneComesIntoView) {
    // The doubled braces are how fmt writes a single one.
    const auto lane = [](std::string_view route, std::string_view unit) {
        return fmt::format(R"({{"routeName": "{0}", "subWaves": [
            {{"name": "{0}", "unitType": "{1}", "patternName": "steady", "count": 1}}]}})",
                           route, unit);
    };
    // The west lane starts at x -40 and gets its indicator at x -10, midway between its borders at
    // z 4 and 2, hence z 3. The hidden lane stays at z 38 to 40 and gets none. The inside lane
    // begins in view, so its indicator stands at its start, (1, 0). Only the west lane carries a
    // flyer, the bat.
    Load(fmt::format(R"("w": {{"spawnLanes": [{}, {}, {}]}})", lane("west", "bat"),
                     lane("hidden", "orc"), lane("inside", "orc")),
         R"({"west": {"Route": [[[-40,0,4], [-40,0,2]], [[0,0,4], [0,0,2]]]},
             "hidden": {"Route": [[[0,0,40], [0,0,38]], [[9,0,40], [9,0,38]]]},
             "inside": {"Route": [[[1,0,1], [1,0,-1]], [[9,0,1], [9,0,-1]]]}})");
    const auto& indicators = spawner->WaveIndicators;
    ASSERT_EQ(indicators.size(), 2u);
    EXPECT_LT(FVector2::Distance(indicators[0].Position, {-10, 3}).AsFloat(), 0.2f);
    EXPECT_TRUE(indicators[0].HasFlyer);
    EXPECT_THAT(indicators[1], testing::FieldsAre(FVector2(1, 0), false));
}

TEST_F(Waves, ABrokenLaneFileIsLoggedAndTheWavesStillEnd) {
    // The first entry of the route has one point instead of two, and the second is a number
    // instead of a list.
    Load(fmt::format(R"("w": {{{}}})", OneOrc), R"({"road": {"Route": [[[0,0,1]], 7]}})");
    spawner->SkipStartDelay();
    EXPECT_TRUE(Reaches(SpawnStatus::Finished));
    EXPECT_TRUE(battle->Logged.Contains("Invalid waypoints data"));
}

TEST(InitialUnits, ABadEntryIsSkippedAndABadListIsReported) {
    // Entry 0 names an unknown unit, 1 is no object, 3 lies too far away and 4 has a position of
    // two numbers. Entries 2 and 4 become units, the latter with the unreadable value taken as
    // zero.
    Battle battle(ModuleWith(""), "{}", R"({"GameEntityList": [
        {"UnitName": "ghost", "Position": [0, 0, 0], "Rotation": [0, 0, 0, 1]}, 5,
        {"UnitName": "keep", "Position": [1, 2, 3], "Rotation": [0, 0, 0, 2]},
        {"UnitName": "keep", "Position": [1, 2, 3e12], "Rotation": [0, 0, 0, 1]},
        {"UnitName": "keep", "Position": [1, 2], "Rotation": [0, 0, 0, 1]}]})");
    // The entries are read during the first Step, so clearing here loses none of the errors
    // expected below.
    battle.Logged.Clear();
    battle.Step();
    const auto keeps = battle.UnitsOf("keep");
    ASSERT_EQ(keeps.size(), 2u);
    EXPECT_EQ(battle.Position(keeps[0]), FVector(1, 2, 3));
    EXPECT_EQ(battle.Get<UnitComponent>(keeps[0]).PlayerId, 1);
    EXPECT_THAT(
        battle.Logged.Errors(),
        ElementsAre("Failed to load game entity, Skipped entry <0>.",
                    "Failed to load game entity, Skipped entry <1>.",
                    "Failed to load game entity, Skipped entry <3>.",
                    "Jcast error: Invalid array size to cast to FVector3. Given 2",
                    "The entry <4> (<keep>) of GameEntityList.json reads a value as zero, for the "
                    "reason above."));
    EXPECT_THAT(battle.Logged.Infos(),
                Contains("The Position of entry <3> (<keep>) of GameEntityList.json has the number "
                         "3000000000000, farther than 10000 from the origin."));

    // An array where an object with GameEntityList is expected gives one error for the whole list.
    Battle without("{}", "{}", "[]");
    without.Step();
    EXPECT_THAT(without.Logged.Errors(), ElementsAre("Failed to load game entities."));
}

}  // namespace
}  // namespace QELM::Engine
