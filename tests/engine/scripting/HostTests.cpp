/*
 * Runs short Lua scripts in a small battle and checks what the host does when they fail, overrun a
 * budget or misuse the API. Most tests hand a script to Start, which builds a new battle and plays
 * one frame, then drive the host with messages, function calls or further frames. They compare
 * what the script printed with what was logged as an error. Taking lines empties the store, so a
 * check sees just what came since the last one. An error left untaken fails the test at the next
 * Start or in TearDown.
 */
#include <set>

#include "engine/scripting/ScriptCallGuard.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/lua/State.h"
#include "tests/engine/scripting/ScriptTest.h"
#include "tests/support/LogCapture.h"

namespace QELM::Engine {
namespace {

using ScriptHost = ScriptTest;

TEST_F(ScriptHost, AnErrorIsLoggedWithChunkAndLineAndTheBattleGoesOn) {
    Start(R"(QELM.TriggerAddTimerEventPeriodic(function()
                 error("in a trigger")
             end, 1, 2)
             QELM.TriggerAddTimerEventElapsed(function() QELM.AddGold(1, 7) end, 1)
             missing()
             QELM.AddGold(1, 100))");
    EXPECT_THAT(
        TakeErrors(),
        ElementsAre(StartsWith("Script execution error: Trigger.txt:5: attempt to call a nil")));
    // The periodic timer has a period of 1 and a length of 2, so it fails twice, and the first
    // failure does not cancel the second run. The one-shot timer adds 7 gold meanwhile; a total of
    // 107 would mean that the main chunk had gone on past its error.
    battle->Run(3);
    EXPECT_EQ(TakeErrors(), Lines(2, "Script execution error: Trigger.txt:2: in a trigger"));
    EXPECT_EQ(battle->Gold(), 7);
}

TEST_F(ScriptHost, ASyntaxErrorRunsNothingAndAnEmptyScriptSaysNothing) {
    // Lua compiles a whole chunk before running any of it, so the broken second line keeps the
    // valid print on the first from running. The battle itself is still built, as the keep's
    // health shows.
    Start("print('ran')\nif");
    EXPECT_THAT(TakeErrors(), ElementsAre(StartsWith("Script execution error: Trigger.txt:2:")));
    EXPECT_THAT(TakePrinted(), IsEmpty());
    EXPECT_EQ(battle->Health(Only("keep")), 500);

    Start("");
    // The empty script defines no OnMessage, and here that must log nothing. An error would not be
    // seen by the check below but by TearDown.
    scripting->OnMessage("InputField", "text");
    EXPECT_THAT(TakePrinted(), IsEmpty());
}

TEST_F(ScriptHost, AScriptReachesNoFileProcessOrLoader) {
    // Each attempt gets a battle of its own, because an error ends the chunk and would hide the
    // attempts after it.
    for (const char* attempt :
         {"io.open('x', 'w')", "os.execute('true')", "require('os')", "package.loadlib('x', 'y')",
          "load('return 1')", "loadfile('x')", "dofile('x')", "pcall(print)", "debug.getregistry()",
          "getmetatable(QELM)", "setmetatable({}, {})", "rawget(_G, 'io')", "coroutine.wrap(print)",
          "_ENV._G.io.write('x')", "QELM.__index(QELM, 'AddGold')", "QELM.TriggerAddTimerEvent()",
          "QELM.UnitNull.Entity.Index = 1"}) {
        Start(attempt);
        // The match on "a nil value" matters: it shows that the name is absent from the script's
        // world. A call that was reached and then failed for another reason would not pass.
        EXPECT_THAT(TakeErrors(), ElementsAre(AllOf(StartsWith("Script execution error: "),
                                                    HasSubstr("a nil value"))))
            << attempt;
    }
}

TEST_F(ScriptHost, AFailureOfTheEngineIsLoggedAsAnException) {
    // The exception is thrown from C++ code that the script reaches through GetDataContextValue,
    // so it has to cross the Lua call before it is logged.
    const DataContext broken(
        [](const std::string&) -> Platform::Value { throw std::logic_error("broken"); });
    Start(R"(function OnMessage() QELM.GetDataContextValue("key") end
             QELM.TriggerAddTimerEventElapsed(OnMessage, 0)
             OnMessage())",
          {.DataContext = broken});
    const std::string line = "Script execution exception: Trigger.txt:1: broken";
    EXPECT_THAT(TakeErrors(), ElementsAre(StartsWith(line + ", stack traceback")));
    // A timer with a delay of 0 has not fired by the time Start returns; it takes this further
    // frame.
    battle->Step();
    EXPECT_THAT(TakeErrors(), ElementsAre(line, StartsWith("stack traceback")));
    scripting->OnMessage("", "");
    EXPECT_THAT(TakeErrors(), ElementsAre(line));
}

