/*
 * Checks when the triggers that a script registers are run, in what order, and what the
 * QELM.Triggering fields hold meanwhile. Events come both from the simulation, as frames are
 * played, and from tests that call the scripting system directly. The triggers print what they
 * see, so the order of the printed lines is the order of the events. Timer tests depend on how
 * much game time has passed, so changing a Run length changes the expected lines.
 */
#include "engine/simulation/spawning/SpawnSystem.h"
#include "tests/engine/scripting/ScriptTest.h"

namespace QELM::Engine {
namespace {

using Triggers = ScriptTest;

TEST_F(Triggers, AUnitsOwnRunFirstAndOneThatFailsStopsNoOther) {
    // The keep's triggers run in the order they were added, and "own" is there twice, so it prints
    // twice, around the one that fails. Bare error serves as a trigger that raises at once. The
    // UnitAny trigger was added first of all and still runs after the unit's own.
    Start(
        R"(local function say(word) return function() print(word, QELM.UnitName(QELM.TriggeringUnit)) end end
             local keep, own = QELM.FindUnit("keep"), say("own")
             QELM.TriggerAddUnitSpawnEvent(QELM.UnitAny, say("any"))
             QELM.TriggerAddUnitSpawnEvent(keep, own)
             QELM.TriggerAddUnitSpawnEvent(keep, error)
             QELM.TriggerAddUnitSpawnEvent(keep, own)
             QELM.TriggerAddUnitSpawnEvent(QELM.CreateUnit(1, 1, "orc", 0, 0), say("new")))");
    EXPECT_THAT(TakePrinted(),
                ElementsAre("own keep", "own keep", "any keep", "new orc", "any orc"));
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(Triggers, OneAddedToTheRunningListWaitsForTheNextEvent) {
    // Each run adds one more copy. The first click runs one and leaves two; the second runs those
    // two and leaves four, giving one line and then two. If a copy joined the list being run, a
    // single click would have no end.
    Start(R"(local function again()
                 print("click", QELM.TriggeringButtonIndex)
                 QELM.TriggerAddButtonClickedEvent(QELM.UnitAny, again)
             end
             QELM.TriggerAddButtonClickedEvent(QELM.UnitAny, again))");
    scripting->OnButtonClicked(Only("keep"), 1);
    scripting->OnButtonClicked(Only("keep"), 2);
    EXPECT_THAT(TakePrinted(), ElementsAre("click 1", "click 2", "click 2"));
}

TEST_F(Triggers, FollowAUnitThroughItsLife) {
    // One mage goes through selection, a behavior, an ability, death and removal, with a trigger
    // for each step. "haste" is applied twice but announced once when added and once when it
    // expires; its duration of 1 ends within the Run(2) below. The hit's effect line is expected
    // before the UseAbility line.
    Start(R"(mage = QELM.CreateUnit(1, 1, "mage", 0, 0)
             for _, event in ipairs {"UnitSelected", "UnitDeselected", "UnitDied", "UnitRemoved"} do
                 QELM["TriggerAdd" .. event .. "Event"](mage, function()
                     print(event, QELM.UnitName(QELM.TriggeringUnit))
                 end)
             end
             for _, event in ipairs {"UseAbility", "ActivateAbility", "DeactivateAbility"} do
                 QELM["TriggerAdd" .. event .. "Event"](mage, function()
                     print(event, QELM.TriggeringAbilityId, QELM.TriggeringAbilityName)
                 end)
             end
             for _, event in ipairs {"BehaviorAdd", "BehaviorExpire"} do
                 QELM["TriggerAdd" .. event .. "Event"](mage, function()
                     print(event, QELM.TriggeringBehaviorId, QELM.TriggeringBehaviorName)
                 end)
             end
             QELM.TriggerAddEffectEvent("hit", function()
                 print(QELM.TriggeringEffectId, QELM.TriggeringEffectName)
             end)
             QELM.SelectUnit(mage)
             QELM.DeselectUnit(mage)
             QELM.ApplyBehavior(mage, "haste")
             QELM.ApplyBehavior(mage, "haste")
             QELM.CastAbility("zap", mage, QELM.CreateUnit(-1, -1, "orc", 2, 0))
             function Finish() QELM.KillUnit(mage) QELM.RemoveUnit(mage) end)");
    // The entity is kept now, because it is still needed once the mage is gone and can no longer
    // be looked up.
    const Entity mage = Only("mage");
    battle->Run(2);
    battle->Actions().EnqueueActivateAbilityEvent(mage, 1);
    battle->Actions().EnqueueDeactivateAbilityEvent(mage, 1);
    scripting->CallFunction("Finish");
    battle->Step();
    EXPECT_THAT(
        TakePrinted(),
        ElementsAre("UnitSelected mage", "UnitDeselected mage", "BehaviorAdd 1 haste", "1 hit",
                    "UseAbility 1 zap", "BehaviorExpire 1 haste", "ActivateAbility 1 zap",
                    "DeactivateAbility 1 zap", "UnitDied mage", "UnitRemoved mage"));

    // These events name the removed mage directly. Silence shows that removal dropped its
    // triggers.
    scripting->OnUnitSelected(mage);
    scripting->OnUnitUseAbility(mage, 1, "zap");
    EXPECT_THAT(TakePrinted(), IsEmpty()) << "its triggers went with it";
}

TEST_F(Triggers, TheFieldsKeepTheLastEventThatHadATrigger) {
    // The first line shows the fields before any event. Three wave changes follow, and the id is
    // back to 0 once the wave has finished.
    Start(R"(function Show() print(QELM.TriggeringWaveId, QELM.TriggeringWaveStatus,
                                   QELM.TriggeringAbilityName, QELM.TriggeringUnit == QELM.UnitNull) end
             Show()
             QELM.TriggerAddWaveStatusChangeEvent(Show))");
    battle->System<SpawnSystem>().SkipStartDelay();
    battle->Run(3);
    // No trigger listens for this event, so "unheard" must not get into the fields: the last line
    // repeats the one before it.
    scripting->OnUnitUseAbility(Only("keep"), 1, "unheard");
    scripting->CallFunction("Show");
    EXPECT_THAT(TakePrinted(),
                ElementsAre("0 nil nil true", "1 CountDown nil true", "1 Spawning nil true",
                            "0 Finished nil true", "0 Finished nil true"));
}

TEST_F(Triggers, TimersRunOnGameTime) {
    // "twice" has a length of 2.9, so it runs at 1 and 2 but not at 3, and a length of 0 means no
    // run at all. "once" comes between them at 1.5, and "always" follows at 2.25 and 4.5.
    Start(R"(local function say(word) return function() print(word) end end
             QELM.TriggerAddTimerEventElapsed(say("once"), 1.5)
             QELM.TriggerAddTimerEventPeriodic(say("twice"), 1, 2.9)
             QELM.TriggerAddTimerEventPeriodic(say("never"), 1, 0)
             QELM.TriggerAddTimerEventPeriodicIndefinite(say("always"), 2.25)
             function Stop() QELM.SetTimeScale(-2) end
             function Go() QELM.ClearTimeScale() end)");
    battle->Run(5);
    EXPECT_THAT(TakePrinted(), ElementsAre("twice", "once", "twice", "always", "always"));
    // A negative time scale holds the timers still and does not run them backwards. After five
    // units of game time the next "always" is due at 6.75, so it comes once in the Run(2) after
    // Go.
    scripting->CallFunction("Stop");
    battle->Run(5);
    EXPECT_THAT(TakePrinted(), IsEmpty());
    scripting->CallFunction("Go");
    battle->Run(2);
    EXPECT_THAT(TakePrinted(), ElementsAre("always"));
}

TEST_F(Triggers, ATimerCountsAsAUnitThatIsGone) {
    // In a timer's trigger, TriggeringUnit is the timer's own entity, which is no unit. The loop
    // puts it and a removed mage through the same calls, which must do nothing and log nothing.
    // GetUnitTeamId stands last because it does fail, and would cut off whatever followed.
    Start(R"(local gone = QELM.CreateUnit(1, 1, "mage", 0, 0)
             QELM.RemoveUnit(gone)
             QELM.TriggerAddTimerEventPeriodic(function()
                 local keep = QELM.FindUnit("keep")
                 for _, unit in ipairs {gone, QELM.TriggeringUnit} do
                     for _, method in ipairs {"KillUnit", "RemoveUnit", "SelectUnit", "DeselectUnit",
                             "EnableUnitSelection", "Move", "MoveAttack", "AddHealth", "SetManaValue",
                             "SetUnitPosition2D", "SetUnitBehavior", "ShowShipHealthBar"} do
                         QELM[method](unit, 1, 1)
                     end
                     QELM.ApplyBehavior(unit, "haste")
                     QELM.CastAbility("zap", unit, keep)
                     QELM.ShowAbilitiesUi(0, unit)
                     QELM.LogEndGameUnitHpPercentage("hp", unit)
                     print(QELM.UnitName(unit), QELM.GetHealthValue(unit), QELM.IsUnitMoving(unit))
                 end
                 QELM.GetUnitTeamId(QELM.TriggeringUnit)
             end, 1, 2))");
    battle->Run(3);
    // Two runs with two entities each make four lines. The name is empty, hence the leading space.
    EXPECT_EQ(TakePrinted(), Lines(4, " 0 false"));
    // A timer's entity exists, but the reader that does not look first finds no unit in it.
    const auto failure = testing::AllOf(StartsWith("Script execution exception: Trigger.txt:17: "
                                                   "Cannot get QELM::Engine::UnitComponent of "),
                                        testing::EndsWith(": it has none."));
    EXPECT_THAT(TakeErrors(), ElementsAre(failure, StartsWith("stack traceback:"), failure,
                                          StartsWith("stack traceback:")));
}

}  // namespace
}  // namespace QELM::Engine
