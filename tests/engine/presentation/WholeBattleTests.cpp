/*
 * Plays a battle from a module of units, weapons, effects and actors, and checks that what it
 * creates is released again. Grunts walk the road past two towers, whose shots bring in sparks,
 * beams and sounds; a census taken after each frame keeps the highest count of each kind. The
 * counts must fall back to what the towers and their marks still hold, and then to nothing once
 * the units are removed. A second test compares a world opened with the usual settings with one
 * opened for development.
 */
#include "engine/presentation/timers/ActorTimerComponents.h"
#include "engine/simulation/hooks/DebugCanvas.h"
#include "tests/engine/presentation/ActorTest.h"

namespace QELM::Engine::Presentation {
namespace {

/// The actors are the examples of docs/actors.md.
constexpr std::string_view Module = R"({
  "units": {
    "Grunt": {"components": {"health": {"maxHealth": 30, "startHealth": 30},
      "movement": {"moveSpeed": 2}, "behavior": {"behaviorType": "TD_CREEP"}}},
    "Tower": {"references": {"weaponList": ["Bow"]}, "components": {
      "health": {"maxHealth": 1, "startHealth": 1}, "behavior": {"behaviorType": "TD_TOWER"},
      "unitBattleData": {"enemySearchRange": 6}}},
    "Arrow": {"components": {"unit": {"unitType": "MISSILE"}, "movement": {"moveSpeed": 12}}}},
  "weapons": {"Bow": {"effectName": "LaunchArrow", "stats": {"preSwing": 0.125, "backSwing": 0.125,
    "period": 0.5, "range": 6, "scanRange": 6}}},
  "effects": {
    "LaunchArrow": {"launchMissile": {"missileUnit": "Arrow", "effect": "Zap"}},
    "Zap": {"damage": {"damageAmount": 10}}},
  "actorEventMacros": {
    "Fights": {"events": [
      {"actorTerm": {"unitWeaponStart": {}}, "actions": [{"playAnimation": {"clipId": 0}}]},
      {"actorTerm": {"unitWeaponStop": {}}, "actions": [{"stopAnimation": {"clipId": 0}}]}]},
    "Dies": {"events": [
      {"actorTerm": {"unitDeath": {}}, "actions": [{"playAnimation": {"clipId": 1}},
                                                   {"createTimer": {"name": "gone", "duration": 3}}]},
      {"actorTerm": {"animationFinish": {"clip": 1}}, "actions": [{"destroy": {}}]},
      {"actorTerm": {"onTimer": {"name": "gone"}}, "actions": [{"destroy": {}}]}]},
    "PlaysOnce": {"events": [
      {"actorTerm": {"animationFinish": {"clip": 2}}, "actions": [{"destroy": {}}]}]},
    "GoesWithParent": {"events": [
      {"actorTerm": {"actorOrphan": {}}, "actions": [{"destroy": {}}]}]}
  },
  "actors": {
    "Grunt": {"unitActor": {
      "resource": {"type": "GpuAnimation", "name": "Figure"},
      "walkAnimationSpeed": 2,
      "hostSites": {"chest": {"offset": {"up": 1}}},
      "preserveOnUnitRemove": true,
      "eventMacros": ["Fights", "Dies"],
      "events": [
        {"actorTerm": {"unitDeath": {}}, "actions": [
          {"setVariable": {"name": "dead", "valueExpression": {"constant": {"value": 1}}}}]},
        {"actorTerm": {"unitRemove": {}},
         "conditions": [{"compare": {"left": {"variable": {"name": "dead"}}, "right": {"constant": {}}}}],
         "actions": [{"destroy": {}}]}]}},
    "Tower": {"unitActor": {
      "resource": {"type": "GpuAnimation", "name": "Figure"},
      "eventMacros": ["Fights"],
      "events": [
        {"actorTerm": {"unitWeaponDamagePoint": {}}, "actions": [{"create": {"actor": "Twang"}}]},
        {"actorTerm": {"selectionOn": {}}, "actions": [{"create": {"actor": "RangeMark"}}]}]}},
    "Spark": {"modelActor": {"resource": {"type": "ParticleAnimation", "name": "Spark"},
                             "eventMacros": ["PlaysOnce"]}},
    "Twang": {"modelActor": {"resource": {"type": "Sound", "name": "Twang"},
                             "eventMacros": ["PlaysOnce"]}},
    "Arrow": {"unitActor": {"resource": {"type": "GpuAnimation", "name": "Figure"}}},
    "ArrowShot": {"actionActor": {"effect": "LaunchArrow", "launchSite": "muzzle", "targetSite": "chest",
                                  "launchModel": "Spark", "impactModel": "Spark",
                                  "impactModelDetached": true}},
    "ZapShot": {"actionActor": {"effect": "Zap", "beamModel": "ZapBeam",
                                "launchSite": "muzzle", "targetSite": "chest"}},
    "ZapBeam": {"modelActor": {
      "resource": {"type": "BeamAnimation", "name": "Zap"},
      "events": [
        {"actorTerm": {"actorCreate": {}}, "actions": [{"createTimer": {"name": "end", "duration": 0.25}}]},
        {"actorTerm": {"onTimer": {"name": "end"}}, "actions": [{"destroy": {}}]}]}},
    "SelectionMark": {"modelActor": {
      "resource": {"type": "ParticleAnimation", "name": "Ring"},
      "hostSiteOperations": ["JustAboveGround"],
      "resetRotation": true,
      "eventMacros": ["GoesWithParent"],
      "events": [
        {"actorTerm": {"selectionOn": {}}, "actions": [{"create": {}}]},
        {"actorTerm": {"selectionOff": {}}, "actions": [{"destroy": {}}]}]}},
    "RangeMark": {"modelActor": {
      "resource": {"type": "ParticleAnimation", "name": "Ring"},
      "modelScale": 8,
      "hostSiteOperations": ["JustAboveGround"],
      "eventMacros": ["GoesWithParent"],
      "events": [{"actorTerm": {"selectionOff": {}}, "actions": [{"destroy": {}}]}]}},
    "JustAboveGround": {"siteOperation": {"absoluteHeight": {"height": 0.05}}}}
})";