// A failure that comes from no native, such as one in setting the script up, is rare enough that
// only a call made for the purpose shows it.
TEST(ScriptCallGuard, GivesAFailureFromOutsideTheScriptATraceToo) {
    Platform::Lua::State lua(Platform::Lua::State::Libraries::Sandbox);
    const auto fail = [] { throw std::logic_error("broken"); };
    // There is no ScriptTest fixture here to gather log lines, so the test captures them itself,
    // and must begin before the first guarded call.
    const Tests::LogCapture log;
    EXPECT_FALSE(GuardScriptCall(lua, TracePlacement::SameLine, fail));
    EXPECT_FALSE(GuardScriptCall(lua, TracePlacement::OwnLine, fail));
    EXPECT_FALSE(GuardScriptCall(lua, TracePlacement::None, fail));
    EXPECT_TRUE(GuardScriptCall(lua, TracePlacement::OwnLine, [] {}));
    const std::string line = "Script execution exception: broken";
    // Three failures give four lines, since OwnLine logs the message and the trace apart. No
    // "Trigger.txt:" position appears, as no script was running.
    EXPECT_THAT(log.Errors(), ElementsAre(StartsWith(line + ", stack traceback:"), line,
                                          StartsWith("stack traceback:"), line));
}

TEST_F(ScriptHost, CallsGlobalFunctionsOnlyWhenTheyAreFunctions) {
    // Spoil replaces the global function with a table, so the name still exists but can no longer
    // be called. The host must look at the type at the time of each call, not just once when the
    // script loads.
    Start("function OnMessage(...) print(...) end function Spoil() OnMessage = {} end");
    scripting->OnMessage("DropDown", "2");
    EXPECT_THAT(TakePrinted(), ElementsAre("DropDown 2"));
    scripting->CallFunction("Spoil");
    scripting->OnMessage("DropDown", "2");
    scripting->CallFunction("Absent");
    EXPECT_THAT(TakeErrors(), ElementsAre("Cannot find trigger function OnMessage",
                                          "Cannot find trigger function Absent"));
}

