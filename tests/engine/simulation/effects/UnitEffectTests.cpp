/*
 * Checks effects that create, move, sell, pay or command units, and the helpers that turn a role
 * such as caster or target into a unit or a position. Most tests load JSON, place units, apply an
 * effect and read the components it changed. Directions matter throughout: an offset is given as
 * forward and right, and its meaning depends on which frame the effect uses. Changes are queued as
 * actions, so a test must drain or apply before it reads them.
 */
#include "engine/simulation/effects/EffectHandlers.h"
#include "tests/engine/simulation/actions/ActionScenario.h"

namespace QELM::Engine {
namespace {

class UnitEffects : public ActionScenario {
protected:
    // The turn is only queued here and takes effect when the actions are next carried out.
    Entity SpawnFacingEast(int x, int z) {
        const Entity unit = Spawn("dummy", x, z);
        Actions().EnqueueSetUnitRotation(unit, FQuaternion::LookRotation(FVector::right));
        return unit;
    }

    /// On the middle of the lane, whose nodes lie at (0, 1), (10, 1) and (20, 1).
    Entity SpawnOnLane(int x, int nextNode) {
        const Entity unit = Spawn("dummy", x, 1);
        Actions().EnqueueSetUnitWaypointsAction(unit, 1, 0.5);
        Drain();
        Get<WaypointsMoveComponent>(unit).WaypointsNodeIndex = nextNode;
        return unit;
    }
};

TEST_F(UnitEffects, SpawnedUnitsStandInTheirHostsFrameAndGetTheFollowUp) {
    Load(
        R"({"effects": {"summon": {"spawn": {"unit": "barracks", "count": 3, "offset": {"forward": 2}, "effect": "hit"}}}})");
    // Caster and target differ on purpose: the team comes from the caster, while place and facing
    // come from the target. That unit stands at (5, 5) and faces along x, so 2 forward is (7, 5).
    Apply("summon", Spawn("dummy", 0, 0, Enemy), SpawnFacingEast(5, 5));
    EXPECT_THAT(UnitsOfType("barracks"), SizeIs(3));
    for (const Entity unit : UnitsOfType("barracks")) {
        EXPECT_THAT(Position(unit), IsNear(7, 5));
        EXPECT_THAT(Get<RotationComponent>(unit).GetWorldOrientation(), IsNear(1, 0));
        EXPECT_EQ(Get<UnitComponent>(unit).TeamId, Enemy);
        EXPECT_EQ(Health(unit), 90);
    }
}

TEST_F(UnitEffects, ASpawnsOwnerOutlivesTheCasterButALocationOwnsNothing) {
    Load(R"({"effects": {"byCaster": {"spawn": {"unit": "mage", "count": 1}},
                         "byPlayer": {"spawn": {"unit": "mage", "count": 1, "ownerPlayId": 2}},
                         "byTarget": {"spawn": {"unit": "mage", "count": 1, "owner": "TARGET_UNIT"}}}})");
    const Entity source = Spawn("dummy");
    const Entity gone = Spawn("dummy", 0, 0, Enemy);
    // The caster's record is made before the unit is removed, and it still supplies the player
    // that owns the first mage.
    const EffectCaster caster = CasterOf(gone);
    Remove(gone);
    for (const char* effect : {"byCaster", "byPlayer", "byTarget"}) {
        Actions().EnqueueEffect(EffectId(effect), caster, source, FVector::zero);
    }
    Drain();
    const auto mages = UnitsOfType("mage");
    ASSERT_THAT(mages, SizeIs(2));
    EXPECT_EQ(Get<UnitComponent>(mages[0]).PlayerId, Enemy);
    // An explicit owner player sets both team and player and takes precedence over the caster. The
    // third effect asks the target for an owner, but a place has none, so it spawns nothing and
    // logs an error.
    EXPECT_EQ(std::pair(Get<UnitComponent>(mages[1]).TeamId, Get<UnitComponent>(mages[1]).PlayerId),
              std::pair(2, 2));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Spawn effect <byTarget> failed.")));
}