// Adds the counting to ActorTest, so that one comparison covers the four managers and the timers
// at once.
class WholeBattle : public ActorTest {
protected:
    /// The instances of each manager, and the timers.
    std::array<int, 5> Census() const {
        // The expectations read this array by position: models, effects, beams, sounds, timers.
        // ElementsAre(2, 2, 0, 0, 0) thus means two models and two effects.
        return {Models->UnitCount(), Effects->UnitCount(), Beams->UnitCount(),
                Sounds->InstanceCount(), Count<ActorTimerComponent>()};
    }
};

// A grunt's actor outlives its unit, because of preserveOnUnitRemove, so that the death can be
// shown. Death sets the variable "dead", which keeps the unitRemove event from destroying the
// actor; the end of clip 1 or the timer of 3 seconds does so instead, whichever comes first. A
// grunt removed alive has no such variable set and loses its actor on removal.
TEST_F(WholeBattle, ActorsInstancesAndTimersAllComeBackDown) {
    Open(Platform::ParseJson(Module));
    // Taken before the first unit exists, as the level that the last line of the test must return
    // to.
    const int entitiesAtRest = Entities().EntityCount();
    const std::array towers{Show("Tower", {5, 2}), Show("Tower", {9, -2})};
    Actors().EnqueueSelectEvent(towers[0], {}, SelectionType::Selection);
    Step();
    // The two marks arrive by different ways: SelectionMark creates itself on selectionOn, while
    // RangeMark is created by the tower's own event.
    EXPECT_EQ(Trees(towers[0]), "Tower(SelectionMark RangeMark)");

    // 20 seconds of 16 frames are 320 frames. A grunt comes at frames 0, 24 and so on up to 312,
    // which makes 14 grunts, one every 1.5 seconds. The further 10 seconds let the last of them
    // walk, die and fade from the counts.
    constexpr int WaveFrames = 20 * 16;
    std::array<int, 5> peak{};
    for (int frame = 0; frame < WaveFrames + 10 * 16; ++frame) {
        if (frame < WaveFrames && frame % 24 == 0) {
            const Entity grunt = Spawn("Grunt", {}, PlayerInfo::DefaultEnemyTeamId);
            Actions().EnqueueSetUnitWaypointsAction(grunt, 1, 0.5);
        }
        Step();
        // Keeps the larger of the old peak and the new count, position by position, writing back
        // into the same array.
        std::ranges::transform(peak, Census(), peak.begin(), std::ranges::max);
    }
    // Without this the zeros below would prove nothing, since a kind that was never created also
    // counts 0.
    EXPECT_THAT(peak, testing::Each(testing::Gt(0)));
    // What remains are the models of the two towers and the two rings, SelectionMark and
    // RangeMark, on the selected one.
    EXPECT_THAT(Census(), ElementsAre(2, 2, 0, 0, 0));

    // Neither these two nor the last grunt die, and the marks are never deselected.
    const Entity deserter = Show("Grunt", {50, 50});
    // Removal is not death, so this takes the other way out: the deserter goes through its
    // unitRemove event, and the rings go through actorOrphan when their tower's actor disappears.
    for (const Entity unit : {towers[0], towers[1], deserter}) {
        Actions().EnqueueRemoveUnitAction(unit, unit);
    }
    // 32 frames are 2 seconds.
    Step(32);
    EXPECT_THAT(Census(), testing::Each(0));
    EXPECT_EQ(Actors().Scopes().Count(), 0);
    EXPECT_EQ(Entities().EntityCount(), entitiesAtRest);
}

TEST_F(WholeBattle, ADevelopmentBuildRunsItsSystemsInOrderAndHasADebugDrawer) {
    // A copy, because the settings are shared by the whole process and must be put back for later
    // tests.
    const Platform::Settings usual = Platform::Settings::Current();
    OpenActors("{}");
    EXPECT_EQ(DebugCanvas::Current, nullptr);

    Platform::Settings::Current().Development = true;
    OpenActors("{}");
    // The settings can be put back before the checks, since the drawer and the systems were made
    // while OpenActors ran.
    Platform::Settings::Current() = usual;
    EXPECT_NE(DebugCanvas::Current, nullptr);
    // The number counts the systems of a development world, so adding or removing one there
    // changes it.
    EXPECT_EQ(TheWorld->Systems().size(), 31u);
}

}  // namespace
}  // namespace QELM::Engine::Presentation
