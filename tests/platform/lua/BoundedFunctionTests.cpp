#include "tests/platform/lua/LuaTest.h"

namespace Platform::Lua {
namespace {

/// Lets a case show a table's first places and what a call gave, in one line.
constexpr const char* Prelude = R"(
    local function show(t, ...)
        local out = {}
        for k = 0, 5 do out[#out + 1] = tostring(t[k]) end
        out[#out + 1] = '|'
        for i = 1, select('#', ...) do out[#out + 1] = tostring((select(i, ...))) end
        return table.concat(out, ' ')
    end
)";

TEST(LuaBoundedFunctions, GiveWhatTheLibraryGives) {
    const char* const cases[] = {
        "return string.rep('ab', 3)",
        "return string.rep('ab', 3, ', ')",
        "return string.rep('', 3, ',')",
        "return string.rep('ab', 1, ',')",
        "return string.rep('a', 0) .. string.rep('a', -1, 'x') .. string.rep('', 0, 'x')",
        "return ('x'):rep(2) .. string.rep(5, 2, 0) .. string.rep('a', '3')",
        "return string.rep('x', 2^31)",
        "return string.rep('xx', 2^30)",
        "return string.rep('x', 2^30, 'y')",
        "return string.rep()",
        "return string.rep('a')",
        "return string.rep('a', 2.5)",
        "return string.rep({}, 2)",
        "return string.rep('a', 2, {})",
        "local t = {1, 2, 3} return show(t, table.insert(t, 'x'))",
        "local t = {1, 2, 3} return show(t, table.insert(t, 1, 'x'))",
        "local t = {1, 2, 3} return show(t, table.insert(t, 3, 'x'))",
        "local t = {1, 2, 3} return show(t, table.insert(t, 4, 'x'))",
        "local t = {1, 2, 3} return show(t, table.insert(t, '2', 'x'))",
        "local t = {1, 2, 3} table.insert(t, 5, 'x')",
        "local t = {1, 2, 3} table.insert(t, 0, 'x')",
        "local t = {1, 2, 3} table.insert(t, 2.5, 'x')",
        "local t = {1, 2, 3} table.insert(t, 'x', 'x')",
        "local t = {} return show(t, table.insert(t, 1, 'x'))",
        "local t = {} return show(t, table.insert(t, nil))",
        "table.insert({})",
        "table.insert({}, 1, 2, 3)",
        "table.insert(nil, 1)",
        "table.insert('abc', 1)",
        "local t = {1, 2, 3} return show(t, table.remove(t))",
        "local t = {1, 2, 3} return show(t, table.remove(t, 1))",
        "local t = {1, 2, 3} return show(t, table.remove(t, 2))",
        "local t = {1, 2, 3} return show(t, table.remove(t, 4))",
        "local t = {1, 2, 3} return show(t, table.remove(t, '1'))",
        "local t = {1, 2, 3} table.remove(t, 5)",
        "local t = {1, 2, 3} table.remove(t, 0)",
        "local t = {1, 2, 3} table.remove(t, 1.5)",
        "local t = {} return show(t, table.remove(t))",
        "local t = {} return show(t, table.remove(t, 0))",
        "local t = {} return show(t, table.remove(t, 1))",
        "local t = {[0] = 'z'} return show(t, table.remove(t))",
        "table.remove({}, -1)",
        "table.remove({}, 2)",
        "table.remove('abc')",
        "table.remove()",
    };
    ExpectTheLibrarysOutcomes(cases,
                              [](const char* source) { return Prelude + std::string(source); });
}

// A length far beyond a table's entries costs the script nothing to make, and the library's insert
// and remove walk every place up to it; repeating empty pieces walks every copy.
TEST(LuaBoundedFunctions, CountTheirWorkAgainstTheBudget) {
    State lua(State::Libraries::Sandbox);
    const std::string vast =
        "local t = {true, true, nil, true, true} for k = 1, 40 do t[5 << k] = true end ";
    ASSERT_EQ(Evaluate(lua, "(function() " + vast + "return #t end)()"), "5497558138880");
    const std::string runaways[] = {
        vast + "table.insert(t, 1, 0)",
        vast + "table.remove(t, 1)",
        "for i = 1, 200 do local copy = ('x'):rep(1 << 24) end",
    };
    for (const std::string& source : runaways) {
        EXPECT_THAT(ErrorOf(lua, source),
                    testing::HasSubstr("chunk:1: the script ran for more than 100000000"))
            << source;
    }
    EXPECT_EQ(Evaluate(lua, "#string.rep('', 1 << 62)"), "0");
    EXPECT_EQ(Evaluate(lua, "#string.rep('', 1 << 62, '')"), "0");
}

}  // namespace
}  // namespace Platform::Lua
