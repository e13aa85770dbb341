/*
 * Runs small Lua scripts against a battle and checks what the QELM functions do to it. Start loads
 * the script as a trigger, CallFunction enters one of its functions later, and Step or Run lets
 * the battle apply what was queued; TakePrinted and TakeErrors then hand over the output. The
 * tests cover units and orders, the refusal of numbers out of range, the instruction budget,
 * waves, the statistics at the end of a battle and the limits on them, settings, random numbers
 * and logging.
 */
#include "engine/components/BehaviorComponents.h"
#include "engine/simulation/outcome/EndGameSystem.h"
#include "engine/simulation/spawning/SpawnSystem.h"
#include "platform/geometry/Random.h"
#include "platform/services/AnalyticsSdk.h"
#include "tests/engine/scripting/ScriptTest.h"

namespace QELM::Engine {
namespace {

using Platform::Value;

// Its tests may change the global settings freely, as the destructor puts them back.
class ScriptApi : public ScriptTest {
protected:
    // Development and FrameTime are set by some tests and would otherwise leak into the next one,
    // even when a check fails midway.
    ~ScriptApi() override { Platform::Settings::Current() = {}; }
};

TEST_F(ScriptApi, CreatesAndFindsUnits) {
    Start(R"(local near = QELM.CreateUnit(-1, 3, "orc", 1, 2)
             local far = QELM.CreateChildUnit(near, "orc", 8.5, 9)
             local at = QELM.GetUnitPosition3D(far)
             print(QELM.GetUnitTeamId(far), QELM.GetUnitPlayerId(far), at.x, at.y, at.z)
             print(QELM.FindUnit("orc") == near, QELM.FindUnitAtPosition("orc", 7, 7) == far)
             for _, unit in ipairs(QELM.GetPlayerUnitList(99)) do
                 print(QELM.UnitName(unit), QELM.UnitDisplayName(unit), QELM.UnitType(unit))
             end)");
    EXPECT_THAT(TakePrinted(), ElementsAre("-1 3 8.5 0 9", "true true", "keep The Keep Unit",
                                           "orc orc Unit", "orc orc Unit"));
    const auto orcs = battle->UnitsOf("orc");
    EXPECT_EQ(battle->Get<ChildrenComponent>(orcs.at(1)).Parent, orcs.at(0));
}

// Show called inside Change still prints the old values, because the setters queue their work.
// After the step the changes have been applied in order: mana set to -1e9 stops at 0 and gains 3,
// and gold is 40 + 2.9 cut to the whole number 42. Health set to 1e6 is held to a ceiling, so that
// 100 less 20.5 and less 10 for the hit leaves 69.5.
TEST_F(ScriptApi, ChangesAreQueuedAndShowInTheNextEvent) {
    Start(R"(mage = QELM.CreateUnit(1, 1, "mage", 0, 0)
             function Show()
                 local at = QELM.GetUnitPosition2D(mage)
                 print(QELM.GetHealthValue(mage), QELM.GetManaValue(mage), QELM.GetGold(1), at.x, at.y,
                       QELM.IsUnitSelected(mage))
             end
             function Change()
                 QELM.SetHealthValue(mage, 1e6)
                 QELM.AddHealth(mage, -20.5)
                 QELM.CreateEffect("hit", mage)
                 QELM.SetManaValue(mage, -1e9)
                 QELM.AddMana(mage, 3)
                 QELM.SetGold(1, 40)
                 QELM.AddGold(1, 2.9)
                 QELM.SetUnitPosition2D(mage, 5, 7)
                 QELM.SelectUnit(mage)
                 QELM.CreateEffect("summon", mage, 3, 4)
                 Show()
             end)");
    scripting->CallFunction("Change");
    // Applies the queue; without this step the second Show would print the same line as the first.
    battle->Step();
    scripting->CallFunction("Show");
    EXPECT_THAT(TakePrinted(), ElementsAre("100 10 0 0 0 false", "69.5 3 42 5 7 true"));
    EXPECT_EQ(battle->Position(Only("orc")), FVector(3, 0, 4));
}

// A behavior can be given by number or by name, and 4 reads back as TdTower. A turn of 90 degrees
// about y makes the unit face along x, hence the 1.0.
TEST_F(ScriptApi, TurnsAndOrdersUnits) {
    Start(R"(orc, keep = QELM.CreateUnit(1, 1, "orc", 0, 0), QELM.FindUnit("keep")
             QELM.SetUnitBehavior(keep, 4)
             QELM.DisableUnitSelection(keep)
             QELM.SetUnitBehavior(orc, "GenericControllableUnit")
             function Turn() QELM.SetUnitRotationEuler(orc, 0, 90, 0) end
             function Walk()
                 print(("%.0f %.1f"):format(QELM.GetUnitRotationEuler(orc).y, QELM.GetUnitRotation2D(orc).x))
                 QELM.Move(orc, 0, 4)
             end
             function Show() print(QELM.IsUnitMoving(orc)) end)");
    EXPECT_EQ(battle->Get<BehaviorComponent>(Only("keep")).BehaviorType, BehaviorType::TdTower);
    EXPECT_FALSE(battle->Get<UnitStatsComponent>(Only("keep")).CanBeSelected());
    // Each function gets a run of its own, so that the next one sees the effect of the last: Walk
    // prints the angle set by Turn, and Show finds the unit already on its way.
    for (const char* function : {"Turn", "Walk", "Show"}) {
        scripting->CallFunction(function);
        battle->Run(1);
    }
    battle->Run(2);
    EXPECT_THAT(TakePrinted(), ElementsAre("90 1.0", "true"));
    // The second coordinate of Move is z; the tolerance allows for a unit that stops just short of
    // its goal.
    EXPECT_NEAR(battle->Position(Only("orc")).z.AsFloat(), 4, 0.2f);
}

// Each case gives the method, a call and the coordinates as the message prints them. The call
// -1e308 is reported as -inf because it is beyond the range of a float, while 1e30 still fits and
// is shown as it is. The height counts as a coordinate too: 10000.5 is half a unit too high.
TEST_F(ScriptApi, RefusesPlacesThatNoMapHoldsOnceForEachMethodWithItsLine) {
    const struct {
        const char* method;
        const char* call;
        const char* values;
    } cases[] = {
        {"CreateUnit", R"(QELM.CreateUnit(1, 1, "orc", 1e5, 2))", "(100000, 2)"},
        {"CreateChildUnit", R"(QELM.CreateChildUnit(keep, "orc", 1 / 0, 0))", "(inf, 0)"},
        {"CreateEffect", R"(QELM.CreateEffect("summon", keep, 0 / 0, 0))", "(nan, 0)"},
        {"Move", "QELM.Move(keep, 1e9, 0)", "(1000000000, 0)"},
        {"MoveAttack", "QELM.MoveAttack(keep, 0, -1e308)", "(0, -inf)"},
        {"SetUnitPosition2D", "QELM.SetUnitPosition2D(keep, 1e30, 1e30)", "(1e+30, 1e+30)"},
        {"SetUnitPosition3D", "QELM.SetUnitPosition3D(keep, 0, 10000.5, 0)", "(0, 10000.5, 0)"},
        {"FindUnitAtPosition", R"(QELM.FindUnitAtPosition("keep", -1e5, 0))", "(-100000, 0)"},
        {"ShowPositionHelper", "QELM.ShowPositionHelper(1e5, 1e5)", "(100000, 100000)"},
        {"SetCameraFocusSmooth", "QELM.SetCameraFocusSmooth(0, 0 / 0)", "(0, nan)"},
        {"GetCameraTargetPointMaxDistance", "QELM.GetCameraTargetPointMaxDistance(2e4, 0)",
         "(20000, 0)"},
    };
    for (const auto& c : cases) {
        // The second line repeats the call, as a periodic trigger would.
        Start(fmt::format("keep = QELM.FindUnit('keep')\n{0}\n{0}\nprint('went on')", c.call));
        battle->Run(2);
        EXPECT_THAT(TakeErrors(),
                    ElementsAre(fmt::format("{} at Trigger.txt:2: {} lies outside any map: "
                                            "each coordinate must be a finite number from -10000 "
                                            "to 10000, so the call is refused; this is said once "
                                            "for {}.",
                                            c.method, c.values, c.method)))
            << c.call;
        // A refusal raises no Lua error, so the script goes on to its last line.
        EXPECT_EQ(TakePrinted().back(), "went on");
        EXPECT_THAT(battle->UnitsOf("orc"), IsEmpty()) << c.call;
        EXPECT_EQ(battle->Position(Only("keep")), FVector(50, 0, 50)) << c.call;
    }
    // A query so refused answers nothing, rather than a distance that the camera could take.
    Start("print(QELM.GetCameraTargetPointMaxDistance(2e4, 0))");
    battle->Run(1);
    EXPECT_THAT(TakePrinted(), ElementsAre("nil"));
    // Drops the refusal just provoked, so that the next expectation sees its own error alone.
    TakeErrors();
    // A camera distance is no place: the camera clamps a far one (see the scene's tests), so only
    // one that is not finite is refused.
    Start("QELM.SetCameraDistanceSmooth(1 / 0)");
    battle->Run(1);
    EXPECT_THAT(TakeErrors(),
                ElementsAre("SetCameraDistanceSmooth at Trigger.txt:1: (inf) is no distance: each "
                            "distance must be a finite number, so the call is refused; this is "
                            "said once for SetCameraDistanceSmooth."));
    // The edges of the range are places.
    Start("QELM.Move(QELM.FindUnit('keep'), 10000, -10000) QELM.CreateUnit(1, 1, 'orc', -1e4, 0)");
    // Both limits belong to the range, so the orc at x = -10000 is created.
    battle->Run(1);
    EXPECT_EQ(battle->UnitsOf("orc").size(), 1u);
}

// Times, counts, widths and time scales share the limit of 1000000000 either way, while a hero's
// slot ends at 1000. The periodic timer checks its time before its count: with both not a number
// it complains of the time, and with a good time of 1 it complains of the infinite count.
TEST_F(ScriptApi, RefusesTimesCountsAndSlotsThatMeanNothing) {
    constexpr const char* Time =
        "is no time: each time must be a finite number from -1000000000 "
        "to 1000000000";
    const struct {
        const char* method;
        const char* call;
        // A string and not a pointer as in the other tables, because some of the texts are put
        // together by fmt::format and must be owned by the case.
        std::string refusal;
    } cases[] = {
        {"TriggerAddTimerEventElapsed", "QELM.TriggerAddTimerEventElapsed(f, 0 / 0)",
         fmt::format("(nan) {}", Time)},
        {"TriggerAddTimerEventPeriodic", "QELM.TriggerAddTimerEventPeriodic(f, 0 / 0, 0 / 0)",
         fmt::format("(nan) {}", Time)},
        {"TriggerAddTimerEventPeriodic", "QELM.TriggerAddTimerEventPeriodic(f, 1, 1 / 0)",
         "(inf) is no count: each count must be a finite number from -1000000000 to 1000000000"},
        {"TriggerAddTimerEventPeriodicIndefinite",
         "QELM.TriggerAddTimerEventPeriodicIndefinite(f, 2e9)",
         fmt::format("(2000000000) {}", Time)},
        {"SetCameraFocusSmoothOvertime", "QELM.SetCameraFocusSmoothOvertime(10, 10, 1e300)",
         fmt::format("(inf) {}", Time)},
        {"ShowSpeechBubble", "QELM.ShowSpeechBubble(keep, 0 / 0, 'a', 'b')",
         "(nan) is no width: each width must be a finite number from -1000000000 to 1000000000"},
        {"OnUnitSpawning", "QELM.OnUnitSpawning(keep, 0 / 0)", fmt::format("(nan) {}", Time)},
        {"ShowHeroHelper", "QELM.ShowHeroHelper(1e9)",
         "(1000000000) is no hero's slot: each slot must be a finite number from -1000 to 1000"},
        {"SetTimeScale", "QELM.SetTimeScale(0 / 0)",
         "(nan) is no time scale: each time scale must be a finite number from -1000000000 to "
         "1000000000"},
    };
    for (const auto& c : cases) {
        Start(
            fmt::format("keep = QELM.FindUnit('keep') f = function() print('ran') end\n{0}\n{0}\n"
                        "print('went on')",
                        c.call));
        battle->Run(2);
        EXPECT_THAT(TakeErrors(),
                    ElementsAre(fmt::format("{} at Trigger.txt:2: {}, so the call is refused; "
                                            "this is said once for {}.",
                                            c.method, c.refusal, c.method)))
            << c.call;
        // The timer function f prints "ran", so this exact match also shows that no refused timer
        // was started.
        EXPECT_THAT(TakePrinted(), ElementsAre("went on")) << c.call;
    }
    // A time scale below 0 stops the clock as 0 does, and is no slip.
    Start("QELM.SetTimeScale(-5) QELM.TriggerAddTimerEventElapsed(function() print('ran') end, 0)");
    battle->Run(2);
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

// A rotation is refused as a whole when one angle is bad, and the message then shows the three
// angles together, as in (0, 1e+30, 0).
TEST_F(ScriptApi, RefusesAmountsAndAnglesThatFixedPointCannotHold) {
    // An amount past fixed point's range would wrap round once added: a heal of 1e30 killed.
    const struct {
        const char* method;
        const char* call;
        const char* refusal;
    } cases[] = {
        {"AddHealth", "QELM.AddHealth(keep, 1e30)",
         "(1e+30) is no amount a unit can hold: each amount must be a finite number from "
         "-1000000000 to 1000000000"},
        {"SetHealthValue", "QELM.SetHealthValue(keep, 0 / 0)",
         "(nan) is no amount a unit can hold: each amount must be a finite number from "
         "-1000000000 to 1000000000"},
        {"AddMana", "QELM.AddMana(keep, -1 / 0)",
         "(-inf) is no amount a unit can hold: each amount must be a finite number from "
         "-1000000000 to 1000000000"},
        {"SetManaValue", "QELM.SetManaValue(keep, 2e9)",
         "(2000000000) is no amount a unit can hold: each amount must be a finite number from "
         "-1000000000 to 1000000000"},
        {"SetUnitRotationEuler", "QELM.SetUnitRotationEuler(keep, 0, 1e30, 0)",
         "(0, 1e+30, 0) is no turn: each angle must be a finite number from -36000 to 36000"},
        {"SetUnitRotationEuler", "QELM.SetUnitRotationEuler(keep, 0 / 0, 0, 36000.5)",
         "(nan, 0, 36000.5) is no turn: each angle must be a finite number from -36000 to 36000"},
    };
    for (const auto& c : cases) {
        Start(
            fmt::format("keep = QELM.FindUnit('keep')\n{0}\n{0}\n"
                        "function Show() print(QELM.GetHealthValue(keep), "
                        "QELM.GetManaValue(keep), QELM.GetUnitRotationEuler(keep).y) end",
                        c.call));
        // Changes are queued, so this first Show reads the values from before the run even if a
        // call had been let through. The second Show, after the run, would then differ.
        scripting->CallFunction("Show");
        battle->Run(2);
        scripting->CallFunction("Show");
        EXPECT_THAT(TakeErrors(),
                    ElementsAre(fmt::format("{} at Trigger.txt:2: {}, so the call is refused; "
                                            "this is said once for {}.",
                                            c.method, c.refusal, c.method)))
            << c.call;
        const auto printed = TakePrinted();
        // Stops the test here if Show failed, since the next line reads both entries.
        ASSERT_EQ(printed.size(), 2u) << c.call;
        EXPECT_EQ(printed[0], printed[1]) << c.call;
    }
    // The edges of the ranges are taken.
    Start(
        "keep = QELM.FindUnit('keep') QELM.AddHealth(keep, -1e9) "
        "QELM.SetUnitRotationEuler(keep, 0, -35910, 0)\n"
        "function Show() print(('%.0f %.0f'):format(QELM.GetHealthValue(keep), "
        "QELM.GetUnitRotationEuler(keep).y)) end");
    // Health taken down by 1e9 stops at 0. The angle -35910 is 90 more than 100 full turns
    // backwards, so it reads back as 90.
    battle->Run(1);
    scripting->CallFunction("Show");
    EXPECT_THAT(TakeErrors(), IsEmpty());
    EXPECT_THAT(TakePrinted(), ElementsAre("0 90"));
}

TEST_F(ScriptApi, ChargesTheGamesWorkForTheScriptToItsBudget) {
    // Each loop runs a few million of Lua's own instructions, far within the budget of a hundred
    // million; what the game does for each call takes it over.
    const char* loops[] = {
        "for i = 1, 600000 do QELM.GetGold(1) end",
        "local name = string.rep('x', 1600000) for i = 1, 1100 do QELM.FindUnit(name) end",
        "local json = '{\"a\": \"' .. string.rep('z', 4000) .. '\"}' "
        "for i = 1, 20000 do QELM.LogEvent('e', json) end",
        "local text = string.rep('y', 4096) "
        "for i = 1, 300000 do QELM.LogEndGameStringValue('s', text) end",
        "for i = 1, 200000 do QELM.FindUnitAtPosition('orc', 1, 1) end",
    };
    for (const char* loop : loops) {
        // The loop waits inside Go, so that the run below can create the orcs first.
        Start(
            fmt::format("for i = 1, 50 do QELM.CreateUnit(1, 1, 'orc', i, 1) end\n"
                        "function Go() {} print('done') end",
                        loop));
        battle->Run(1);
        scripting->CallFunction("Go");
        EXPECT_THAT(TakeErrors(),
                    ElementsAre(HasSubstr("the script ran for more than 100000000 instructions")))
            << loop;
        // The script is stopped inside the loop and does not reach its last print.
        EXPECT_THAT(TakePrinted(), IsEmpty()) << loop;
    }
}

// The two numbers agree while wave 1 spawns. Once it has finished, CurrentWaveId falls to 0 but
// GetCurrentWaveId stays at 1.
TEST_F(ScriptApi, TellsTheTwoWaveNumbersApart) {
    Start(R"(QELM.PauseCallWaveTimer()
             function Show() print(QELM.CurrentWaveId(), QELM.GetCurrentWaveId(), QELM.IsWaveSpawning()) end
             function Resume() QELM.ResumeCallWaveTimer() end)");
    SpawnSystem& spawner = battle->System<SpawnSystem>();
    // The script paused the timer as it loaded. It must be resumed before the loop below, which
    // waits for the wave.
    EXPECT_TRUE(spawner.TimerPaused);
    scripting->CallFunction("Resume");
    spawner.SkipStartDelay();
    for (const SpawnStatus status : {SpawnStatus::Spawning, SpawnStatus::Finished}) {
        // Gives up at once if a status is not reached, as Show would then print for the wrong
        // moment.
        ASSERT_TRUE(battle->RunUntil([&] { return spawner.Status() == status; }));
        scripting->CallFunction("Show");
    }
    EXPECT_THAT(TakePrinted(), ElementsAre("1 1 true", "0 1 false"));
}

// The statistics about units are collected later than they are asked for: the keep's health is set
// to 125 after the calls that log it, yet the total is 125. As 25 percent, that means a full
// health of 500. No orc exists, so it adds nothing to the total.
TEST_F(ScriptApi, EndsTheBattleWithItsStatistics) {
    Start(R"(QELM.TriggerAddTimerEventElapsed(function()
                 local keep = QELM.FindUnit("keep")
                 QELM.LogEndGameStringValue("word", "won")
                 QELM.LogEndGameNumberValue("number", 0.1)
                 QELM.LogEndGameUnitHpPercentage("percent", keep)
                 QELM.LogEndGameUnitsTotalHp("total", {"keep", "orc"})
                 QELM.LogEndGameUnitHps("each", {"keep"})
                 QELM.LogEvent("Done", '{"a":1}')
                 QELM.SetHealthValue(keep, 125)
                 QELM.SetVictory()
                 QELM.SetDefeat()
             end, 0))");
    // The timer of 0 seconds fires in this step, not while the script loads.
    battle->Step();
    EndGameSystem& endGame = battle->System<EndGameSystem>();
    // The first outcome stands: SetDefeat comes after SetVictory and changes nothing.
    EXPECT_EQ(endGame.Status(), EndGameSystem::EndStatus::Victory);
    const Platform::Json stats = endGame.GetEndGameStats();
    EXPECT_EQ(stats["word"], "won");
    // Compared as a double, so a number that passed through a float on its way would fail here.
    EXPECT_EQ(stats["number"], 0.1);
    EXPECT_EQ(stats["percent"], 25);
    EXPECT_EQ(stats["total"], 125);
    EXPECT_EQ(stats["each"].size(), 1u);
    EXPECT_EQ(Platform::AnalyticsSdk::Instance().Events().back().Properties, R"({"a":1})");
}

// The accent takes 2 bytes in UTF-8, so the long text has 6000. "cut" and the name of 300 letters
// fill two of the 1000 places, which leaves 998 for the numbers: n998 is the last one kept.
TEST_F(ScriptApi, CutsLongStatisticsAndEventsAndKeepsABoundedNumberOfThem) {
    Start(R"(local long = string.rep("\u{E9}", 3000)
             QELM.LogEndGameStringValue("cut", long)
             QELM.LogEndGameStringValue(string.rep("n", 300), long .. long)
             QELM.LogEvent("event" .. long, long)
             for i = 1, 1100 do QELM.LogEndGameNumberValue("n" .. i, i) end
             QELM.LogEndGameStringValue("cut", "replaced"))");
    const Platform::Json stats = battle->System<EndGameSystem>().GetEndGameStats();
    EXPECT_EQ(stats["cut"], "replaced") << "a name already kept takes a new value";
    // The name is cut to 256 bytes and its value from 12000 to 4096.
    EXPECT_EQ(stats[std::string(256, 'n')].get<std::string>().size(), 4096u);
    EXPECT_TRUE(stats.contains("n998"));
    EXPECT_FALSE(stats.contains("n999")) << "past the thousandth name";
    const auto& event = Platform::AnalyticsSdk::Instance().Events().back();
    // The limit is 256, but "event" takes 5 bytes and 125 accents take 250; another half accent
    // would break the text.
    EXPECT_EQ(event.Name.size(), 255u) << "cut between two characters";
    std::string accents;
    // 2048 accents of 2 bytes are exactly the 4096 bytes that a text may have.
    for (int i = 0; i < 2048; ++i) {
        accents += "\u00E9";
    }
    EXPECT_EQ(event.Properties, accents);
    // Each method warns once, for its first offence, so the later cuts by the same method print
    // nothing.
    EXPECT_THAT(TakePrinted(),
                ElementsAre(StartsWith("LogEndGameStringValue: a text of 6000 bytes is cut"),
                            StartsWith("LogEvent: a text of 6005 bytes is cut"),
                            StartsWith("LogEndGameNumberValue: the battle keeps at most 1000")));
}

// At about 4003 bytes for a name with its value, 1048576 bytes hold some 261 entries. The checks
// at 250 and 270 leave room on both sides, so small changes in how bytes are counted do not break
// the test.
TEST_F(ScriptApi, BoundsTheBytesOfTheStatistics) {
    Start(R"(local value = string.rep("v", 4000)
             for i = 1, 300 do QELM.LogEndGameStringValue("s" .. i, value) end)");
    const Platform::Json stats = battle->System<EndGameSystem>().GetEndGameStats();
    const size_t each = 4000 + 3;  // "s" and two or three digits
    EXPECT_TRUE(stats.contains("s250"));
    EXPECT_FALSE(stats.contains("s270")) << 270 * each << " bytes";
    EXPECT_THAT(TakePrinted(), ElementsAre(HasSubstr("of 1048576 bytes in all")));
}

// Cut to 256 bytes, the thousand names take 256000 bytes and stay within the limit for all
// statistics. Each of the two methods warns once, however many entries it cuts, and the empty name
// draws no warning.
TEST_F(ScriptApi, CutsTheUnitNamesOfAListThatHoldsOneLongTextManyTimes) {
    // A thousand entries of one text of a megabyte: copied whole, they would take a gigabyte.
    Start(R"(local long = string.rep("u", 1000000)
             local units = {}
             for i = 1, 1000 do units[i] = long end
             QELM.LogEndGameUnitHps("each", units)
             QELM.LogEndGameUnitsTotalHp("total", {"", long}))");
    EXPECT_THAT(TakePrinted(),
                ElementsAre(StartsWith("LogEndGameUnitHps: a text of 1000000 bytes is cut to its "
                                       "first 256"),
                            StartsWith("LogEndGameUnitsTotalHp: a text of 1000000 bytes")));
}

// Each list holds 2000 names of 200 bytes, or 400000 bytes. Two fit into 1048576 bytes and the
// third does not, which gives the one warning. If the empty value under the same name released the
// bytes of the list, the third would fit and nothing would be printed.
TEST_F(ScriptApi, CountsAValueAndACollectorOfOneNameApart) {
    // Replacing one of a name's two kinds of statistic must not leave the other kept uncounted.
    Start(R"(local units = {}
             for i = 1, 2000 do units[i] = string.rep("u", 200) end
             for i = 1, 3 do
                 QELM.LogEndGameUnitHps("k" .. i, units)
                 QELM.LogEndGameStringValue("k" .. i, "")
             end)");
    EXPECT_THAT(TakePrinted(),
                ElementsAre(StartsWith("LogEndGameUnitHps: the battle keeps at most 1000")));
}

// Flags, numbers and texts reach the script, and 3.0 prints as 3. A list, a function and a missing
// key all read as nil.
TEST_F(ScriptApi, ReadsSettingsAndOnlyPlainValuesOfTheContext) {
    const DataContext context(
        Value::Record{{"flag", true},
                      {"level", 3.0},
                      {"name", "Ada"},
                      {"list", Value(Value::List{1})},
                      {"call", Value(Value::Function([](auto) { return 1; }))}});
    Start(R"(for _, key in ipairs {"flag", "level", "name", "list", "call", "absent"} do
                 print(QELM.GetDataContextValue(key))
             end
             function Show() print(QELM.DefaultHero(), unpack(QELM.ExtraHeros() or {"none"})) end
             Show())",
          {.DataContext = context});
    // Without settings there is no default hero and no list of extra ones; the script gets nil for
    // both and puts "none" in place of the list.
    battle->Data->InGameSettings.reset();
    scripting->CallFunction("Show");
    EXPECT_THAT(TakePrinted(),
                ElementsAre("true", "3", "Ada", "nil", "nil", "nil", "mage orc keep", "nil none"));
}

// Random includes both ends, 5 and 6. That number alone would often match by chance, so Random01
// is printed beside it to tell two runs apart.
TEST_F(ScriptApi, RandomNumbersRepeatOnlyInAPinnedRun) {
    const auto draw = [this] {
        // Moves the global generator on before each battle, so two equal draws cannot come from
        // its state having stood still.
        Platform::Random::Global().Next();
        Start("local n = QELM.Random(5, 6) assert(n >= 5 and n <= 6) print(n, QELM.Random01())");
        return TakePrinted();
    };
    EXPECT_NE(draw(), draw());
    // A fixed frame time is what marks a run as pinned; from here on the draws no longer depend on
    // the global generator.
    Platform::Settings::Current().FrameTime = 0.1f;
    EXPECT_EQ(draw(), draw());
}

// Two messages in a release give a single warning, and neither text is printed. The setting is
// read at each call, so turning Development on afterwards lets the same script log, here a number
// as well as text.
TEST_F(ScriptApi, LogMessageWarnsOnceInARelease) {
    Start("QELM.LogMessage('one') QELM.LogMessage('two') function Log() QELM.LogMessage(3) end");
    EXPECT_THAT(TakePrinted(), ElementsAre(StartsWith("Script logging is disabled")));
    Platform::Settings::Current().Development = true;
    scripting->CallFunction("Log");
    EXPECT_THAT(TakePrinted(), ElementsAre("Script: 3"));
}

}  // namespace
}  // namespace QELM::Engine