TEST_F(UnitEffects, ABarracksFillsRalliesAndMorphsItsTroop) {
    Load(R"({"effects": {
        "fill": {"spawnTroop": {"unit": "dummy", "maxCount": 3, "spawnAtRallyPoint": true}},
        "extra": {"spawnTroop": {"unit": "dummy", "spawnCount": 1, "offset": {"x": -1}}},
        "rally": {"setRallyPoint": {"whichUnit": "CASTER_UNIT", "location": "TARGET_LOCATION"}},
        "train": {"morphTroop": {"targetUnit": "mage"}}}})");
    const Entity barracks = Spawn("barracks", 4, -3);
    // "extra" adds one troop, the first "fill" adds two to reach the maximum of 3, and the second
    // finds no room. The order decides which troop stands where.
    for (const char* effect : {"extra", "fill", "fill"}) {
        Apply(effect, barracks, barracks);
    }
    const auto troops = Troops(barracks);
    ASSERT_THAT(troops, SizeIs(3));
    // The offset of -1 puts the first troop at x 4 - 1 = 3 beside the barracks. The filled ones
    // start at the rally point (4, 1) and look along (0, -1), which points back to the barracks.
    EXPECT_THAT(Position(troops[0]), IsNear(3, -3));
    EXPECT_THAT(Position(troops[2]), IsNear(4, 1));
    EXPECT_THAT(Get<RotationComponent>(troops[2]).GetWorldOrientation(), IsNear(0, -1));

    const Entity hero = Spawn("dummy", 9, -3);
    Apply("rally", barracks, hero);
    Apply("train", barracks, barracks);
    // The barracks keeps its rally point relative to itself: (9, -3) minus its own (4, -3) is (5,
    // 0). The troops hold the same point in world coordinates.
    EXPECT_EQ(Get<RallyPointComponent>(barracks).RallyPointLocalPosition, FVector(5, 0, 0));
    // The morph keeps the entities: the mages are the same troops as before, so their membership
    // and rally data survive.
    EXPECT_EQ(UnitsOfType("mage"), troops);
    for (const Entity troop : troops) {
        EXPECT_EQ(Get<ChildrenComponent>(troop).RallyPoint, FVector(9, 0, -3));
        EXPECT_EQ(Get<ChildrenComponent>(troop).RallyPointUnit, hero);
    }
}

TEST_F(UnitEffects, SellingRefundsOnceAndRemovesInTheSameDrain) {
    Load(
        R"({"effects": {"half": {"sell": {"refund": 0.5}}, "bare": {"sell": {"refund": 0.5, "unitCostOnly": true}},
                         "flat": {"sell": {"valueType": "VALUE", "refund": 7}}, "scrap": {"remove": {}},
                         "twice": {"set": {"effectList": ["flat", "flat"]}}}})");
    // The barracks costs 100, and 50 is added below. Half of 150 is 75, half of the unit cost
    // alone is 50, and VALUE pays the 7 as given. In "twice" the second sale finds a unit already
    // sold and pays nothing.
    for (const auto& [effect, refund] :
         {std::pair{"half", 75}, {"bare", 50}, {"flat", 7}, {"scrap", 0}, {"twice", 7}}) {
        const Entity tower = Spawn("barracks");
        Get<UnitValueComponent>(tower).AdditionalCost = 50;
        // Gold carries over between rounds, so each one starts again from 0.
        Actions().EnqueueSetGold(1, 0);
        Apply(effect, tower, tower);
        EXPECT_EQ(Gold(), refund) << effect;
        EXPECT_FALSE(Entities().Exists(tower)) << effect;
    }
}

TEST_F(UnitEffects, GoldGoesToTheUnitsPlayerAndABountyIsReplaced) {
    Load(
        R"({"effects": {"quiet": {"addGold": {"amount": 1}}, "shown": {"addGold": {"amount": 25, "displayInUi": true}},
                         "bounty": {"setBounty": {"whichUnit": "TARGET_UNIT", "amount": 30}}}})");
    const Entity own = Spawn("dummy");
    const Entity enemy = Spawn("dummy", 0, 0, Enemy);
    Apply("quiet", own, enemy);
    Apply("shown", enemy, own);
    // The target's player receives the gold, not the caster's: the 1 went to the enemy's player,
    // and only the 25 arrived here.
    EXPECT_EQ(Gold(), 25);
    // Only the effect with displayInUi sends a message, and it names the unit that was the target.
    EXPECT_THAT(Messages<AddGoldEffectMessage>(),
                ElementsAre(Field(&AddGoldEffectMessage::E, own)));

    Actions().EnqueueSetUnitBounty(enemy, 10);
    Apply("bounty", own, enemy);
    // A new bounty replaces the old one, so the result is 30 and not 40.
    EXPECT_EQ(Get<UnitValueComponent>(enemy).Bounty, 30);
}

