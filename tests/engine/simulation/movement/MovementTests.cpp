/*
 * Checks how units walk lanes, find paths, turn and keep out of each other's way. Most tests spawn
 * units in a battle, give an order to the move system or through a queued action, run frames and
 * compare positions and component state. The stride tests call the single-frame movement function
 * directly with components of their own. A battle needs a step after spawning before systems are
 * asked about the new units, and tests with walls install a navigation mesh that all battles share
 * while it is active.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/simulation/core/TagSystem.h"
#include "engine/simulation/movement/MoveSystem.h"
#include "engine/simulation/movement/PathfindingSystem.h"
#include "engine/simulation/movement/Stride.h"
#include "tests/engine/simulation/Battle.h"

namespace QELM::Engine {
namespace {

using Platform::Navigation::NavMesh;
using testing::IsEmpty;

// The numbers below depend on these figures: at speed 2 a dummy needs a second for every 2 units
// of way, and a radius of 0.3 makes bodies 0.6 wide. Units with a baseUnit take over its
// components.
constexpr std::string_view Module = R"({"units": {
    "dummy": {"components": {"movement": {"moveSpeed": 2}, "unitStats": {"radius": 0.3}}},
    "turner": {"baseUnit": "dummy", "components": {"turning": {"turningSpeed": 360}}},
    "bat": {"components": {"movement": {"moveSpeed": 16, "unitHeight": 3}}},
    "creep": {"baseUnit": "dummy", "components": {"behavior": {"behaviorType": "TD_CREEP"}}},
    "hero": {"baseUnit": "dummy", "components": {"behavior": {"behaviorType": "TD_HERO"}}}}})";

// Starts the unit at the first node of the road. The dispersal tells where across the road it
// walks, from one edge at 0 to the other at 1.
void WalkRoad(Battle& battle, Entity unit, FP dispersal) {
    battle.System<MoveSystem>().MoveAlongWaypoints(
        unit, battle.Data->WaypointsData.GetWaypointsId("road"), 0, dispersal);
    // Set by hand, since this calls the move system directly instead of queueing the waypoint
    // action that other tests use.
    battle.Get<MovementComponent>(unit).MoveType = MoveType::Waypoints;
}

bool Arrives(Battle& battle, Entity unit) {
    return battle.RunUntil(
        [&] { return bool(battle.Get<MovementComponent>(unit).ReachDestination); });
}

TEST(LaneWalking, AUnitKeepsItsPlaceAcrossTheRoadAndCountsDownWhatIsLeft) {
    Battle battle(Module);
    const Entity unit = battle.Spawn("dummy", {0, 0.5});
    battle.Step();
    // With edges at z = 1 and z = -1, a dispersal of 0.25 gives 1 - 0.25 * 2 = 0.5, the line on
    // which the unit was spawned, so its z should hardly change.
    WalkRoad(battle, unit, 0.25);
    const auto& lane = battle.Get<WaypointsMoveComponent>(unit);

    ASSERT_TRUE(battle.RunUntil([&] { return battle.Position(unit).x > 12; }));
    EXPECT_EQ(lane.WaypointsNodeIndex, 2);
    // What is left shrinks as x grows, so the two add up to the road's length of 20 wherever the
    // unit is.
    EXPECT_NEAR((lane.RemainingDistance() + battle.Position(unit).x).AsFloat(), 20, 0.13);
    EXPECT_NEAR(battle.Position(unit).z.AsFloat(), 0.5, 0.01);

    ASSERT_TRUE(Arrives(battle, unit));
    // The finished state and the standing event are read two frames after the arrival flag, so the
    // walk has time to wind up.
    battle.Step(2);
    EXPECT_EQ(lane.WaypointsMoveState, WaypointsMoveState::Finished);
    EXPECT_EQ(battle.Position(unit), FVector(FP(20), FP(0), FP(0.5)));
    // One walk and one stand for the whole road: passing the node in the middle must not stop and
    // restart the unit.
    EXPECT_EQ(battle.Actors().OfType(ActorEventType::UnitWalk).size(), 1u);
    EXPECT_EQ(battle.Actors().OfType(ActorEventType::UnitStand).size(), 1u);
    EXPECT_THAT(battle.Logged.Errors(), IsEmpty());
}

TEST(LaneWalking, NodesWithinOneStepAreSkippedAndEachSegmentCountsOnce) {
    // The first three nodes lie 0.25 apart, far less than the bat covers in a frame at speed 16,
    // so one step passes several of them.
    Battle battle(Module, R"({"road": {"Route": [[[0,0,1], [0,0,-1]], [[0.25,0,1], [0.25,0,-1]],
        [[0.5,0,1], [0.5,0,-1]], [[8,0,1], [8,0,-1]], [[18,0,1], [18,0,-1]]]}})");
    const Entity bat = battle.Spawn("bat", {-0.125, 0});
    battle.Step();
    WalkRoad(battle, bat, 0.5);
    battle.Step(3);
    EXPECT_EQ(battle.Get<WaypointsMoveComponent>(bat).WaypointsNodeIndex, 3);
    // The bat heads for the node at x = 8, and the distance kept is what follows that node: 18 - 8
    // = 10. Taking a skipped segment of 0.25 off twice would show here.
    EXPECT_EQ(battle.Get<WaypointsMoveComponent>(bat).RemainingNodeDistance, FP(10));
    // The height of 3 comes from the bat's unitHeight, and z = 0 from a dispersal of 0.5, halfway
    // between the edges.
    EXPECT_EQ(battle.Get<MovementComponent>(bat).TargetPosition, FVector(8, 3, 0));
}

TEST(LaneWalking, AFrightenedCreepWalksBackAndThenOnAgain) {
    Battle battle(Module);
    const Entity creep = battle.Spawn("creep", {}, Battle::Enemy);
    battle.Actions().EnqueueSetUnitWaypointsAction(creep, 1, 0.5);
    ASSERT_TRUE(battle.RunUntil([&] { return battle.Position(creep).x > 12; }));
    battle.System<TagSystem>().AddTag(creep, 1, "gt_fear", 3, 1);
    battle.Run(3);
    // Three seconds of walking back at speed 2 from x = 12 give 12 - 3 * 2 = 6.
    EXPECT_NEAR(battle.Position(creep).x.AsFloat(), 6, 0.5);
    EXPECT_TRUE(battle.RunUntil([&] { return battle.Position(creep).x > 19; }));
}

TEST(LaneWalking, ALaneThatCannotBeWalkedDoesNotStartTheUnit) {
    Battle battle(Module);
    const Entity unit = battle.Spawn("dummy");
    MoveSystem& move = battle.System<MoveSystem>();
    // A start index of 3 on this lane leaves nothing to walk, so it counts as finished and logs
    // nothing. Lane 0 is refused as paused, and accounts for the single error expected below.
    EXPECT_EQ(move.MoveAlongWaypoints(unit, 1, 3, 0), WaypointsMoveState::Finished);
    EXPECT_EQ(move.MoveAlongWaypoints(unit, 0, 0, 0), WaypointsMoveState::Paused);
    EXPECT_THAT(battle.Logged.Errors(), testing::ElementsAre("Invalid waypoint <>"));
}

/// A yard of 10 by 10, with a wall from (4, 0) to (6, 8).
class WalledYard : public testing::Test {
protected:
    // The triangles cover the strip left of the wall, the part above it and the strip right of it.
    // No triangle covers the wall itself, so the one way across leads over z = 8. The mesh is
    // installed before a test body creates its battle.
    WalledYard() {
        NavMesh::SetActive(std::make_shared<NavMesh>(
            std::vector<Vector2>{
                {0, 0}, {4, 0}, {4, 8}, {0, 10}, {10, 10}, {6, 8}, {6, 0}, {10, 0}},
            std::vector<std::array<int, 3>>{
                {0, 1, 2}, {0, 2, 3}, {2, 5, 3}, {3, 5, 4}, {5, 7, 4}, {5, 6, 7}}));
    }
    // The active mesh is global, so it is taken away again; otherwise later tests on open ground
    // would find this wall.
    ~WalledYard() override { NavMesh::SetActive(nullptr); }
};

TEST_F(WalledYard, AHeroIsOrderedRoundTheWallAndArrivesExactly) {
    Battle battle(Module);
    const Entity hero = battle.Spawn("hero", {2, 1});
    // Goals such as 1/3 and 1/7 have no exact binary form, yet the hero must stand on precisely
    // the stored value. The second goal lies on the other side, so the hero walks round the wall
    // in both directions.
    for (const FVector goal : {FVector(FP(8.1), 0, FP(1) / 3), FVector(FP(1) / 7, 0, FP(2.7))}) {
        battle.Actions().EnqueueCommandMoveToLocationAction(hero, goal);
        ASSERT_TRUE(battle.RunUntil([&] {
            const FVector at = battle.Position(hero);
            // Checked in every frame while waiting, not only on arrival. The margin of 0.01 lets
            // the path touch the wall's sides and corners.
            EXPECT_FALSE(at.x > 4.01 && at.x < 5.99 && at.z < 7.99) << "in the wall at " << at;
            return at == goal;
        }));
    }
    battle.Run(1);
    EXPECT_EQ(battle.Get<MovementComponent>(hero).MoveType, MoveType::Idle);
    EXPECT_THAT(battle.Logged.Errors(), IsEmpty());
}

TEST_F(WalledYard, AnOrderToNowhereChangesNothingAndOneToHereIsSoonDone) {
    Battle battle(Module);
    const Entity unit = battle.Spawn("dummy", {2, 1});
    battle.Step();
    MoveSystem& move = battle.System<MoveSystem>();
    // The point lies far outside the yard. The order is refused and must leave the unit idle
    // rather than half under way.
    EXPECT_FALSE(move.PathfindingTo(unit, {90, 0, 0}));
    EXPECT_EQ(battle.Get<MovementComponent>(unit).MoveType, MoveType::Idle);
    // A path of no length is still accepted, and has to end in the arrival flag like any other.
    EXPECT_TRUE(move.PathfindingTo(unit, battle.Position(unit)));
    EXPECT_TRUE(Arrives(battle, unit));

    FVector nearest;
    // A point 3 outside the yard is brought to its edge and its height of 9 is dropped. One 30
    // outside is too far off, and the query fails.
    EXPECT_TRUE(battle.System<PathfindingSystem>().PointQuery({-3, 9, 5}, nearest));
    EXPECT_EQ(nearest, FVector(0, 0, 5));
    EXPECT_FALSE(battle.System<PathfindingSystem>().PointQuery({-30, 0, 5}, nearest));
    EXPECT_THAT(battle.Logged.Errors(), IsEmpty());
}

// Only a target within the step is snapped to; one a hair beyond it takes another frame.
TEST(Stride, AUnitLandsOnItsTargetOnlyWhenTheStepReachesIt) {
    // Speed 4 over a frame of 0.25 / 4 makes a step of 0.25. A target at 0.25005 is therefore
    // missed in the first stride, which stops at 0.25, while 0.1 / 3 is reached without
    // overshooting.
    const struct {
        FP targetX;
        FP landsAt;
    } cases[] = {{FP(0.25005), FP(0.25)}, {FP(0.25), FP(0.25)}, {FP(0.1) / 3, FP(0.1) / 3}};
    for (const auto& c : cases) {
        MovementComponent movement(4);
        movement.MoveType = MoveType::MoveToPosition;
        movement.TargetPosition = movement.Destination = {c.targetX, 0, 0};
        TurningComponent turning;
        LastTurn lastTurn;
        FVector position;
        TakeStride(position, movement, turning, nullptr, 0.25f / 4, lastTurn);
        EXPECT_EQ(position, FVector(c.landsAt, 0, 0)) << c.targetX;
        // The second stride closes the tiny gap in the first case, and in the other two must leave
        // the unit where it already stands.
        TakeStride(position, movement, turning, nullptr, 0.25f / 4, lastTurn);
        EXPECT_EQ(position, movement.TargetPosition) << c.targetX;
    }
}

// An order to a point ends once the unit stands near it, so the step before must have put it
// exactly there: wherever the point lies, in about as many frames as the way takes, and no frame
// may carry the unit further than its speed.
TEST(Stride, AnOrderedWalkEndsExactlyOnItsPointWhereverThatLies) {
    const struct {
        FVector from;
        FVector to;
        FP speed;
    } cases[] = {{{FP(0.3), 0, FP(0.7)}, {FP(2.9), 0, FP(-1.3)}, 4},
                 {{FP(101.37), 0, FP(87.21)}, {FP(97.113), 0, FP(90.4)}, 4},
                 {{FP(612.77), 0, FP(-433.1)}, {FP(615.3), 0, FP(-431.9)}, 4},
                 {{FP(250.5), 0, FP(250.5)}, {FP(250.5) + FP::FromRaw(9000), 0, FP(250.5)}, 4},
                 {{FP(-100.3), FP(1.5), 0}, {FP(100.7), FP(1.5), 0}, 40},
                 // Its last stretch falls short by a fixed-point length's rounding.
                 {{FP::FromRaw(-1639497658293), 0, FP::FromRaw(-1088511705708)},
                  {FP::FromRaw(-1641405271975), 0, FP::FromRaw(-1067972188713)},
                  4}};
    constexpr float DeltaTime = 1.0f / 60;
    for (const auto& c : cases) {
        MovementComponent movement(c.speed);
        movement.MoveType = MoveType::MoveToPosition;
        movement.TargetPosition = movement.Destination = c.to;
        TurningComponent turning;
        LastTurn lastTurn;
        FVector position = c.from;
        const float stepLength = c.speed.AsFloat() * DeltaTime;
        // For the first case the way is about 3.28 and a step 4 / 60, so 49.2 steps round up to 50
        // frames.
        const int frames =
            static_cast<int>(std::ceil(FVector::Distance(c.from, c.to).AsFloat() / stepLength));
        // Allows two strides beyond the computed count, for the snap to the point and the change
        // to idle.
        for (int frame = 0; frame <= frames + 1 && movement.MoveType != MoveType::Idle; ++frame) {
            const FVector before = position;
            TakeStride(position, movement, turning, nullptr, DeltaTime, lastTurn);
            // The factor leaves room for rounding in the measured lengths, but not for a step that
            // is really longer.
            EXPECT_LE(FVector::Distance(before, position).AsFloat(), stepLength * 1.000001f)
                << c.from << " frame " << frame;
        }
        EXPECT_EQ(movement.MoveType, MoveType::Idle) << c.from;
        EXPECT_EQ(position, c.to) << c.from;
    }
}

// A unit held in a crowd turns the same way every frame, so the turn is remembered: turning it
// away by hand, its target or its rotation, must not go unnoticed.
TEST(Turning, AHeldUnitTurnedAwayByHandTurnsBackToWhereItWants) {
    Battle battle(Module);
    const Entity unit = battle.Spawn("turner");
    battle.Step();
    battle.System<MoveSystem>().MoveToLocation(unit, {10, 0, 0}, false);
    // Blocking keeps the unit on its spot, so the direction to its goal, and with it the rotation
    // it wants, stays the same from frame to frame.
    battle.Get<MovementComponent>(unit).Blocked = true;
    auto& turning = battle.Get<TurningComponent>(unit);
    auto& rotation = battle.Get<RotationComponent>(unit);
    const auto angleToEast = [&] {
        return FQuaternion::Angle(rotation.Value(), FQuaternion::LookRotation({1, 0, 0}));
    };
    battle.Run(1);
    const FQuaternion wanted = turning.TargetRotation();
    ASSERT_LT(angleToEast().AsFloat(), 0.5f);

    // Changes the target behind the system's back. One step must bring back exactly the earlier
    // target, which a remembered turn that is not compared with the component would fail to do.
    turning.SetTargetRotation(FQuaternion::LookRotation({0, 0, -1}));
    battle.Step();
    EXPECT_EQ(turning.TargetRotation(), wanted);
    battle.Run(1);
    ASSERT_LT(angleToEast().AsFloat(), 0.5f);

    rotation.SetValue(FQuaternion::LookRotation({-1, 0, 0}));
    battle.Step();
    // Facing west it is 180 degrees off. After one frame it must still be more than 90 off, so the
    // turn back is gradual and not a snap.
    EXPECT_GT(angleToEast().AsFloat(), 90);
    battle.Run(1);
    EXPECT_LT(angleToEast().AsFloat(), 0.5f);
    EXPECT_EQ(battle.Position(unit), FVector());
}

TEST(Avoidance, ACrowdGathersAtOnePointWithoutOverlapAndComesToRest) {
    Battle battle(Module);
    battle.FrameSeconds = 1.0f / 60;
    std::vector<Entity> crowd;
    for (int i = 0; i < 30; ++i) {
        // A grid of six columns 2 apart and five rows 3 apart, so that all start clear of one
        // another and come in from every side.
        crowd.push_back(battle.Spawn("dummy", {i % 6 * 2 - 5, i / 6 * 3 - 7}));
    }
    battle.Step();
    for (const Entity unit : crowd) {
        battle.System<MoveSystem>().MoveToLocation(unit, {}, false);
    }
    battle.Run(15);

    std::vector<FVector> resting;
    for (const Entity unit : crowd) {
        resting.push_back(battle.Position(unit));
    }
    battle.Run(2);
    // Starts at 1, well above the width of a body, so only pairs nearer than that lower it. The
    // limit of 0.57 allows bodies to overlap by 0.03.
    float closest = 1;
    for (size_t i = 0; i < crowd.size(); ++i) {
        // Compared exactly: two further seconds must not shift anyone at all, so a crowd that
        // trembles fails.
        EXPECT_EQ(battle.Position(crowd[i]), resting[i]);
        EXPECT_LT(resting[i].magnitude().AsFloat(), 3);
        for (size_t j = 0; j < i; ++j) {
            closest = std::min(closest, FVector::Distance(resting[i], resting[j]).AsFloat());
        }
    }
    EXPECT_GT(closest, 0.57f) << "bodies are 0.6 wide";
}

// Agents of radius 1 in a circle of radius 2: one inside counts its whole area, one with its centre
// on the rim half of it, and one further out less again.
TEST(Avoidance, TheDensityInACircleSumsEveryAgentThatTouchesIt) {
    // The circle has four times an agent's area, so each agent inside adds 1/4. One on the rim
    // adds half of that, 0.125, and one at 2.5 a quarter of it, 0.0625. An agent alone gives 0 and
    // not 0.25, as it makes no crowd.
    const struct {
        const char* Name;
        std::vector<Vector2> Agents;
        float Density;
    } cases[] = {{"one alone", {{0, 0}}, 0},
                 {"two inside", {{0, 0}, {0.5f, 0}}, 0.5f},
                 {"two inside and one on the rim", {{0, 0}, {0.5f, 0}, {2, 0}}, 0.625f},
                 {"two inside and one further out", {{0, 0}, {0.5f, 0}, {0, -2.5f}}, 0.5625f},
                 {"two inside and one out of reach", {{0, 0}, {0.5f, 0}, {3.5f, 0}}, 0.5f}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Name);
        Battle battle(Module);
        PathfindingSystem& pathfinding = battle.System<PathfindingSystem>();
        for (const Vector2& at : each.Agents) {
            auto& agent = pathfinding.RvoSimulator.Add();
            agent.Position = at;
            agent.Radius = 1;
        }
        // Agents are found by the cells of the last step, which moves none of them.
        pathfinding.RvoSimulator.Step(0);
        EXPECT_FLOAT_EQ(pathfinding.AgentDensityInCircle({0, 0}, 2), each.Density);
    }
}

// Posts 0.6 wide packed edge to edge round the origin, `rings` deep round the one on it.
std::vector<FVector2> PostsRound(int rings) {
    std::vector<FVector2> posts;
    for (int q = -rings; q <= rings; ++q) {
        // The bounds keep q, r and q + r all between -rings and rings, which cuts a hexagon out of
        // the slanted grid: 1 post for 0 rings, 7 for 1 and 19 for 2.
        for (int r = std::max(-rings, -q - rings); r <= std::min(rings, rings - q); ++r) {
            // A step in q moves 0.6 along x. A step in r moves 0.3 along x and about 0.52 along z,
            // which is again a distance of 0.6, so neighbours just touch.
            posts.emplace_back(FP(0.6) * q + FP(0.3) * r, FP(0.6) * FMath::Sqrt(FP(0.75)) * r);
        }
    }
    return posts;
}

// A unit gives up a destination only for the crowd on it: alone it arrives, round a post that
// fills little of the ground it keeps pressing on, and at the rim of a crowd it comes to a stand.
TEST(Avoidance, AUnitGivesUpOnlyADestinationThatACrowdHolds) {
    // Arriving and giving up are separate outcomes: with a single post in the way the walker does
    // neither and is still trying when the time is over.
    const struct {
        const char* Name;
        std::vector<FVector2> Posts;
        bool Arrives;
        bool GivesUp;
    } cases[] = {{"nothing there", {}, true, false},
                 {"one post", PostsRound(0), false, false},
                 {"nineteen posts", PostsRound(2), false, true}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Name);
        // Posts have speed 0 and get no order, so the walker cannot push its way in by making them
        // walk off.
        Battle battle(R"({"units": {
            "walker": {"components": {"movement": {"moveSpeed": 2}, "unitStats": {"radius": 0.3}}},
            "post": {"components": {"movement": {"moveSpeed": 0}, "unitStats": {"radius": 0.3}}}}})");
        battle.FrameSeconds = 1.0f / 60;
        for (const FVector2& at : each.Posts) {
            battle.Spawn("post", at);
        }
        const Entity walker = battle.Spawn("walker", {4, 0});
        battle.Step();
        battle.System<MoveSystem>().MoveToLocation(walker, {}, false);
        const auto& movement = battle.Get<MovementComponent>(walker);
        bool gaveUp = false;
        // 600 frames of 1/60 are ten seconds, while the way of 4 at speed 2 takes two, so a walker
        // that has not arrived by then was held up.
        for (int frame = 0; frame < 600 && !movement.ReachDestination; ++frame) {
            battle.Step();
            // Remembered once seen, because the flag is read every frame and need not still be set
            // at the end.
            gaveUp = gaveUp || movement.BlockedByRVO;
        }
        EXPECT_EQ(bool(movement.ReachDestination), each.Arrives);
        EXPECT_EQ(gaveUp, each.GivesUp);
        // The outer posts of the nineteen stand up to 1.2 from the middle, so a walker touching
        // one is at most about 1.8 away.
        EXPECT_LT(battle.Position(walker).magnitude().AsFloat(), 2);
    }
}

TEST(Avoidance, AnAgentComesNearTheLanesEndAndGoesWithItsUnit) {
    Battle battle(Module);
    const Entity creep = battle.Spawn("creep", {}, Battle::Enemy);
    battle.Actions().EnqueueSetUnitWaypointsAction(creep, 1, 0.5);
    PathfindingSystem& pathfinding = battle.System<PathfindingSystem>();
    // Until this point the creep has no agent. It gets one at about x = 17, which is 3 before the
    // end of the road.
    ASSERT_TRUE(battle.RunUntil([&] { return pathfinding.GetRVOAgent(creep) != nullptr; }));
    EXPECT_NEAR(battle.Position(creep).x.AsFloat(), 17, 0.3);

    battle.Entities().DestroyEntity(creep);
    // Spawned straight after the creep is destroyed, so it may take the place that was freed; it
    // must not inherit the creep's agent before a step gives it one of its own.
    const Entity heir = battle.Spawn("hero");
    EXPECT_EQ(pathfinding.GetRVOAgent(heir), nullptr);
    battle.Step();
    EXPECT_EQ(pathfinding.RvoSimulator.Count(), 1u);
    EXPECT_EQ(pathfinding.GetRVOAgent(heir)->Layer, RVOLayer::TdHero);
}

// Agents are found by each unit's place in the store, which changes when another unit goes.
TEST(Avoidance, EachUnitKeepsItsOwnAgentWhenOthersLeaveTheStore) {
    Battle battle(Module);
    std::vector<Entity> crowd;
    for (int i = 0; i < 6; ++i) {
        // The units stand 3 apart and walk straight along z, so each keeps an x of its own by
        // which its agent can be recognised.
        crowd.push_back(battle.Spawn("dummy", {i * 3, 0}));
    }
    battle.Step();
    for (const Entity unit : crowd) {
        battle.System<MoveSystem>().MoveToLocation(unit, {battle.Position(unit).x, 0, 10}, false);
    }
    battle.Step(2);
    PathfindingSystem& pathfinding = battle.System<PathfindingSystem>();
    // The list copies both entities before the loop starts, so the second is the unit that was
    // fourth at first, although the vector has shrunk by then.
    for (const Entity gone : {crowd[0], crowd[3]}) {
        battle.Entities().DestroyEntity(gone);
        std::erase(crowd, gone);
        battle.Step(2);
        ASSERT_EQ(pathfinding.RvoSimulator.Count(), crowd.size());
        for (const Entity unit : crowd) {
            const auto* agent = pathfinding.GetRVOAgent(unit);
            ASSERT_NE(agent, nullptr);
            // An agent mixed up with a neighbour's would be off by at least 3 here, so an exact
            // comparison of x tells them apart.
            EXPECT_EQ(agent->Position.x, battle.Position(unit).x.AsFloat());
            EXPECT_GT(battle.Position(unit).z.AsFloat(), 0);
        }
    }
}

// Whether a unit has turned near enough to walk is worked out once for units that stand turned
// alike one after another; each is still held by its own rotation and the one it turns to. The
// units are kept from turning, so that both stay as they are set.
TEST(Avoidance, OfTwoSentOneWayOnlyTheOneTurnedThatWayWalksAtOnce) {
    const FQuaternion east = FQuaternion::LookRotation({1, 0, 0});
    const FQuaternion west = FQuaternion::LookRotation({-1, 0, 0});
    // Both orders are tried, since a result remembered from the first unit could wrongly be used
    // for the second. A unit is held when its rotation differs from its target, even if it already
    // faces the goal in the east.
    const struct {
        const char* Name;
        FQuaternion Rotations[2];
        FQuaternion Targets[2];
        bool Held[2];
    } cases[] = {{"the second turned away", {east, west}, {east, east}, {false, true}},
                 {"the first turned away", {west, east}, {east, east}, {true, false}},
                 {"the second turning away", {east, east}, {east, west}, {false, true}},
                 {"the first turning away", {east, east}, {west, east}, {true, false}}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Name);
        Battle battle(Module);
        const Entity units[] = {battle.Spawn("dummy"), battle.Spawn("dummy")};
        battle.Step();
        for (int i = 0; i < 2; ++i) {
            // Both units share a spot and a goal, so they differ in rotation and target alone. The
            // order comes first, so that it cannot overwrite the rotations set after it.
            battle.System<MoveSystem>().MoveToLocation(units[i], {10, 0, 0}, false);
            battle.Get<RotationComponent>(units[i]).SetValue(each.Rotations[i]);
            auto& turning = battle.Get<TurningComponent>(units[i]);
            turning.SetTargetRotation(each.Targets[i]);
            turning.TurningSpeed = 0;
        }
        battle.Step();
        for (int i = 0; i < 2; ++i) {
            const auto* agent = battle.System<PathfindingSystem>().GetRVOAgent(units[i]);
            ASSERT_NE(agent, nullptr);
            EXPECT_EQ(agent->Locked, each.Held[i]) << "unit " << i;
        }
    }
}

// A turn is worked out once for units that turn alike one after another; one that turns faster,
// or toward another rotation, still turns its own way.
TEST(Turning, UnitsTurnAlikeOnlyWhenTheyTurnFromAndToTheSameAtTheSameSpeed) {
    const FQuaternion east = FQuaternion::LookRotation({1, 0, 0});
    const FQuaternion north = FQuaternion::LookRotation({0, 0, 1});
    const FQuaternion south = FQuaternion::LookRotation({0, 0, -1});
    // North and south lie 90 degrees to either side of east, so a unit that wrongly copied the
    // first one's turn would end on the opposite side of its start.
    const struct {
        const char* Name;
        FQuaternion SecondTarget;
        FP SecondSpeed;
        bool Alike;
    } cases[] = {
        {"alike", north, 90, true}, {"faster", north, 180, false}, {"elsewhere", south, 90, false}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Name);
        Battle battle(Module);
        const Entity units[] = {battle.Spawn("dummy"), battle.Spawn("dummy")};
        battle.Step();
        for (int i = 0; i < 2; ++i) {
            battle.Get<RotationComponent>(units[i]).SetValue(east);
            auto& turning = battle.Get<TurningComponent>(units[i]);
            turning.SetTargetRotation(i == 0 ? north : each.SecondTarget);
            turning.TurningSpeed = i == 0 ? 90 : each.SecondSpeed;
        }
        // A single frame, because the speeds show only on the way: given long enough, the faster
        // unit and the slower one would both end up facing north.
        battle.Step();
        const FQuaternion first = battle.Get<RotationComponent>(units[0]).Value();
        // Makes sure that a turn took place; two units that had not moved would also count as
        // alike.
        EXPECT_NE(first, east);
        EXPECT_EQ(battle.Get<RotationComponent>(units[1]).Value() == first, each.Alike);
    }
}

}  // namespace
}  // namespace QELM::Engine