TEST_F(ScriptHost, SpawningPastTheBudgetEndsTheCallAndAStoppedBattleRunsNoMoreScript) {
    Start(R"(function OnMessage()
                 for i = 1, 1000000 do QELM.CreateUnit(1, 1, "orc", 0, 0) end
                 print("went on")
             end
             function Hud() print("hud") end)");
    // The orcs already present are counted first, so that the difference below holds only those
    // that the call made.
    const size_t before = battle->UnitsOf("orc").size();
    scripting->OnMessage("", "");
    EXPECT_THAT(TakeErrors(),
                ElementsAre("More than 20000 units were made in one frame (the last by the "
                            "function OnMessage of Trigger.txt), so the battle is stopped."));
    // The frame's own spawns count too; none is made past the limit.
    EXPECT_THAT(battle->UnitsOf("orc").size() - before,
                testing::AllOf(testing::Le(20'000u), testing::Gt(19'900u)));
    // The stop outlasts the call that caused it: neither function prints, and the error is not
    // logged a second time.
    scripting->OnMessage("", "");
    scripting->CallFunction("Hud");
    EXPECT_THAT(TakePrinted(), IsEmpty());
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

// Each call keeps within its own limit of instructions, but not the frame with them.
TEST_F(ScriptHost, CallsThatTogetherRunTooLongInOneFrameStopTheBattle) {
    // The loop body is empty, so a pass costs about one instruction. Two calls come to some 140
    // million, under the limit of 200 million; the third would reach about 210 million and is cut
    // short. No frame is played between them, so they share one count.
    Start("function OnMessage() for i = 1, 70000000 do end end");
    scripting->OnMessage("", "");
    scripting->OnMessage("", "");
    EXPECT_THAT(TakeErrors(), IsEmpty());
    scripting->OnMessage("", "");
    EXPECT_THAT(TakeErrors(), ElementsAre("More than 200000000 script instructions ran in one "
                                          "frame (the last in the function OnMessage of "
                                          "Trigger.txt), so the battle is stopped."));
    // A new frame does not lift the stop.
    battle->Step();
    scripting->OnMessage("", "");
    EXPECT_THAT(TakeErrors(), IsEmpty()) << "a stopped battle runs no more script";
}

TEST_F(ScriptHost, TimersPastTheBudgetEndTheCall) {
    // The delay of 100 is far longer than the single frame played, so no timer runs out and what
    // counts is how many were made.
    Start(R"(for i = 1, 1000000 do QELM.TriggerAddTimerEventElapsed(function() end, 100) end
             print("went on"))");
    EXPECT_THAT(TakeErrors(),
                ElementsAre("More than 20000 timers were made in one frame (the last by the main "
                            "chunk of Trigger.txt), so the battle is stopped."));
    EXPECT_THAT(TakePrinted(), IsEmpty());
}

TEST_F(ScriptHost, NothingLastsIntoTheNextBattle) {
    for (int round = 0; round < 2; ++round) {
        // The values are printed before they are set, so the second round would print "true true"
        // if anything survived. The field on the string table covers the library tables, which
        // could be shared even where globals are not.
        Start("print(seen, string.seen) seen, string.seen = true, true");
        EXPECT_THAT(TakePrinted(), ElementsAre("nil nil"));
    }
}

TEST_F(ScriptHost, UnitsAreValuesAndBothCallFormsWork) {
    // Two separate lookups must give units that compare equal and also find the same table key,
    // hence the 1. No orc has spawned yet, so FindUnit gives UnitNull, which UnitAny equals too.
    // The write comes last because its error ends the script.
    Start(R"(local keep = QELM.FindUnit("keep")
             print(keep == QELM:FindUnit("keep"), keep == QELM.UnitNull, ({[keep] = 1})[QELM.FindUnit("keep")])
             print(QELM.FindUnit("orc") == QELM.UnitNull, QELM.UnitAny == QELM.UnitNull)
             QELM.UnitNull = keep)");
    EXPECT_THAT(TakePrinted(), ElementsAre("true false 1", "true true"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("cannot be written")));
}

TEST_F(ScriptHost, HasEveryMethodThatItsManualLists) {
    const auto docs = Platform::Files::SourceAssets().parent_path() / "docs";
    const std::string manual = Platform::Files::Read(docs / "scripts.md");
    std::set<std::string> methods;
    for (const std::string& line : Platform::Text::Split(manual, '\n')) {
        // Only table rows that open with a code span count. The search starts at 1 to skip the
        // leading bar, so the text kept ends before the second bar. From a row starting "|
        // `AddGold(a, b)` |", the split at backticks gives a piece "AddGold(a, b)", and what
        // stands before the bracket is the name.
        const std::string firstColumn =
            line.starts_with("| `") ? line.substr(0, line.find('|', 1)) : "";
        for (const std::string& code : Platform::Text::Split(firstColumn, '`')) {
            if (const size_t open = code.find('('); open != std::string::npos) {
                methods.insert(code.substr(0, open));
            }
        }
    }
    // The exact count guards the parsing: if the manual's layout changed and no row matched, the
    // script below would be empty and pass. A method listed twice counts once. The number has to
    // change along with the manual.
    EXPECT_EQ(methods.size(), 140u);

    std::string script;
    for (const std::string& method : methods) {
        // The name is also the assert's message, so the error tells which method is absent. The
        // first failed assert ends the chunk, so one missing method is reported at a time.
        script += fmt::format("assert(type(QELM.{0}) == 'function', '{0}')\n", method);
    }
    Start(script);
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(ScriptHost, MisuseRaisesAScriptError) {
    // Start is given no scene in these cases, which is why the HUD and camera calls are refused.
    // The unit "secret" is in the module but not among the battle's used units, so it fails
    // differently from "nobody", which is in neither.
    const std::pair<const char*, const char*> cases[] = {
        {"CreateUnit(1, 1, 'nobody', 0, 0)", "Script: nobody is not a valid unit name."},
        {"CreateUnit(1, 1, 'secret', 0, 0)", "Script: secret is not declared in trigger settings."},
        {"CreateUnit(1, 1, nil, 0, 0)", "bad argument #3 to 'CreateUnit'"},
        {"GetUnitPosition2D(QELM.UnitNull)", "GetUnitPosition2D called on non-exist unit."},
        {"KillUnit(7)", "bad argument #1"},
        {"TriggerAddUnitDiedEvent(nil, print)", "bad argument #1"},
        {"TriggerAddUnitDiedEvent(QELM.UnitAny, {})", "must be a function"},
        {"ShowScreenMask()", "no HUD"},
        {"GetCameraMaxDistance()", "no camera"},
    };
    for (const auto& [call, message] : cases) {
        Start(fmt::format("QELM.{} print('went on')", call));
        EXPECT_THAT(TakeErrors(),
                    ElementsAre(AllOf(StartsWith("Script execution error: Trigger.txt:1: "),
                                      HasSubstr(message))));
        EXPECT_THAT(TakePrinted(), IsEmpty()) << call;
    }
}

TEST_F(ScriptHost, ReadingAUnitThatIsGoneIsAFailureOfTheEngine) {
    for (const char* call : {"UnitType(gone)", "GetUnitPlayerId(gone)", "GetUnitTeamId(gone)",
                             "GetUnitPosition3D(gone)", "GetUnitRotationEuler(gone)",
                             "GetUnitRotation2D(gone)", "SetUnitRotationEuler(gone, 0, 0, 0)",
                             "CreateEffect('hit', gone)", "CreateEffect('hit', gone, 1, 1)"}) {
        // Here the prefix is "exception", not "error": these calls do not check the unit first,
        // and the failure comes from the engine's own lookup. The message ends in a full stop of
        // its own, which gives the odd "exist., stack" where the trace is joined on.
        Start(fmt::format("gone = QELM.UnitNull QELM.{} print('went on')", call));
        EXPECT_THAT(TakeErrors(),
                    ElementsAre(AllOf(StartsWith("Script execution exception: Trigger.txt:1: "),
                                      HasSubstr("it does not exist., stack traceback:"))))
            << call;
        EXPECT_THAT(TakePrinted(), IsEmpty()) << call;
    }
}

TEST_F(ScriptHost, AnUnknownNameIsLoggedAndTheScriptGoesOn) {
    const std::string noEffect = "Effect Data Error: Invalid name <x> to get Effect.";
    const std::string noAbility = "Ability Data Error: Invalid name <x> to get ability.";
    const std::string undeclared = "secret is not declared in trigger settings.";
    // Some calls expect two lines, the first from the data lookup and the second from the script
    // call that used it. The comparison is exact, so the order and the spelling of the messages
    // are part of what is tested, and an empty list means that the call is silent.
    const std::pair<const char*, Lines> cases[] = {
        {"CreateChildUnit(keep, 'x', 0, 0)", {"Script: x is not a valid unit name."}},
        {"CreateChildUnit(keep, 'secret', 0, 0)", {"Script: " + undeclared}},
        {"CreateChildUnit(QELM.UnitNull, 'orc', 0, 0)",
         {"Script: Invalid parent <QELM.Engine.Script.Unit>."}},
        {"CreateEffect('x', keep)", {noEffect, "Script: x is not a valid effect name."}},
        {"CreateEffect('secret', keep, 0, 0)", {"Script: " + undeclared}},
        {"TriggerAddEffectEvent('x', print)", {noEffect, "Invalid effect name: x"}},
        {"CastAbility('x', keep, keep)", {noAbility}},
        {"UnblockShipSpell('x')", {noAbility, "Ability x cannot be found."}},
        {"ApplyBehavior(keep, 'x')", {"Behavior x cannot be found."}},
        {"ApplyBehavior(keep, 'secret')", {"Script: behavior " + undeclared}},
        {"RemoveBehavior(keep, 'secret')", {}},
        {"SetUnitBehavior(keep, 'tdtower')", {"Invalid behvaior type: tdtower"}},
        {"SetUnitBehavior(keep, 11)", {"Invalid behvaior type: 11"}},
        {"OnUnitSpawning(keep, 5)", {"Can not find hero status frame"}},
        {"PlayMusic('x')", {}},
    };
    for (const auto& [call, errors] : cases) {
        Start(fmt::format("keep = QELM.FindUnit('keep') QELM.{} print('went on')", call));
        EXPECT_EQ(TakeErrors(), errors) << call;
        EXPECT_THAT(TakePrinted(), ElementsAre("went on")) << call;
    }
}

}  // namespace
}  // namespace QELM::Engine