TEST_F(UnitEffects, DisengageFreesBothFightersAndStopMakesAUnitGuardWhereItStands) {
    Load(
        R"({"effects": {"part": {"disengage": {}}, "stop": {"stop": {"whichUnit": "TARGET_UNIT"}}}})");
    const Entity a = Spawn("dummy", 3, 4);
    const Entity b = Spawn("dummy");
    // The two fighters target each other by hand-written components, and the first is also marked
    // as moving, so both effects have something to undo.
    Get<BehaviorComponent>(a) = {.BehaviorState = BehaviorState::AttackTarget, .TargetEntity = b};
    Get<BehaviorComponent>(b).TargetEntity = a;
    Get<MovementComponent>(a).MoveType = MoveType::MoveToPosition;
    Apply("part", a, a);
    Apply("stop", a, a);
    // "part" was applied only to the first unit, yet its opponent is freed as well.
    for (const Entity unit : {a, b}) {
        EXPECT_TRUE(Get<BehaviorComponent>(unit).TargetEntity.IsNull());
        EXPECT_EQ(Get<BehaviorComponent>(unit).EngageStatus, EngageStatus::DisEngaged);
    }
    EXPECT_FALSE(Actions().IsUnitMoving(a));
    EXPECT_EQ(Get<BehaviorComponent>(a).BehaviorState, BehaviorState::RandomAttack);
    // After "stop" the unit defends the place where it stands, here (3, 4).
    EXPECT_EQ(Get<BehaviorComponent>(a).DefenseAreaCenter, FVector(3, 0, 4));
}

TEST_F(UnitEffects, ATeleportsOffsetNeedsADirection) {
    const struct {
        const char* Frame;
        int X, Z;
    } cases[] = {{"", 0, 5},
                 {R"(, "offsetStart": "CASTER_UNIT", "offsetEnd": "CASTER_UNIT")", 2, 4},
                 {R"(, "offsetStart": "CASTER_UNIT", "offsetEnd": "TARGET_UNIT")", 1, 7}};
    for (const auto& c : cases) {
        Load(fmt::format(
            R"({{"effects": {{"blink": {{"teleport": {{"whichUnit": "CASTER_UNIT", "to": "TARGET_UNIT",
            "offset": {{"forward": 2, "right": 1}}{}}}}}}}}})",
            c.Frame));
        const Entity unit = SpawnFacingEast(0, 0);
        Apply("blink", unit, Spawn("dummy", 0, 5));
        EXPECT_THAT(Position(unit), IsNear(c.X, c.Z)) << c.Frame;
    }
}

