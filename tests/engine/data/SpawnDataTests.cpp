/*
 * Loads small spawn catalogs from JSON text and checks how waves are numbered, priced, paced and
 * ordered. Lane and Orc build the records, LoadLanes sets them in a fixed catalog, and Play steps
 * the loaded wave frame by frame and returns the released names in order. The tests that use Play
 * validate first, since stepping changes the state of the sub-waves. The expected messages rely on
 * the fixed names, lane L and wave w.
 */
#include "tests/engine/data/DataTest.h"

namespace QELM::Engine {
namespace {

class Waves : public DataTest {
protected:
    /// Loads one wave "w", worth 100 gold, of these lanes.
    SharedData& LoadLanes(std::string_view lanes) {
        // The text goes through fmt::format, so literal braces are doubled and the single {} takes
        // the lanes. The interval has equal bounds of 0.5, which keeps the pause fixed whatever
        // the random numbers are.
        return Load(
            fmt::format(
                R"({{"units": {{"orc": {{"components": {{"health": {{"maxHealth": 10}}}}}}}},
                "spawnPatterns": {{"p": {{"interval": {{"min": 0.5, "max": 0.5}}}}}},
                "spawnPatternGroups": {{"pair": {{"spawnGroupPattern": [{{"unit": "orc", "delay": 1.5}}, {{"unit": "orc"}}]}}}},
                "spawnWaves": {{"w": {{"totalGold": 100, "spawnLanes": [{}]}}}}}})",
                lanes),
            R"({"road": {"Route": [[[0,0,2], [0,0,0]], [[9,0,2], [9,0,0]]]}})");
    }

    static std::string Lane(std::vector<std::string> subWaves, std::string_view route = "road") {
        return fmt::format(R"({{"name": "L", "routeName": "{}", "subWaves": [{}]}})", route,
                           fmt::join(subWaves, ","));
    }

    /// A sub-wave of one orc that waits for those named by the letters of `waits`.
    static std::string Orc(char name, std::string_view waits = "", std::string_view pattern = "p",
                           int count = 1) {
        Platform::Json record = {{"name", std::string(1, name)},
                                 {"unitType", "orc"},
                                 {"patternName", pattern},
                                 {"count", count}};
        // Repeats are kept, so "bcc" is written as b, c, c; with no letters the yieldGroup key is
        // never made.
        for (const char awaited : waits) {
            record["yieldGroup"].push_back(std::string(1, awaited));
        }
        return record.dump();
    }

    /// Runs the wave as the spawner would; the names of the groups released, in order.
    static std::string Play(Wave& wave) {
        FRandom random(0);
        std::string released;
        // The limit ends the loop even when a wait never does, and the check after it reports
        // that. A frame of 1 is longer than the pattern's pause of 0.5.
        for (int frame = 0; frame < 20; ++frame) {
            for (SubWave& subWave : wave.SubWaves) {
                if (subWave.Alive() && subWave.UpdateCooldown(1, random)) {
                    released += subWave.Name;
                    // Dependents are signalled only when the last group is out and the sub-wave is
                    // no longer alive. A waiter later in the list can go in this same frame, an
                    // earlier one not before the next.
                    for (const int waiter :
                         subWave.Alive() ? std::vector<int>() : subWave.DependentsList()) {
                        wave.SubWaves[waiter].Signal();
                    }
                }
            }
        }
        EXPECT_TRUE(std::ranges::none_of(wave.SubWaves, &SubWave::Alive)) << "the wave never ends";
        return released;
    }

    static std::string Cycle(char waiter, char awaited) {
        return fmt::format(
            "Spawn Data Error: Circular dependency has been detected, Sub Waves are <{}> and <{}>. "
            "in lane <L> of wave <w>",
            waiter, awaited);
    }
};

TEST_F(Waves, KeepTheOrderOfTheFileAndSkipTheDisabled) {
    SharedData& data = Load(R"({"spawnWaves": {"z": {}, "off": {"disabled": true}, "a": {}}})");
    EXPECT_THAT(data.SpawnWaveData.GetAllWaveNames(), ElementsAre("z", "a"));
    // The disabled wave takes no id, so "a" is 2 and not 3.
    EXPECT_EQ(data.SpawnWaveData.GetWave("a")->WaveId, 2);
    EXPECT_EQ(data.SpawnWaveData.GetWaveAmount(), 2);
    EXPECT_TRUE(m_log.Contains("Unit Spawn Wave Skipped: Wave name <off> is disabled."));
    EXPECT_TRUE(data.ValidateCatalogs());
    EXPECT_EQ(data.SpawnWaveData.GetWave(1).GoldPerHitPoint, FP::EN8 - 1);
}

TEST_F(Waves, GoldIsSpreadOverHitPointsAndUnitTypesGetGroupsOfTheirOwn) {
    SharedData& data = LoadLanes(
        Lane({R"({"name": "a", "groupPattern": "pair", "patternName": "p", "count": 4})"}) + "," +
        Lane({Orc('b', "", "p", 2)}));
    EXPECT_TRUE(data.ValidateCatalogs());
    const Wave& wave = data.SpawnWaveData.GetWave(1);
    // Four groups of the pair make 8 orcs and the second lane adds 2; 10 orcs of 10 health are 100
    // hit points for 100 gold, so 1 each, plus FP::EN8.
    EXPECT_EQ(wave.GoldPerHitPoint, FP::EN8 + 1);
    EXPECT_EQ(wave.SubWaves[0].GroupInterval, 1.5);
    // The generated group follows "pair", hence id 2. It is reached by id, and Exists does not
    // find it by its name.
    EXPECT_EQ(wave.SubWaves[1].GroupRef, DataReference("", 2));
    const SpawnGroupPattern& group = data.SpawnGroupPatternData.GetGroup(2);
    EXPECT_EQ(group.Name, "[__Internal__] orc");
    EXPECT_EQ(group.Pattern.at(0).UnitRef.Id, 1);
    EXPECT_FALSE(data.SpawnGroupPatternData.Exists(group.Name));
}

