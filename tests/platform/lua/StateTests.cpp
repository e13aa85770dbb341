/*
 * Covers the Lua state as its C++ host sees it: memory, values that cross the border, references,
 * printing, errors and modules. Most tests put bound C++ functions into the globals, run a short
 * chunk, and compare the result or the error text. Ordinary script failures arrive as ScriptError,
 * while an exception from a bound function that no script catches arrives as HostError. A Ref ties
 * a C++ variable to a value inside one state, and several tests check what that tie means once the
 * value, the state or the Ref is gone.
 */
#include "tests/platform/lua/LuaTest.h"

#include <malloc.h>

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/MemoryAccount.h"

namespace Platform::Lua {
namespace {

using testing::HasSubstr;

TEST(LuaState, ItsBlocksAreCountedAsTheCLibrarySetsThemAsideAndGivenBackSo) {
    // A string of 16 bytes is a block of 41, which the C library rounds up, as it rounds up what
    // the rest of the game asks for. The address sanitizer's heap sets aside just what is asked,
    // and there only what Lua asks for can be seen counted.
    void* probe = std::malloc(41);
    // With 64-bit glibc, for instance, a request for 41 bytes gets 56 usable ones, a rounding of
    // 15.
    const size_t rounding = malloc_usable_size(probe) - 41;
    std::free(probe);
#if !defined(__SANITIZE_ADDRESS__)
    ASSERT_GT(rounding, 0u);
#endif
    constexpr int Count = 100'000;
    const size_t before = Memory::InUse();
    {
        State lua;
        const size_t made = Memory::InUse();
        const double asked = lua.Run(R"(
            local before = collectgarbage("count")
            kept = {}
            for i = 1, 100000 do kept[i] = string.format("%016d", i) end
            return (collectgarbage("count") - before) * 1024)")
                                 .As<double>();
        // Lua's own count knows only what it asked for, so the account must exceed it by the
        // rounding of each string. The factor 0.9 leaves some slack; with a rounding of zero the
        // term vanishes.
        EXPECT_GE(double(Memory::InUse() - made), asked + Count * double(rounding) * 0.9);
    }
    EXPECT_EQ(Memory::InUse(), before);
}

TEST(LuaState, ValuesCrossInBothDirections) {
    State lua;
    // The length is given because the literal would otherwise end at its zero byte. Lua's # must
    // then find 3.
    const std::string bytes("a\0b", 3);
    const Json tree = {{"list", {1, 2.5, bytes, true}}, {"nested", {{"key", "text"}}}};
    lua.Globals().Set("tree", Value::FromJson(tree));
    EXPECT_EQ(Evaluate(lua, "#tree.list[3] .. tree.nested.key"), "3text");
    EXPECT_EQ(lua.Globals()["tree"].As<Json>(), tree);

    EXPECT_EQ(lua.Globals()["tostring"](5.0f).As<std::string>(), "5");
    EXPECT_EQ(lua.Run("return {b = 1, [7] = 2, a = 3}").As<Json>().dump(),
              R"({"7":2,"a":3,"b":1})");
    // A table that holds itself has no finite copy, so the copy must end in an error.
    EXPECT_THROW(lua.Run("local t = {} t.self = t return t").Copy(), ScriptError);
}

TEST(LuaState, FunctionsBecomeCallbacksAndComeBackAsThemselves) {
    State lua;
    lua.Run("function twice(n) return n * 2 end");
    EXPECT_EQ(lua.Globals()["twice"].As<std::function<int(int)>>()(21), 42);
    // The function goes out to C++ and back, and must be equal to the original rather than a
    // wrapper around it.
    lua.Globals().Set("same", lua.Globals()["twice"].Copy());
    lua.Globals().Set("next", ToValue(std::function([](int n) { return n + 1; })));
    EXPECT_EQ(Evaluate(lua, "same == twice and next(1)"), "2");
    // The nil in the middle counts as a result, so there are three.
    EXPECT_EQ(lua.Compile("return 1, nil, 3").Call({}).size(), 3u);
}

TEST(LuaState, ARefIsLiveAndKeepsItsValueUntilItGoes) {
    auto lua = std::make_unique<State>();
    // The weak table does not keep its entry alive, so only the Ref does. The entry outlasting a
    // full collection shows this, and 7 through the metatable plus 8 set later by a script make
    // 15.
    Ref table = lua->Run(R"(
        weak = setmetatable({}, {__mode = "v"})
        weak[1] = setmetatable({}, {__index = {inherited = 7}})
        return weak[1])");
    lua->CollectGarbage();
    lua->Run("weak[1].later = 8");
    EXPECT_EQ(table["inherited"].As<int>() + table["later"].As<int>(), 15);
    EXPECT_THROW(table["missing"]["deeper"], ScriptError);
    EXPECT_THROW(table["missing"](), ScriptError);
    // The temporary State is another one, and a Ref can't be stored outside the state it belongs
    // to.
    EXPECT_THROW(State().Globals().Set("foreign", table), InvalidOperationError);

    table = {};
    lua->CollectGarbage();
    EXPECT_EQ(Evaluate(*lua, "weak[1]"), "nil");

    // A Ref may outlive its state, and then reads as nil.
    const Ref survivor = lua->NewTable();
    lua.reset();
    EXPECT_TRUE(survivor.IsNil());
}

TEST(LuaState, PrintInEitherStateShowsTerminalCommandsAsEscapes) {
    // The log switch is global, so its value is put back at the end.
    const bool logged = Log::Enabled();
    Log::SetEnabled(true);
    for (const auto libraries : {State::Libraries::Standard, State::Libraries::Sandbox}) {
        State lua(libraries);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        lua.Run(R"(print("\27]0;owned\7\27[2J", 1, nil))");
        // Both streams are joined, so the test does not depend on which of them print uses. Lua's
        // escapes are decimal: \27 is the byte 1b in hexadecimal.
        const std::string printed =
            testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
        EXPECT_EQ(printed, "\\x1b]0;owned\\x07\\x1b[2J\t1\tnil\n") << static_cast<int>(libraries);
    }
    Log::SetEnabled(logged);
}

TEST(LuaState, ScriptErrorsSayWhere) {
    State lua;
    lua.Globals().Set("refuse", lua.NewFunction(Bind([] { throw ScriptError("refused"); })));
    lua.Globals().Set("take", lua.NewFunction(Bind([](int, const std::string&) {})));
    // Each leading newline moves the error down a line, which shows that the position is counted
    // and not fixed. The last source begins with a UTF-8 byte order mark, which must be skipped;
    // its 2 is accepted where text is expected.
    const std::pair<const char*, const char*> cases[] = {
        {"\nx = = 1", "chunk:2: unexpected symbol"},
        {"\n\nerror('mine')", "chunk:3: mine"},
        {"error({})", "chunk:1: table: "},
        {"\nrefuse()", "chunk:2: refused"},
        {"take(1)", "chunk:1: bad argument #2 to 'take' (expected text, found nothing)"},
        {"take('one', 2)", "bad argument #1"},
        {"local function f() return 1 + f() end f()", "stack overflow"},
        {"\x1bLua", "attempt to load a binary chunk"},
        {"\xEF\xBB\xBFtake(1, 2)", "no error"},
    };
    for (const auto& [source, message] : cases) {
        EXPECT_THAT(ErrorOf(lua, source), HasSubstr(message));
    }
}

TEST(LuaState, AFunctionSaysWhereItBegins) {
    State lua;
    lua.Run("\nfunction first() end\n\nsecond = function()\nend", "Rules.txt");
    EXPECT_EQ(lua.Globals()["first"].DefinedAt(), "Rules.txt:2");
    EXPECT_EQ(lua.Globals()["second"].DefinedAt(), "Rules.txt:4");
    for (const Ref& other : {lua.Globals()["print"], lua.NewTable(), Ref()}) {
        EXPECT_EQ(other.DefinedAt(), "");
    }
}

TEST(LuaState, HostExceptionsAreToldApartAndUnwindCleanly) {
    State lua;
    const auto witness = std::make_shared<int>();
    lua.Globals().Set("fail", lua.NewFunction(Bind([] { throw std::logic_error("broken"); })));
    lua.Globals().Set("through", lua.NewFunction(Bind([&](const Ref& inner) {
        // This copy lives in the callback's frame while the inner call fails. If the failure
        // jumped over the frame without running destructors, the count checked below would stay at
        // 2.
        const auto held = witness;
        inner();
    })));
    try {
        lua.Run("function outer() through(function() fail() end) end\nouter()");
        FAIL();
    } catch (const HostError& error) {
        EXPECT_THAT(error.what(), HasSubstr("broken"));
        EXPECT_THAT(error.StackTrace(), HasSubstr("outer"));
    }
    EXPECT_EQ(witness.use_count(), 1);
    EXPECT_EQ(Evaluate(lua, "select(2, pcall(fail))"), "broken");
    // The script has caught the host's exception, so the later error must be reported as the
    // script's own and not as the earlier failure.
    EXPECT_EQ(ErrorOf(lua, "pcall(fail) error('own')"), "chunk:1: own");
    EXPECT_EQ(ErrorOf(lua, "coroutine.wrap(function() through(os.time) end)()"), "no error");
    // The recursion passes through C++ at every level. It must end in an exception, of whichever
    // kind, and not in a crash.
    EXPECT_ANY_THROW(lua.Run("local function f() through(f) end f()"));
}

TEST(LuaState, ATextReadInPlaceIsTheTextThatACopyWouldBe) {
    State lua;
    lua.Globals().Set("copy", lua.NewFunction(Bind([](const std::string& text) { return text; })));
    lua.Globals().Set(
        "view", lua.NewFunction(Bind([](std::string_view text) { return std::string(text); })));
    lua.Globals().Set("maybe",
                      lua.NewFunction(Bind([](const std::optional<std::string_view>& text) {
                          return text ? std::string(*text) : "none";
                      })));
    // The numbers matter here: Lua holds no text for them, so a view needs one made for it, and it
    // must match what a copy gives.
    for (const std::string argument : {"'a\\0b'", "5", "2.5", "-0.0", "2^63"}) {
        EXPECT_EQ(Evaluate(lua, "view(" + argument + ")"), Evaluate(lua, "copy(" + argument + ")"))
            << argument;
        EXPECT_EQ(Evaluate(lua, "maybe(" + argument + ")"), Evaluate(lua, "copy(" + argument + ")"))
            << argument;
    }
    EXPECT_EQ(Evaluate(lua, "maybe(nil)"), "none");
    for (const std::string argument : {"", "{}", "true"}) {
        std::string copied = ErrorOf(lua, "copy(" + argument + ")");
        EXPECT_THAT(copied, HasSubstr("bad argument #1 to 'copy'"));
        // The two messages may differ only in the function's name; 6 is the length of 'copy' with
        // its quotes.
        EXPECT_EQ(ErrorOf(lua, "view(" + argument + ")"),
                  copied.replace(copied.find("'copy'"), 6, "'view'"));
    }
}

TEST(LuaState, ALongErrorIsCutAndAHostFailureWithALongTextIsStillTheHosts) {
    State lua;
    // The position "chunk:1: " takes 9 of the bytes kept. The whole text has 10009, and without
    // the 5913 left out, 4096 remain.
    EXPECT_EQ(ErrorOf(lua, "error(('x'):rep(10000))"),
              "chunk:1: " + std::string(MaxErrorLength - 9, 'x') + " [... 5913 bytes left out]");
    lua.Globals().Set(
        "fail", lua.NewFunction(Bind([] { throw std::logic_error(std::string(10000, 'y')); })));
    EXPECT_THROW(lua.Run("fail()"), HostError);
}

TEST(LuaState, WholeNumberParametersTruncateAndSaturate) {
    State lua;
    lua.Globals().Set("int", lua.NewFunction(Bind([](int number) { return number; })));
    // Fractions are cut towards zero, 1e30 stops at the largest int, and 0/0, which is not a
    // number, becomes 0.
    EXPECT_EQ(Evaluate(lua, "table.concat({int(2.9), int(-2.9), int(1e30), int(0/0)}, ' ')"),
              "2 -2 2147483647 0");
}

TEST(LuaState, RequireAsksBuiltInModulesAndThenTheLoader) {
    State lua;
    int loads = 0;
    lua.AddBuiltInModule("native", Bind([] { return 5; }));
    // The loader may rewrite the name it is given, and errors then show the new one. An empty
    // result means that there is no such module.
    lua.AddModuleLoader([&](std::string& name) -> std::optional<std::string> {
        ++loads;
        name = "Lua/" + name + ".lua";
        if (name == "Lua/absent.lua") {
            return std::nullopt;
        }
        return name == "Lua/good.lua" ? "return require 'native' + 1" : "\nerror('bad')";
    });
    // The module gives 5 + 1 = 6, and twice that is 12. The loader ran only once, so the second
    // require used the kept result and 'native' never reached the loader.
    EXPECT_EQ(Evaluate(lua, "require 'good' + require 'good'"), "12");
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(ErrorOf(lua, "require 'bad'"), "Lua/bad.lua:2: bad");
    EXPECT_THAT(ErrorOf(lua, "require 'absent'"), HasSubstr("no asset 'Lua/absent.lua'"));
}

}  // namespace
}  // namespace Platform::Lua