// Nodes 0, 1 and 2 lie at x 0, 10 and 20. From 12 heading for node 2, a slide of -5 passes node 1
// and ends at 7, so node 1 is ahead again. Slides of 99 and -99 stop at x 20 and x 0. Node 3
// stands for a unit that has passed the last node, and sliding back makes it aim at node 2 again.
TEST_F(UnitEffects, ASlideAlongTheLaneStopsAtItsEndsAndAimsAtTheNodeAhead) {
    const struct {
        int X, Node, Distance, XAfter, NodeAfter;
    } cases[] = {{0, 1, 3, 3, 1},   {0, 1, 12, 12, 2},  {5, 1, 99, 20, 2},  {12, 2, -1, 11, 2},
                 {12, 2, -5, 7, 1}, {12, 2, -99, 0, 0}, {20, 3, -4, 16, 2}, {-2, 0, -1, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{} from {}", c.Distance, c.X));
        Load(fmt::format(
            R"({{"effects": {{"slide": {{"teleportAlongWaypoint": {{"whichUnit": "TARGET_UNIT", "distance": {}}}}}}}}})",
            c.Distance));
        const Entity unit = SpawnOnLane(c.X, c.Node);
        Apply("slide", unit, unit);
        EXPECT_THAT(Position(unit), IsNear(c.XAfter, 1));
        EXPECT_EQ(Get<WaypointsMoveComponent>(unit).WaypointsNodeIndex, c.NodeAfter);
        // The movement target must agree with the node index, or the unit would walk on to the
        // node it was heading for before the slide.
        EXPECT_THAT(Get<MovementComponent>(unit).TargetPosition, IsNear(10 * c.NodeAfter, 1));
    }
}

TEST_F(UnitEffects, AUnitJoinsALaneByNameByExampleOrByNearness) {
    const struct {
        const char* Settings;
        int Node;
        double Dispersal;
    } cases[] = {
        {R"({"waypointsName": "road"})", 0, 0.125},
        {R"({"fromUnit": "CASTER_UNIT"})", 2, 0.625},
        {R"({"fromUnit": "CASTER_UNIT"}, "useNaturalDispersal": true)", 2, 0.375},
        {R"({"nearestWaypoint": {}})", 1, 0.5},
        {R"({"fromUnit": "NONE"}, "useNaturalDispersal": true)", 1, 0.375},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Settings);
        // Some settings close the waypoints object themselves and add a sibling key, so the
        // placeholder must remain the last value of setWaypoints.
        Load(fmt::format(
            R"({{"effects": {{"join": {{"setWaypoints": {{"target": "TARGET_UNIT", "dispersalOffset": 0.125, "waypoints": {}}}}}}}}})",
            c.Settings));
        const Entity unit = Spawn("dummy", 15, 1.5);
        Apply("join", SpawnOnLane(12, 2), unit);
        const auto& place = Get<WaypointsMoveComponent>(unit);
        EXPECT_EQ(std::pair(place.WaypointsId, place.WaypointsNodeIndex), std::pair(1, c.Node));
        EXPECT_NEAR(place.Dispersal.AsDouble(), c.Dispersal, 0.001);
        EXPECT_EQ(Get<BehaviorComponent>(unit).EngageStatus, EngageStatus::DisEngaged);
    }
    const Waypoints& road = Data().WaypointsData.GetWaypoints(1);
    // At z 3 the position is 2 off the middle of a lane 2 wide, which gives 0.5 - 2 / 2 = -0.5,
    // beyond the edge; with the last argument true the result is held at 0. A node index past the
    // last node and the index 0 are both accepted.
    EXPECT_NEAR(CalcDispersalFromPosition(road, 9, {5, 0, 3}, false).AsDouble(), -0.5, 0.001);
    EXPECT_EQ(CalcDispersalFromPosition(road, 0, {5, 0, 3}, true), 0);
}

TEST_F(UnitEffects, RolesFailDifferentlyWhenEmptyAndWhenTheirUnitIsGone) {
    using Place = Proto::EffectTarget;
    using Result = ApplyEffectResult;
    Load("{}");
    const Entity gone = Spawn("dummy");
    const EffectCaster caster = CasterOf(gone);
    Remove(gone);
    const EffectSource source = EffectSource::LocationEffectSource({1, 0, 0}, {}, 0, 0);
    // The caster has vanished, and source and target are mere places. Asking for a unit therefore
    // fails with a result that depends on the role, while a position can still come from the
    // source's place. TARGET_UNIT insists on a unit even when only its position is wanted, and the
    // caster role fails for both.
    const struct {
        Place::Type Which;
        Result Unit, Position;
    } cases[] = {{Place::NONE, Result::InvalidUnit, Result::InvalidLocation},
                 {Place::TARGET_UNIT, Result::InvalidTarget, Result::InvalidTarget},
                 {Place::TARGET_LOCATION, Result::InvalidUnit, Result::Success},
                 {Place::SOURCE_UNIT, Result::InvalidSource, Result::Success},
                 {Place::CASTER_UNIT_OR_LOCATION, Result::EffectFailure, Result::EffectFailure}};
    for (const auto& c : cases) {
        EXPECT_EQ(GetEffectUnit(Entities(), c.Which, caster, source, LocationTarget({})).Result,
                  c.Unit)
            << c.Which;
        EXPECT_EQ(GetEffectPosition(Entities(), c.Which, caster, source, LocationTarget({})).Result,
                  c.Position)
            << c.Which;
    }

    // The impact is pushed on along the line from the launching unit at the origin to the target
    // at x 5, so 2 forward gives 7, although the caster is gone.
    Proto::EffectLaunchMissile::ImpactLocationOffset beyond;
    beyond.set_forward(2);
    EXPECT_THAT(AdjustImpactLocation(Entities(), &beyond, caster, Spawn("dummy"),
                                     LocationTarget({5, 0, 0}), {5, 0, 0}),
                IsNear(7, 0));
}

}  // namespace
}  // namespace QELM::Engine