TEST_F(Waves, PacingDropsTheTimeLeftOverFromAFrame) {
    SharedData& data = LoadLanes(
        Lane({R"({"groupPattern": "pair", "patternName": "p", "count": 3, "initialDelay": 1})"}));
    data.ValidateCatalogs();
    SubWave& subWave = data.SpawnWaveData.GetWave(1).SubWaves[0];
    FRandom random(0);
    std::string frames;
    while (subWave.Alive()) {
        frames += subWave.UpdateCooldown(0.75, random) ? 'X' : '.';
    }
    // The delay of 1 is used up in two frames of 0.75 and the group comes out in the third. The
    // next wait is 0.5 + 1.5 = 2, three frames, with release in the fourth. Carrying over the 0.5
    // overshot at first would leave 1.5, which two frames use up.
    EXPECT_EQ(frames, "..X...X...X");
}

TEST_F(Waves, WaitsThatCanEndHoldAndOthersAreDropped) {
    // In the first case c must release twice before b may go, and a waits for both. In the fourth,
    // a, b and c form a ring whose waits are dropped, but a still waits for e and d for a, which
    // gives b, c, e, then a, then d. In the last, the ring is reported, yet c has nothing to
    // release, so b goes at once and a still waits for b.
    const struct {
        std::vector<std::string> SubWaves;
        const char* Released;
        std::vector<std::string> Errors;
    } cases[] = {
        {{Orc('a', "bcc"), Orc('b', "c"), Orc('c', "", "p", 2)}, "ccba", {}},
        {{Orc('a', "a")}, "a", {Cycle('a', 'a')}},
        {{Orc('a', "b"), Orc('b', "a")}, "ab", {Cycle('b', 'a'), Cycle('a', 'b')}},
        {{Orc('d', "a"), Orc('a', "be"), Orc('b', "c"), Orc('c', "a"), Orc('e')},
         "bcead",
         {Cycle('c', 'a'), Cycle('a', 'b'), Cycle('b', 'c')}},
        {{Orc('a', "b"), Orc('b', "", "p", 0)}, "a", {}},
        {{Orc('a', "b"), Orc('b', "c"), Orc('c', "a", "p", 0)},
         "ba",
         {Cycle('c', 'a'), Cycle('a', 'b'), Cycle('b', 'c')}},
    };
    for (const auto& c : cases) {
        SharedData& data = LoadLanes(Lane(c.SubWaves));
        EXPECT_TRUE(data.ValidateCatalogs());
        EXPECT_EQ(TakeErrors(), c.Errors);
        EXPECT_EQ(Play(data.SpawnWaveData.GetWave(1)), c.Released);
    }
}

TEST_F(Waves, ABrokenSubWaveReleasesNothingAndHoldsNobodyUp) {
    SharedData& data =
        LoadLanes(Lane({Orc('a', "bcdez"), Orc('b', "", "x"),
                        R"({"name": "c", "groupPattern": "x", "patternName": "p", "count": 1})",
                        R"({"name": "d", "unitType": "x", "patternName": "p", "count": 1})"}) +
                  "," + Lane({Orc('e')}, "x"));
    EXPECT_THAT(TakeErrors(),
                testing::Contains("Unit Sub Wave Skipped: Yield group with name <z> is not a valid "
                                  "name in sub wave <a> in lane <L> in wave <w>."));
    // The messages of the load were taken above, so those below come from validation alone.
    // SubWave <1> is the index of b, counted from 0.
    EXPECT_FALSE(data.SpawnWaveData.Validate(data));
    EXPECT_THAT(
        TakeErrors(),
        ElementsAre(
            "Unit Spawn Pattern Data Error: Invalid name <x> to get pattern.",
            "Spawn Data Validation Failed: Invalid Reference.Wave: <w> Lane: <L> SubWave: <1>",
            "Spawn Data Error: Group cannot be found, Group name <x>. sub wave <c>. in lane <L> of "
            "wave <w>",
            "Spawn Data Error: Unit cannot be found, Unit name <x>. sub wave <d>. in lane <L> of "
            "wave <w>",
            "Waypoints Data Error: Invalid name <x> to get waypoints id."));
    // The sub-waves a waits for are all unusable or unknown, and its waits for them must not keep
    // it back.
    EXPECT_EQ(Play(data.SpawnWaveData.GetWave(1)), "a");
}

TEST_F(Waves, AGroupWithAnUnknownUnitFails) {
    SharedData& data =
        Load(R"({"spawnPatternGroups": {"g": {"spawnGroupPattern": [{"unit": "x"}]}}})");
    EXPECT_FALSE(data.SpawnGroupPatternData.Validate(data));
    EXPECT_THAT(TakeErrors(), ElementsAre("Data Validation Failed: Spawn Group has invalid Unit "
                                          "reference.Group name: <g> and unit name is <x>"));
}

}  // namespace
}  // namespace QELM::Engine
