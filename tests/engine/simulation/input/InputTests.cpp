/*
 * Feeds made-up pointer and button events to a small battle and checks what becomes selected,
 * highlighted, ordered or cast. The first tests call the picking mathematics and the preference
 * rule directly, without a battle. The others send events through the fixture, step the battle so
 * that queued input takes effect, then read selection, actor events, cursor and markers. Input and
 * commands are queued, so an expectation placed before enough frames have run sees the old state.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/simulation/input/PreSelectionSystem.h"
#include "engine/simulation/input/SelectTargetSystem.h"
#include "engine/simulation/input/SelectionSystem.h"
#include "platform/services/AnalyticsSdk.h"
#include "tests/engine/simulation/Village.h"

namespace QELM::Engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using enum InputEventType;

// Adds touch gestures and event counts to the village. The coordinates used below rely on the hero
// standing at (0, 0) and the tower at (10, 0).
class Input : public Village {
protected:
    // The press goes out in a Send of its own, while the move and the release share the next one,
    // so the gesture is already open when the move arrives.
    void Drag(FVector2 from, FVector2 to) {
        Send({Pointer(TouchDown, from)});
        InputEvent move = Pointer(TouchMove, to);
        // A move carries the previous ray as well as the current one. The last start is taken from
        // `from`, so the whole length of the drag appears as one movement.
        move.RayStartLast = Pointer(TouchMove, from).RayStart;
        move.RayDirectionLast = move.RayDirection;
        Send({move, Pointer(TouchUp, to)});
    }

    // A tap is a drag of no length, so it still contains a move event; selection has to tolerate a
    // move that goes nowhere.
    void Tap(FVector2 at) { Drag(at, at); }

    size_t Count(ActorEventType type) { return battle.Actors().OfType(type).size(); }
    int Splats() {
        return battle.Entities().CreateEntityQuery<SplatComponent>().CalculateEntityCount();
    }
};

TEST(Rays, APlaneIsHitOnlyFromOffItAndAhead) {
    // From height 4 a slope of -1 meets the ground at 4. A slope of 1 gives -4, behind the start,
    // and a start on the plane gives 0; both are misses that still report their distance. A level
    // ray never meets the plane and reports MaxValue.
    const struct {
        int height, slope;
        bool hit;
        FP t;
    } cases[] = {
        {4, -1, true, 4}, {4, 1, false, -4}, {0, -1, false, 0}, {4, 0, false, FP::MaxValue}};
    for (const auto& c : cases) {
        const FVector start(0, c.height, 0);
        const FVector direction(1, c.slope, 0);
        FP t;
        float floatT = 0;
        EXPECT_EQ(SelectionSystem::RayPlane(start, direction, SelectionSystem::GroundPlane, t, 0.1),
                  c.hit);
        EXPECT_EQ(SelectionSystem::RayPlane(ToVector(start), ToVector(direction), {0, 1, 0, 0},
                                            floatT, 0.1f),
                  c.hit);
        EXPECT_EQ(t, c.t);
        // Results at or beyond MaxValue are folded into it, so the float overload can be held to
        // the same expected column as the other one.
        EXPECT_EQ(FP(floatT) >= FP::MaxValue ? FP::MaxValue : FP(floatT), c.t);
    }
}

TEST(Rays, ASphereIsHitAtItsNearSideOrFromWithin) {
    // The ray runs along x from the origin against a radius of 2. A centre at 5 is met at 5 - 2 =
    // 3, and a start inside the sphere counts as 0. A sphere behind, or one 3 off the line, is a
    // miss and reports -1.
    const struct {
        FVector centre;
        int t;
    } cases[] = {{{5, 0, 0}, 3}, {{-1, 0, 0}, 0}, {{-5, 0, 0}, -1}, {{5, 3, 0}, -1}};
    for (const auto& c : cases) {
        FP t;
        FVector point;
        EXPECT_EQ(SelectionSystem::CheckRaySphereIntersection({}, {1, 0, 0}, c.centre, 2, t, point),
                  c.t >= 0);
        EXPECT_EQ(t, FP(c.t));
    }
}

// A loser may hold an advantage under a later rule: priority 9 does not save the candidate of team
// -1, and distance 1 does not lift a structure over a unit. Each pair is asked both ways round, so
// an answer that depends on argument order fails.
TEST(Picking, EachRuleOutranksTheLaterOnesInEitherOrder) {
    struct Candidate {
        bool dead = false;
        int team = 1;
        int priority = 0;
        BehaviorType behavior = BehaviorType::DoNothing;
        UnitType kind = UnitType::Unit;
        int distance = 5;

        UnitComponent Unit() const { return {.TeamId = team, .Info = {kind}}; }
        UnitStatsComponent Stats() const {
            return UnitStatsComponent{.EntityState = EntityState::Normal,
                                      .SelectionPriority = priority}
                .MarkDeath(dead);
        }
        bool Beats(const Candidate& other) const {
            return PreSelectionSystem::Prefer(Unit(), Stats(), {behavior}, distance, other.Unit(),
                                              other.Stats(), {other.behavior}, other.distance);
        }
    };
    const struct {
        Candidate winner, loser;
    } cases[] = {
        {{.team = -1}, {.dead = true}},
        {{}, {.team = -1, .priority = 9}},
        {{.priority = 1}, {.behavior = BehaviorType::TdHero}},
        {{.kind = UnitType::Structure}, {.behavior = BehaviorType::TdTowerTroop}},
        {{}, {.kind = UnitType::Structure, .distance = 1}},
        {{.kind = UnitType::Structure}, {.kind = UnitType::Missile, .distance = 1}},
        {{.distance = 4}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(c.winner.Beats(c.loser)) << "case " << &c - cases;
        EXPECT_FALSE(c.loser.Beats(c.winner)) << "case " << &c - cases;
    }
}

TEST_F(Input, TheSelectionBoxWeighsModelsByVolumeAndForgetsRemovedOnes) {
    const Entity banner = AddModel(tower, "Banner", {0, 9, 0}, 2);
    Hover({10, 0});
    // Held by reference, so the later read of Top sees what the step after the banner's removal
    // worked out.
    const auto& box = battle.Get<UnitSelectionComponent>(tower);
    // The banner's bound is twice the size of the tower's own, so it weighs 2 * 2 * 2 = 8 times as
    // much: (8 * 9 + 1 * 0) / 9 = 8. The top is simply the highest one, 9 + 2 = 11.
    EXPECT_EQ(box.Center, Vector3(10, 8, 0));
    EXPECT_EQ(box.Top, 11);
    const auto& hit = battle.System<SelectTargetSystem>().HitActors();
    ASSERT_EQ(hit.size(), 2u);
    EXPECT_EQ(hit[0]->ActorName, "Banner");

    battle.Entities().DestroyEntity(banner);
    battle.Step();
    EXPECT_EQ(box.Top, 1);

    const Entity point = battle.Spawn("troop", {5, 5});
    // Two models of size 0 have no volume to weigh by. The centre must still come out at the
    // unit's position rather than from a division by zero.
    AddModel(point, "body", {}, 0);
    AddModel(point, "body", {}, 0);
    battle.Step();
    EXPECT_EQ(battle.Get<UnitSelectionComponent>(point).Center, Vector3(5, 0, 5));
}

TEST_F(Input, AModelsBoundFollowsItsRotationScaleAndOffset) {
    const Entity banner = AddModel(tower, "Banner", {0, 9, 0}, 2);
    const auto top = [&] { return battle.Get<UnitSelectionComponent>(tower).Top; };
    battle.Step();
    EXPECT_EQ(top(), 11);

    // Upside down, the banner hangs below the tower's own model, whose top is 1.
    battle.Get<ModelActorStateComponent>(banner).Rotation = FQuaternion::Euler(0, 0, 180);
    // The offset of 9 now points down, which puts the banner's top at -9 + 2 = -7, below the
    // tower's.
    battle.Step();
    EXPECT_EQ(top(), 1);

    battle.Get<ModelActorStateComponent>(banner).Rotation = FQuaternion::identity;
    battle.Get<ModelActorComponent>(banner).ModelScale = 2;
    battle.Step();
    // Scale applies to the offset and the size alike: 9 * 2 + 2 * 2 = 22. With the offset of 5 set
    // below it becomes 5 * 2 + 2 * 2 = 14.
    EXPECT_EQ(top(), 22);

    battle.Get<ActorComponent>(banner).BoundOffset = {0, 5, 0};
    battle.Step();
    EXPECT_EQ(top(), 14);
}

TEST_F(Input, HoveringMovesTheHighlightAndSetsTheCursor) {
    Hover({0, 0});
    EXPECT_EQ(battle.Scene.Cursor, "SelectUnit");
    battle.Actors().Events.clear();
    // The pointer crosses empty ground on its way. Exactly two events may result, with the hero's
    // highlight going off before the tower's comes on.
    Send({Pointer(MouseMove, {5, 5}), Pointer(MouseMove, {10, 0})});
    const auto& events = battle.Actors().Events;
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(std::pair(events[0].Type, events[0].SourceEntity),
              std::pair(ActorEventType::SelectionOff, hero));
    EXPECT_EQ(std::pair(events[1].Type, events[1].SourceEntity),
              std::pair(ActorEventType::SelectionOn, tower));
    Hover({5, 5});
    EXPECT_EQ(battle.Scene.Cursor, "Default");
}

TEST_F(Input, TheLeftButtonSelectsAndTheRightOneSends) {
    Click({10, 0});
    // Half a unit off the hero's centre still hits it, and the new selection replaces the tower
    // instead of joining it.
    Click({0, 0.5});
    EXPECT_THAT(Selected(), ElementsAre(hero));
    Send({Pointer(MouseRightButtonDown, {3, 4})});
    battle.Run(2);
    EXPECT_EQ(battle.Position(hero), FVector(3, 0, 4));
    EXPECT_THAT(battle.Scene.Markers, ElementsAre(testing::Pair("Move", Vector3(3, 0, 4))));
    EXPECT_THAT(Selected(), ElementsAre(hero));
    Click({5, 5});
    EXPECT_THAT(Selected(), IsEmpty());
}

TEST_F(Input, ATapTakesTwoFramesToOrderItsSelectionAndASecondTapUndoesIt) {
    // Queued directly rather than through Send, so the frames can be counted: nothing is selected
    // after three steps, and the fourth brings the tower.
    input.EnqueueInputEvent(Pointer(TouchDown, {10, 0}));
    input.EnqueueInputEvent(Pointer(TouchUp, {10, 0}));
    battle.Step(3);
    EXPECT_THAT(Selected(), IsEmpty());
    battle.Step();
    EXPECT_THAT(Selected(), ElementsAre(tower));
    Tap({10, 0});
    EXPECT_THAT(Selected(), IsEmpty());

    InputEvent onWidget = Pointer(TouchDown, {10, 0});
    // Only the press is marked as being on the interface. That is enough to keep the release over
    // the tower from selecting it.
    onWidget.InputOnUi = true;
    Send({onWidget, Pointer(TouchUp, {10, 0})});
    EXPECT_THAT(Selected(), IsEmpty());
}

TEST_F(Input, ADragPansFromATowerButSendsAHero) {
    Drag({10, 0}, {10.5, 0});
    // The view moves against the finger: dragging by +0.5 pans by -0.5.
    EXPECT_EQ(battle.Scene.Panned, Vector3(-0.5f, 0, 0));
    EXPECT_THAT(Selected(), IsEmpty());

    Drag({0, 0}, {0.25, 0});
    battle.Run(1);
    EXPECT_EQ(battle.Position(hero).x, FP(0.25));
    EXPECT_THAT(Selected(), IsEmpty());

    // A drag this short counts as a tap, so it selects the hero instead of sending it.
    Drag({0, 0}, {0.05, 0});
    EXPECT_THAT(Selected(), ElementsAre(hero));
    Tap({-3, 0});
    battle.Run(2);
    EXPECT_EQ(battle.Position(hero).x, FP(-3));
    // Still the value left by the first drag, so neither the hero's drags nor the tap moved the
    // view.
    EXPECT_EQ(battle.Scene.Panned, Vector3(-0.5f, 0, 0));
}

TEST_F(Input, TroopsAreSelectedTogetherAndMovedByOneRally) {
    const UnitComponent troop{1, 1, battle.Data->UnitTypeData.GetUnitInfo("troop")->TypeInfo()};
    const Entity first = battle.Actions().EnqueueSpawnChildUnitAction(tower, troop, {10, 5});
    battle.Actions().EnqueueSpawnChildUnitAction(tower, troop, {11, 5});
    // Only the first troop gets a model to click on; the second must be selected through the tower
    // they share.
    AddModel(first);
    Click({10, 5});
    EXPECT_EQ(Selected().size(), 2u);
    EXPECT_EQ(Count(ActorEventType::UnitChildrenSelectionOn), 2u);

    Tap({14, 2});
    battle.Run(1);
    // One order serves both troops, so the ability starts once, while each troop reports its own
    // deselection.
    EXPECT_EQ(Count(ActorEventType::UnitAbilityStart), 1u);
    EXPECT_EQ(Count(ActorEventType::UnitChildrenSelectionOff), 2u);
    EXPECT_EQ(battle.Get<ChildrenComponent>(first).RallyPoint, FVector(14, 0, 2));
}

TEST_F(Input, AnAimedAbilityWaitsForTheRightKindOfTarget) {
    const Entity enemy = SpawnWithModel("hero", {0, 9}, Battle::Enemy);
    PressButton(ActivateAbilityForUnit, hero, "Zap");
    Click({5, 5});
    EXPECT_THAT(battle.Scene.Notifications, ElementsAre("Not valid target to use ability."));
    EXPECT_EQ(battle.Scene.Cursor, "Invalid");
    // The refused click on empty ground left targeting active, so this one can still hit the
    // enemy. The ability uses the click up: the enemy does not become selected.
    Click({0, 9});
    battle.Run(1);
    EXPECT_EQ(battle.Health(enemy), FP(45));
    EXPECT_THAT(Selected(), IsEmpty());
    EXPECT_EQ(Splats(), 0);
}

TEST_F(Input, ASpellOnTheGroundIsReportedWithItsPlace) {
    Hover({5, 5});
    PressButton(ActivateAbilityForUnit, hero, "Zap");
    // Aiming a second ability first ends the aiming of the one before, hence exactly one
    // targeting-off event.
    PressButton(ActivateAbilityForUnit, hero, "Meteor");
    EXPECT_EQ(Count(ActorEventType::UnitAbilityTargetingOff), 1u);
    EXPECT_EQ(battle.Scene.Cursor, "SelectLocation");
    EXPECT_EQ(Splats(), 1);
    Tap({2, 3});
    EXPECT_FALSE(input.SelectionStatus.IsTargeting());
    // Both sides are parsed, so key order and spacing do not matter. The newest event is taken
    // because the analytics instance is shared and may hold earlier ones.
    EXPECT_EQ(
        Platform::ParseJson(Platform::AnalyticsSdk::Instance().Events().back().Properties),
        Platform::ParseJson(
            R"json({"Wave": 0, "Stage": "", "Spell": "Meteor", "Location": "(2.0, 0.0, 3.0)"})json"));
}

TEST_F(Input, RemovingTheLastUnitsEndsTargetingAndLeavesNothingSelected) {
    PressButton(ActivateAbilityForUnit, hero, "Meteor");
    battle.Actions().EnqueueSelectUnitAction(hero);
    battle.Step();
    battle.Entities().DestroyEntity(hero);
    battle.Entities().DestroyEntity(tower);
    // The order arrives while an ability is still being aimed and the selected hero has just been
    // destroyed, so handling it must cope with both being stale.
    Send({Pointer(MouseRightButtonDown, {3, 4})});
    EXPECT_FALSE(input.SelectionStatus.IsTargeting());
    EXPECT_THAT(Selected(), IsEmpty());
}

}  // namespace
}  // namespace QELM::Engine
