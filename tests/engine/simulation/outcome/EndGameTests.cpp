/*
 * Plays small battles between one ship and one enemy orc and checks how they are decided. Tests
 * queue kills or requests, let the battle run and read the end-game status, which must keep its
 * first decision. The statistics are checked too: those frozen at the decision, and frame rates
 * summed up from a table.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/simulation/outcome/EndGameSystem.h"
#include "tests/engine/simulation/Keyboard.h"

namespace QELM::Engine {
namespace {

using EndStatus = EndGameSystem::EndStatus;

class EndOfGame : public testing::Test {
protected:
    EndOfGame() { battle.Step(); }

    void Kill(Entity unit) { battle.Actions().EnqueueKillAction(unit, unit); }

    // Gives up at the limit of 3 and then returns Playing, so a test can also assert that nothing
    // is decided yet.
    EndStatus Outcome() {
        battle.RunUntil([&] { return end.Status() != EndStatus::Playing; }, 3);
        return end.Status();
    }

    Battle battle{R"({"units": {
        "ship": {"components": {"health": {"maxHealth": 100}, "behavior": {"behaviorType": "TD_SHIP"}}},
        "orc": {"components": {"health": {"maxHealth": 100}, "behavior": {"behaviorType": "TD_TOWER"}}}}})"};
    // The odd coordinates test the printed Location: 1.25 becomes 1.2, and -0.01 becomes 0 without
    // a minus sign.
    Entity ship = battle.Spawn("ship", {1.25, -0.01});
    Entity orc = battle.Spawn("orc", {9, 9}, Battle::Enemy);
    EndGameSystem& end = battle.System<EndGameSystem>();
};

TEST_F(EndOfGame, TheBattleIsWonWhenNoOtherTeamHasAUnitLeft) {
    const Entity stranger = battle.Spawn("orc", {-9, -9}, 3);
    Kill(orc);
    EXPECT_EQ(Outcome(), EndStatus::Playing);
    Kill(stranger);
    EXPECT_EQ(Outcome(), EndStatus::Victory);

    Kill(ship);
    battle.Run(3);
    EXPECT_EQ(end.Status(), EndStatus::Victory);
}

TEST_F(EndOfGame, LosingTheShipOutweighsKillingTheLastEnemy) {
    // Both kills are queued before the battle runs, the orc's first, so stopping at the first
    // death would wrongly give Victory.
    Kill(orc);
    Kill(ship);
    EXPECT_EQ(Outcome(), EndStatus::Defeat);
}

TEST_F(EndOfGame, TheFirstRequestWinsAndOutranksTheKeys) {
    end.EnqueueVictory();
    end.EnqueueDefeat();
    Press(battle, Platform::Key::End);
    EXPECT_EQ(end.Status(), EndStatus::Victory);
}

TEST_F(EndOfGame, StatisticsAreThoseOfTheMomentOfTheDecision) {
    // Units recorded under one name are pooled: (50 + 0) of (100 + 100) health gives a Share of
    // 25.
    end.RecordUnitHpPercentage("Share", ship);
    end.RecordUnitHpPercentage("Share", orc);
    end.RecordUnitsTotalHp("Total", {"ship", "orc"});
    end.RecordUnitHps("Each", {"ship"});
    // The name already belongs to the list made by RecordUnitHps, so this call must only log an
    // error and leave that list alone.
    end.RecordUnitHpPercentage("Each", ship);
    end.RecordStringValue("Hero", "none");
    battle.Health(ship) = 50;
    Kill(orc);
    ASSERT_EQ(Outcome(), EndStatus::Victory);
    battle.Health(ship) = 1;

    EXPECT_EQ(end.GetEndGameStats(), Platform::ParseJson(R"json({
        "Hero": "none", "Share": 25, "Total": 50.0,
        "Each": [{"Name": "ship", "CurHealth": 50.0, "MaxHealth": 100.0, "Location": "(1.2, 0)"}],
        "FpsLength": 0})json"));
    EXPECT_THAT(battle.Logged.Errors(),
                testing::ElementsAre("The stats name Each is already used for UnitHpCollector"));
}

TEST(FpsStats, APercentileIsTheRateThatSoManySecondsReached) {
    Platform::Json stats;
    // Pairs of rate and seconds, 200 seconds in all. Counting from the slowest second, Fps99 is
    // the rate at which 1% (2 seconds) is reached: 1 + 1 gives 20. Fps90 needs 20 seconds, 1 + 1 +
    // 18, so 30; Fps50 needs 100, and 50 only brings the count to 99, so 60.
    CollectFpsStats({{10, 1}, {20, 1}, {30, 18}, {50, 79}, {60, 101}}, stats);
    EXPECT_EQ(stats, Platform::ParseJson(R"({"FpsLength": 200, "FpsAvg": 52.9, "FpsMin": 10,
        "FpsMax": 60, "Fps99": 20, "Fps90": 30, "Fps50": 60})"));
}

}  // namespace
}  // namespace QELM::Engine
