/*
 * Checks how towers choose targets and how the troops of a barracks form up, fight and follow its
 * rally point. Troops are recruited at the barracks, walk to the rally point on the road and
 * spread around it in a pattern that depends on their number. Creeps sent down the road draw them
 * away, one troop to a creep, and afterwards they go back to their places. Orders are given to the
 * barracks and not to the troops, which take their new center from it.
 */
#include "tests/engine/simulation/ai/Skirmish.h"

namespace QELM::Engine {
namespace {

using Towers = Skirmish;

// Both enemies are within the bow's range of 3, at distances of 2 and 3, and the dummy at 1 is a
// friend that must not be picked.
TEST_F(Towers, ATowerShootsTheNearestEnemyForAsLongAsThatIsInRange) {
    const Entity turret = battle.Spawn("turret");
    const Entity far = battle.Spawn("dummy", {0, -3}, Battle::Enemy);
    const Entity near = battle.Spawn("dummy", {2, 0}, Battle::Enemy);
    battle.Spawn("dummy", {1, 0});
    battle.Step();
    EXPECT_EQ(Mind(turret).TargetEntity, near);
    // The first step only picks the target; firing begins in the next.
    EXPECT_FALSE(battle.Get<WeaponComponent>(turret).IsFiring());
    battle.Step();
    EXPECT_TRUE(battle.Get<WeaponComponent>(turret).IsFiring());

    // Now the other enemy is at 1 and the nearer of the two, but the tower must keep the target it
    // has until that leaves its range, as the move to x = 6 below makes it do.
    battle.Position(far).z = -1;
    battle.Run(2);
    EXPECT_LT(battle.Health(near), 100);
    EXPECT_EQ(battle.Health(far), 100);
    battle.Position(near).x = 6;
    EXPECT_TRUE(battle.RunUntil([&] { return IsDown(far); }, 15));
}

/// The barracks stands beside the road, with its rally point on it.
class Troops : public Skirmish {
protected:
    // The barracks at (10, 4) plus its rally offset of -4 along z.
    static constexpr FVector2 Rally{10, 0};

    std::vector<Entity> Muster(int count) {
        const auto troops = Recruit(barracks, "soldier", count);
        // The walk from the barracks to the rally point is 4 units, or 2 seconds at a speed of 2;
        // the rest is for finding their places.
        battle.Run(4);
        return troops;
    }

