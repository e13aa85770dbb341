/*
 * Checks how heroes and other controllable units divide their time between orders, fights and
 * their home, the point in DefenseAreaCenter. Tests place units on or beside the road, queue an
 * order or none, run the battle for some seconds and then compare positions, health and the state
 * in BehaviorComponent. Positions are compared exactly where a unit is expected to settle, and
 * with a margin where it is still fighting or following. The last test asks the facing check
 * directly instead of running a battle.
 */
#include "engine/simulation/ai/BehaviorSystem.h"
#include "engine/simulation/ai/Facing.h"
#include "tests/engine/simulation/ai/Skirmish.h"

namespace QELM::Engine {
namespace {

using Heroes = Skirmish;

TEST_F(Heroes, AMoveOrderEndsTheFightMovesHomeAndBringsThePet) {
    const Entity hero = battle.Spawn("hero", {6, 0});
    const Entity pet = Recruit(hero, "pet", 1)[0];
    const Entity creep = SendDownTheRoad("creep");
    // Asks only the creep, since either the hero or its pet may be the one that holds it.
    ASSERT_TRUE(battle.RunUntil([&] { return Mind(creep).EngageStatus == EngageStatus::Engaged; }));

    const FVector goal(6, 0, 8);
    battle.Actions().EnqueueCommandMoveToLocationAction(hero, goal);
    battle.Run(8);
    // The way from the road is at most a few units long at a speed of 2, so 8 seconds cover it
    // with time to settle.
    EXPECT_EQ(battle.Position(hero), goal);
    EXPECT_EQ(Mind(hero).DefenseAreaCenter, goal);
    EXPECT_EQ(Mind(hero).BehaviorState, BehaviorState::RandomAttack);
    EXPECT_LT(DistanceTo(pet, goal.xz()), 1.5);
    // The creep gets this far only if the order has let it go; one that was still engaged would be
    // standing near its opponent.
    EXPECT_GT(battle.Position(creep).x, 15);
    EXPECT_EQ(battle.Actors().OfType(ActorEventType::UnitMoveCommandReceived).size(), 1u);
}

// The bystander stands 1 off the straight way to the prey, well inside the search range of 3, so a
// hero that looked for targets on its way would hit it. The 3 seconds after the kill would also
// show the hero turning back if its home were still at the start.
TEST_F(Heroes, AnAttackOrderHuntsOneEnemyPastOthers) {
    const Entity hero = battle.Spawn("hero", {0, 5});
    const Entity bystander = battle.Spawn("dummy", {5, 6}, Battle::Enemy);
    const Entity prey = battle.Spawn("dummy", {12, 5}, Battle::Enemy);
    battle.Actions().EnqueueCommandMoveToUnitAction(hero, prey);
    ASSERT_TRUE(battle.RunUntil([&] { return IsDown(prey); }, 20));
    battle.Run(3);
    EXPECT_EQ(battle.Health(bystander), 100);
    EXPECT_LT(DistanceTo(hero, {12, 5}), 1) << "its home has followed it";
    EXPECT_EQ(battle.Actors().OfType(ActorEventType::UnitAttackCommandReceived).size(), 1u);
}

TEST_F(Heroes, AnOrderOnAFriendACorpseOrNobodyIsAWalkOrNothing) {
    const Entity hero = battle.Spawn("hero", {0, 5});
    const Entity ally = battle.Spawn("dummy", {4, 5});
    const Entity corpse = battle.Spawn("dummy", {0, 9}, Battle::Enemy);
    battle.Actions().EnqueueKillAction(corpse, corpse);
    const auto order = [&](Entity target) {
        battle.Actions().EnqueueCommandMoveToUnitAction(hero, target);
        battle.Run(5);
    };
    order(ally);
    // It stops where the two would touch, less the smallest step of FP, and stands on that point.
    const FP radius = battle.Get<UnitStatsComponent>(hero).Radius;
    // The point above takes the hero's radius off twice, which is right only while both units have
    // the same one.
    ASSERT_EQ(battle.Get<UnitStatsComponent>(ally).Radius, radius);
    const FVector touching(FP(4) - radius - radius - FP::FromRaw(1), 0, 5);
    EXPECT_EQ(Mind(hero).TargetPosition, touching);
    EXPECT_EQ(battle.Position(hero), touching);
    // The dead dummy still lies there, so the order becomes a walk right onto its spot, without
    // the gap kept to a living friend.
    order(corpse);
    EXPECT_EQ(battle.Position(hero), FVector(0, 0, 9));
    // The removal is queued ahead of the order, so the order finds its target gone. Neither this
    // nor an order on the hero itself may move it.
    battle.Actions().EnqueueRemoveUnitAction(ally, ally);
    order(ally);
    order(hero);
    EXPECT_EQ(battle.Position(hero), FVector(0, 0, 9));
}

TEST_F(Heroes, AnAttackMoveClearsTheWayAndSettlesAtItsGoal) {
    for (const char* type : {"hero", "squire"}) {
        SCOPED_TRACE(type);
        const Entity unit = battle.Spawn(type, {0, 5});
        const Entity enemy = battle.Spawn("dummy", {5, 6}, Battle::Enemy);
        const FVector goal(12, 0, 5);
        battle.Actions().EnqueueMoveAttackToLocationAction(unit, goal);
        // The dummy takes ten hits of 10, one each 0.5 seconds, so about 5 seconds, and the 12
        // units of road take 6 at a speed of 2. The 20 seconds leave room for both.
        battle.Run(20);
        EXPECT_TRUE(IsDown(enemy));
        EXPECT_EQ(battle.Position(unit), goal);
        EXPECT_EQ(Mind(unit).DefenseAreaCenter, goal);
        battle.Actions().EnqueueRemoveUnitAction(unit, unit);
        battle.Actions().EnqueueRemoveUnitAction(enemy, enemy);
    }
}

TEST_F(Heroes, LeftAloneTheyFightWhatComesByAndWalkHome) {
    for (const char* type : {"hero", "squire"}) {
        SCOPED_TRACE(type);
        const Entity unit = battle.Spawn(type, {8, 1});
        const Entity creep = SendDownTheRoad("creep");
        ASSERT_TRUE(battle.RunUntil([&] { return AreEngaged(unit, creep); }, 10));
        ASSERT_TRUE(battle.RunUntil([&] { return IsDown(creep); }, 10));
        // Without this the check of the way home would prove nothing, as a unit that never left
        // would pass it too.
        EXPECT_GT(DistanceTo(unit, {8, 1}), 0.3);
        battle.Run(5);
        EXPECT_EQ(battle.Position(unit), FVector(8, 0, 1));
        battle.Actions().EnqueueRemoveUnitAction(unit, unit);
    }
}

TEST_F(Heroes, TwoOpposedOnesFightWhereTheyMeet) {
    // The rivals start 2.5, 2.5 and about 1.8 apart, all within the search range of 3, and along
    // different directions. Both look for a target at once, so they must settle on a spot between
    // them and neither chase past the other nor stand waiting.
    for (const FVector2 at : {FVector2(12.5, 10), FVector2(10, 12.5), FVector2(8.5, 9)}) {
        SCOPED_TRACE(at.ToString());
        const Entity hero = battle.Spawn("hero", {10, 10});
        const Entity rival = battle.Spawn("hero", at, Battle::Enemy);
        battle.Run(5);
        EXPECT_TRUE(AreEngaged(hero, rival));
        for (const Entity unit : {hero, rival}) {
            EXPECT_LT(battle.Health(unit), 100);
            EXPECT_LT(DistanceTo(unit, {10, 10}), 4);
            battle.Actions().EnqueueRemoveUnitAction(unit, unit);
        }
    }
}

// The way along z = 5 leads past the first dummy at a distance of 1, yet the sling, with a range
// of 3, must not fire there. At the goal (10, 5) the second dummy is about 2.2 away and in range,
// while the first is about 5.1 away, so its full health can be judged after the march as well.
TEST_F(Heroes, AnIndependentWeaponFindsItsOwnTargetButRestsOnTheMarch) {
    const Entity ranger = battle.Spawn("ranger", {0, 5});
    const Entity passed = battle.Spawn("dummy", {5, 6}, Battle::Enemy);
    const Entity reached = battle.Spawn("dummy", {12, 6}, Battle::Enemy);
    battle.Actions().EnqueueMoveToLocationAction(ranger, {10, 0, 5});
    battle.Run(8);
    EXPECT_EQ(battle.Health(passed), 100);
    EXPECT_LT(battle.Health(reached), 100);
    // The weapon keeps its target to itself; the unit's own target stays empty, so it does not
    // engage.
    EXPECT_TRUE(Mind(ranger).TargetEntity.IsNull());
    EXPECT_TRUE(battle.Actors().OfType(ActorEventType::UnitMoveCommandReceived).empty());
}

// Units of a crowd on one spot often turn toward the same point one after another, and the turn
// is worked out once for them. Each must still be told whether it faces the point from its own
// rotation, and a new spot or point gets a turn of its own.
TEST_F(Heroes, OfTwoOnOneSpotEachFacesAPointOrNotByItsOwnRotation) {
    const Entity toward = battle.Spawn("hero", {0, 5});
    const Entity away = battle.Spawn("hero", {0, 5});
    battle.Step();
    battle.Get<RotationComponent>(toward).SetValue(FQuaternion::LookRotation({1, 0, 0}));
    battle.Get<RotationComponent>(away).SetValue(FQuaternion::LookRotation({-1, 0, 0}));
    Ai::AiContext world(battle.System<BehaviorSystem>());
    const auto faces = [&](Entity unit, FVector point) {
        const Ai::AiUnit each{world, unit, battle.Get<BehaviorComponent>(unit)};
        return Ai::Facing(each, point, Ai::UnitAttackAngle).Faces();
    };
    // The two units take turns on the same points, so an answer kept from the unit before would be
    // wrong in the next row. The point (0, 0, 9) is a quarter turn from where toward looks.
    const struct {
        Entity Unit;
        FVector Point;
        bool Faces;
    } asked[] = {{toward, {8, 0, 5}, true}, {away, {8, 0, 5}, false},    {toward, {8, 0, 5}, true},
                 {away, {-8, 0, 5}, true},  {toward, {-8, 0, 5}, false}, {toward, {0, 0, 9}, false},
                 {away, {-8, 0, 5}, true}};
    for (const auto& [unit, point, expected] : asked) {
        EXPECT_EQ(faces(unit, point), expected)
            << (unit == toward ? "toward" : "away") << " facing " << point.ToString();
    }
    // The same point from elsewhere.
    battle.Position(away) = {0, 0, 1};
    // From here the point lies at (-8, 4), about 27 degrees off the direction the unit looks in,
    // where before it was straight ahead. A turn kept for the old spot would still say yes.
    EXPECT_FALSE(faces(away, {-8, 0, 5}));
}

}  // namespace
}  // namespace QELM::Engine
