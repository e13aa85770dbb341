/*
 * Pins down what a sandboxed state offers a script and where it stops one. The tests compare the
 * complete list of names, try the functions that standard Lua does not have, and then let scripts
 * run out of instructions or memory. After each such failure the same state must still evaluate an
 * expression.
 */
#include "platform/core/Settings.h"
#include "tests/platform/lua/LuaTest.h"
#include "tests/support/LogCapture.h"

namespace Platform::Lua {
namespace {

// The table's name is pasted in as Lua source. The keys are sorted because pairs promises no
// order, and the sort needs keys that compare with each other, such as all strings.
std::string SortedKeys(State& lua, const std::string& table) {
    return lua
        .Run("local keys = {} for key in pairs(" + table +
             ") do keys[#keys + 1] = key end table.sort(keys) return table.concat(keys, ' ')")
        .As<std::string>();
}

TEST(LuaSandbox, HoldsExactlyWhatIsAllowed) {
    State lua(State::Libraries::Sandbox);
    // The comparison is exact, so a new global fails it just as a lost one does. The list has no
    // pcall, so a script has no such means to catch the budget's error and carry on.
    EXPECT_EQ(SortedKeys(lua, "_G"),
              "_G _INTERPRETER _VERSION assert bit32 collectgarbage error ipairs math next pack "
              "pairs print select string table tonumber tostring type unpack");
    EXPECT_EQ(SortedKeys(lua, "string"),
              "byte char contains dump endsWith find format gmatch gsub len lower match rep "
              "reverse startsWith sub unicode upper");
    EXPECT_EQ(SortedKeys(lua, "table"), "concat insert pack remove sort unpack");
    EXPECT_EQ(SortedKeys(lua, "math"),
              "abs acos asin atan atan2 ceil cos cosh deg exp floor fmod frexp ldexp log max min "
              "modf pow rad random randomseed sin sinh sqrt tan tanh");
    EXPECT_EQ(SortedKeys(lua, "bit32"),
              "arshift band bnot bor btest bxor extract lrotate lshift replace rrotate rshift");
    EXPECT_EQ(Evaluate(lua, "('').pack"), "nil") << "strings have the trimmed methods";
}

TEST(LuaSandbox, ItsOwnFunctionsWork) {
    State lua(State::Libraries::Sandbox);
    // The positions given to unicode count characters, not bytes: 'aé€' has three characters in
    // six bytes, and -2 means é. An end past the text is cut back, and a start past it gives no
    // results.
    const std::pair<const char*, const char*> cases[] = {
        {"('tower'):startsWith('to') and ('tower'):endsWith('er') and ('a'):endsWith('')", "true"},
        {"('tower'):startsWith('ow') or ('er'):endsWith('tower') or ('abc'):contains('.')",
         "false"},
        {"('a.c'):contains('.')", "true"},
        {"table.concat({('aé€'):unicode(1, 9)}, ' ')", "97 233 8364"},
        {"table.concat({('aé€'):unicode(-2)}, ' ')", "233"},
        {"select('#', ('aé'):unicode(3)) + select('#', (''):unicode())", "0"},
        {"math.random(4, 4) + math.random(1)", "5"},
    };
    for (const auto& [expression, expected] : cases) {
        EXPECT_EQ(Evaluate(lua, expression), expected) << expression;
    }
    EXPECT_THAT(ErrorOf(lua, "math.random(0)"), testing::HasSubstr("interval is empty"));

    const Tests::LogCapture log;
    lua.Run("print('a', nil, 2) print(2.0) print(('x'):rep(9000))");
    // Of the 9000 letters 808 are left out, so the line keeps 8192.
    EXPECT_THAT(log.Infos(), testing::ElementsAre("a\tnil\t2", "2.0",
                                                  std::string(Log::MaxLineLength, 'x') +
                                                      " [... 808 bytes left out]"));
}

TEST(LuaSandbox, RandomNumbersRepeatOnlyInAPinnedRun) {
    const auto draw = [] {
        State lua(State::Libraries::Sandbox);
        return Evaluate(lua, "math.random(1e9)");
    };
    // Two draws from a range of 1e9 agree by chance about once in a billion runs.
    EXPECT_NE(draw(), draw());
    Settings::Current().FrameTime = 0.1f;
    EXPECT_EQ(draw(), draw());
    // The settings outlive this test, so the pinned frame time must not stay behind.
    Settings::Current().FrameTime.reset();
}

TEST(LuaSandbox, AScriptThatRunsAwayEndsInAnErrorAndLeavesTheStateOfUse) {
    State lua(State::Libraries::Sandbox);
    const struct {
        const char* source;
        const char* error;
    } cases[] = {
        {"local n = 0\nwhile true do n = n + 1 end",
         "chunk:2: the script ran for more than 100000000 instructions"},
        // Each of these makes 16 MB in one instruction, and would take hours to run out.
        {"local s = ('x'):rep(1 << 24)\nfor i = 1, 1e8 do local t = s .. 'y' end",
         "chunk:2: the script ran for more than"},
        {"local s = ('x'):rep(1 << 24)\nfor i = 1, 1e8 do local t = s:upper() end",
         "chunk:2: the script ran for more than"},
        {"local s = ('x'):rep(1 << 24)\nfor i = 1, 1e8 do print(s) end",
         "chunk:2: the script ran for more than"},
        {"local t = {} for i = 1, 1e9 do t[i] = i end", "not enough memory"},
        {"collectgarbage('stop') local t = {} while true do t[#t + 1] = {} end",
         "not enough memory"},
        {"local s = string.rep('x', 2^30)", "not enough memory"},
    };
    for (const auto& [source, error] : cases) {
        EXPECT_THAT(ErrorOf(lua, source), testing::HasSubstr(error)) << source;
        EXPECT_EQ(Evaluate(lua, "1 + 1"), "2") << "after " << source;
    }

    // The budget is each entry's own, so that a long battle's many short calls never run out.
    const Ref step = lua.Run("local n = 0 return function() for i = 1, 1e6 do n = n + 1 end end");
    // A call takes about four instructions for each of its 1e6 rounds, so thirty calls come to
    // some 120 million, more than one budget, while each alone stays far below it.
    for (int call = 0; call < 30; ++call) {
        step();
    }
}

}  // namespace
}  // namespace Platform::Lua