    // Relies on the battle, a member of the base class, being built before this one.
    const Entity barracks = battle.Spawn("barracks", {10, 4});
};

TEST_F(Troops, TheyFormUpAnewWheneverTheirNumberChanges) {
    auto troops = Muster(7);
    // The counts have to fall from row to row, since the loop only kills troops. Four stand at the
    // corners of a square with sides of 0.8, so 0.4 * 1.4142 = 0.5657 from the center, and a
    // single one stands on the point itself.
    const std::pair<size_t, float> cases[] = {
        {7, 0.7f}, {4, 0.5657f}, {3, 0.4f}, {2, 0.4f}, {1, 0}};
    for (const auto& [count, distance] : cases) {
        for (; troops.size() > count; troops.pop_back()) {
            battle.Actions().EnqueueKillAction(barracks, troops.back());
        }
        battle.Run(3);
        FVector2 sum;
        for (const Entity troop : troops) {
            EXPECT_NEAR(DistanceTo(troop, Rally), distance, 0.001) << count;
            sum += battle.Position(troop).xz() - Rally;
        }
        // Offsets that balance each other add up to nothing. The distances alone would also pass
        // if the troops crowded on one side.
        EXPECT_LT(sum.magnitude(), FP(0.05)) << count << " stand evenly around the point";
    }
}

// Three creeps meet two troops, at z = 0.5, 0 and -0.5. Two are held and killed while the third
// has to get through, as a troop takes on one creep at a time and the passing one is beyond 19
// when they are free again.
TEST_F(Troops, TheyEngageCreepsOneToOneAndGoBackToTheirPlaces) {
    const auto troops = Muster(2);
    const FVector places[] = {battle.Position(troops[0]), battle.Position(troops[1])};
    const Entity creeps[] = {SendDownTheRoad("creep", 0.25), SendDownTheRoad("creep", 0.5),
                             SendDownTheRoad("creep", 0.75)};
    const auto engagedCreeps = [&] {
        return std::ranges::count_if(creeps, [&](Entity creep) {
            return AreEngaged(troops[0], creep) || AreEngaged(troops[1], creep);
        });
    };
    ASSERT_TRUE(battle.RunUntil([&] { return engagedCreeps() == 2; }, 10));
    battle.Run(10);

    const auto survivors = battle.UnitsOf("creep");
    ASSERT_EQ(survivors.size(), 1u);
    EXPECT_GT(battle.Position(survivors[0]).x, 19);
    for (int i = 0; i < 2; ++i) {
        EXPECT_LT(battle.Health(troops[i]), 100) << "the creep fought back";
        EXPECT_NEAR(DistanceTo(troops[i], places[i].xz()), 0, 0.001);
    }
}

// The troop does choose the creep as its target in both rounds, so it is the creep's side that
// refuses. The wait of 7 seconds is meant to run out, and in that time the creep walks out of
// reach without striking.
TEST_F(Troops, SomeCreepsCannotBeHeldUp) {
    const Entity troop = Muster(1)[0];
    for (const bool byTag : {false, true}) {
        const Entity creep = SendDownTheRoad(byTag ? "creep" : "ghost");
        battle.Step();
        if (byTag) {
            Tag(creep, "GT_noengage", -1);
        }
        ASSERT_TRUE(battle.RunUntil([&] { return Mind(troop).TargetEntity == creep; }, 10));
        EXPECT_FALSE(battle.RunUntil([&] { return AreEngaged(troop, creep); }, 7));
        EXPECT_GT(battle.Position(creep).x, 19);
        EXPECT_EQ(battle.Health(troop), 100);
    }
}

TEST_F(Troops, ANewRallyPointCallsThemOutOfAFight) {
    const Entity troop = Muster(1)[0];
    const Entity creep = SendDownTheRoad("creep");
    // 20 of 30 health means that one hit has landed, so the new rally point comes in the middle of
    // the fight.
    ASSERT_TRUE(battle.RunUntil([&] { return battle.Health(creep) == 20; }, 10));
    battle.Actions().EnqueueCommandMoveToLocationAction(barracks, {10, 0, 8});
    battle.Run(8);
    EXPECT_EQ(battle.Position(troop), FVector(10, 0, 8));
    EXPECT_GT(battle.Position(creep).x, 19);

    battle.Actions().EnqueueRemoveUnitAction(creep, creep);
    battle.Step();
    // Writes the command straight into the component, with a target that has just been removed.
    battle.Get<UnitCommandComponent>(barracks) = {UnitCommandType::AttackUnit, creep};
    battle.Run(1);
    EXPECT_EQ(battle.Get<UnitCommandComponent>(barracks).Type, UnitCommandType::None);
    EXPECT_EQ(battle.Position(troop), FVector(10, 0, 8)) << "an order on nobody is dropped";
}

TEST_F(Troops, OneStoppedOnItsWayStillFights) {
    const Entity troop = Recruit(barracks, "soldier", 1)[0];
    // One second covers about 2 of the 4 units to the rally point, so the troop is still on its
    // way.
    battle.Run(1);
    ASSERT_EQ(Mind(troop).BehaviorState, BehaviorState::TryMoveToLocation);
    // Stops the movement but not the state, which still says that the troop is walking. It must
    // not wait for an arrival that will not come.
    battle.Get<MovementComponent>(troop).SetToIdle();
    const Entity creep = SendDownTheRoad("creep");
    EXPECT_TRUE(battle.RunUntil([&] { return IsDown(creep); }, 15));
}

TEST_F(Troops, TheyMakeRoomForAHeroUntilItLeaves) {
    // A troop at home renews its order to go there every frame, so it looks idle only to a hero
    // whose turn comes before its own.
    const Entity hero = battle.Spawn("hero", {6, 3});
    const auto troops = Muster(3);
    // Partners are the hero and the barracks, not the single troops, and both must name each
    // other. The three troops then stand 0.6 from the center instead of 0.4, which frees the
    // middle for the hero.
    const auto expectPartners = [&](bool partners, FVector2 center) {
        battle.Run(6);
        EXPECT_EQ(Mind(hero).FormationPartner, partners ? barracks : Entity::Null);
        EXPECT_EQ(Mind(barracks).FormationPartner, partners ? hero : Entity::Null);
        for (const Entity troop : troops) {
            EXPECT_NEAR(DistanceTo(troop, center), partners ? 0.6 : 0.4, 0.001);
        }
    };
    battle.Actions().EnqueueCommandMoveToUnitAction(hero, troops[0]);
    expectPartners(true, Rally);
    EXPECT_NEAR(DistanceTo(hero, Rally), 0, 0.001);

    // Partnership starts and ends from either side here: first the hero comes and leaves, then the
    // barracks is sent to the hero, so the ring forms around (6, 0), and is called back.
    battle.Actions().EnqueueCommandMoveToLocationAction(hero, {6, 0, 0});
    expectPartners(false, Rally);
    battle.Actions().EnqueueCommandMoveToUnitAction(barracks, hero);
    expectPartners(true, {6, 0});
    battle.Actions().EnqueueCommandMoveToLocationAction(barracks, Rally.x0y());
    expectPartners(false, Rally);
}

TEST_F(Troops, TheyDieWithTheirOwner) {
    Muster(2);
    // Destroys the entity directly, with no kill or removal action to pass the news on, so the
    // troops have to find out for themselves that their owner is gone.
    battle.Entities().DestroyEntity(barracks);
    battle.Run(1);
    EXPECT_TRUE(battle.UnitsOf("soldier").empty());
}

}  // namespace
}  // namespace QELM::Engine
