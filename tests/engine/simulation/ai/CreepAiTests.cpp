/*
 * Checks what creeps do on their way down the road to the ship: whom they stop for, what fear and
 * polymorph do to them, and how long their corpses lie. The usual path is that a creep is spawned
 * at x = 0 with a lane, walks toward growing x at a speed of 2 and attacks the ship at the end.
 * The tests therefore use x as the measure of progress: a creep past 15 has not been held up, and
 * one that falls back has been driven off.
 */
#include "engine/simulation/ai/BehaviorSystem.h"
#include "tests/engine/simulation/ai/Skirmish.h"

namespace QELM::Engine {
namespace {

using Creeps = Skirmish;

TEST_F(Creeps, EveryKindWalksToTheShipAndDestroysIt) {
    for (const char* type : {"creep", "ghost", "raider"}) {
        SCOPED_TRACE(type);
        const Entity ship = battle.Spawn("ship", {22, 0});
        const Entity creep = SendDownTheRoad(type);
        battle.Run(5);
        EXPECT_EQ(battle.System<BehaviorSystem>().ShipEntity(), ship);
        // 5 seconds at a speed of 2 make 10 units, so none of the three kinds may have dawdled or
        // left the middle.
        EXPECT_NEAR(DistanceTo(creep, {10, 0}), 0, 0.3);
        ASSERT_TRUE(battle.RunUntil([&] { return !battle.Exists(ship); }, 30));
        battle.Run(1);
        EXPECT_TRUE(battle.System<BehaviorSystem>().ShipEntity().IsNull());
        battle.Actions().EnqueueRemoveUnitAction(creep, creep);
    }
}

// The ship spawned last is the one reported. When it goes, the remaining one must take its place,
// or creeps would be left without a goal while a ship still stands.
TEST_F(Creeps, OfSeveralShipsTheLastStandsForAll) {
    const Entity first = battle.Spawn("ship", {22, 0});
    const Entity second = battle.Spawn("ship", {22, 4});
    battle.Step();
    EXPECT_EQ(battle.System<BehaviorSystem>().ShipEntity(), second);
    battle.Actions().EnqueueRemoveUnitAction(second, second);
    battle.Step(2);
    EXPECT_EQ(battle.System<BehaviorSystem>().ShipEntity(), first);
}

TEST_F(Creeps, OnlyAnAggressiveOneStopsForAnEnemyByTheRoad) {
    const Entity dummy = battle.Spawn("dummy", {10, 1.5});
    // A dispersal of 0 starts the creep at z = 1, so it passes within about half a unit of the
    // dummy and still must not stop.
    const Entity creep = SendDownTheRoad("creep", 0);
    battle.Run(8);
    EXPECT_GT(battle.Position(creep).x, 15);
    EXPECT_EQ(battle.Health(dummy), 100);

    const Entity raider = SendDownTheRoad("raider");
    ASSERT_TRUE(battle.RunUntil([&] { return IsDown(dummy); }, 20));
    // The raider's bow reaches 3, so it shoots the dummy from before x = 10, and then goes on by
    // itself.
    EXPECT_LT(battle.Position(raider).x, 10);
    EXPECT_TRUE(battle.RunUntil([&] { return battle.Position(raider).x > 15; }, 6));
}

TEST_F(Creeps, OneWithoutALaneTurnsJungleCreepAndGoesForTheShip) {
    const Entity ship = battle.Spawn("ship", {8, 8});
    const Entity creep = battle.Spawn("creep", {0, 8}, Battle::Enemy);
    battle.Step(3);
    EXPECT_EQ(Mind(creep).BehaviorType, BehaviorType::TdJungleCreep);
    // The one warning after three steps shows that the change of type is made once and not
    // repeated each frame.
    EXPECT_EQ(battle.Logged.Warnings(),
              std::vector<std::string>{"Unit <creep> has no waypoint assigned as <TdCreep>. "
                                       "Converted to TdJungleCreep."});
    EXPECT_TRUE(battle.RunUntil([&] { return battle.Health(ship) < 100; }, 10));

    // Thrown out of its area, it walks back in before it fights on.
    battle.Position(creep).x = -12;
    battle.Step();
    EXPECT_EQ(Mind(creep).BehaviorState, BehaviorState::ResetPosition);
    EXPECT_TRUE(battle.RunUntil([&] { return IsDown(ship); }, 30));
}

TEST_F(Creeps, FearBreaksOffAFightAndDrivesACreepBackUntilItEnds) {
    const Entity hero = battle.Spawn("hero", {14, 0});
    const Entity creep = SendDownTheRoad("creep");
    ASSERT_TRUE(battle.RunUntil([&] { return AreEngaged(hero, creep); }));
    const FP caughtAt = battle.Position(creep).x;
    Tag(creep, "gt_fear", 2);
    battle.Run(2);
    // 2 seconds of flight could cover 4 units; asking for 2 leaves room for the turn and for the
    // fight breaking off.
    EXPECT_LT(battle.Position(creep).x, caughtAt - 2);
    EXPECT_NE(Mind(creep).EngageStatus, EngageStatus::Engaged);
    EXPECT_TRUE(battle.RunUntil([&] { return AreEngaged(hero, creep); }, 5));
}

// Both tags are on at once. Fear would drive the creep steadily back along the road, so staying
// within 3 of the start, yet not on it, shows that polymorph decides.
TEST_F(Creeps, PolymorphOutranksFearAndKeepsACreepWanderingOnTheRoad) {
    const Entity creep = SendDownTheRoad("creep");
    battle.Run(3);
    const FVector start = battle.Position(creep);
    Tag(creep, "gt_fear", 5);
    Tag(creep, "gt_polymorph", 5);
    for (int frame = 0; frame < 75; ++frame) {
        battle.Step();
        EXPECT_LE(FMath::Abs(battle.Position(creep).z), FP(0.51));
    }
    EXPECT_NE(battle.Position(creep), start);
    EXPECT_LT(DistanceTo(creep, start.xz()), 3);
    EXPECT_TRUE(battle.RunUntil([&] { return battle.Position(creep).x > 15; }, 8));
    // The flag must be cleared once the tags run out, or the creep could not be engaged for the
    // rest of its way.
    EXPECT_FALSE(Mind(creep).NoEngaged);
}

// The corpse lasts through nine steps and goes in the tenth. The dummy's type has no behavior
// entry, so nothing clears its corpse away.
TEST_F(Creeps, ACorpseLiesForHalfASecondUnlessItHasNoAi) {
    const Entity creep = SendDownTheRoad("creep");
    const Entity dummy = battle.Spawn("dummy");
    battle.Actions().EnqueueKillAction(creep, creep);
    battle.Actions().EnqueueKillAction(dummy, dummy);
    battle.Step(9);
    EXPECT_TRUE(battle.Exists(creep));
    battle.Step();
    EXPECT_FALSE(battle.Exists(creep));
    battle.Run(2);
    EXPECT_TRUE(battle.Exists(dummy));
}

}  // namespace
}  // namespace QELM::Engine
