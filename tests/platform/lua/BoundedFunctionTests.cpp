/*
 * Holds the sandbox's own versions of Lua library functions to two promises: they give what the
 * plain library gives, errors included, and the work they do inside one call counts against the
 * script's budget. Cases are short Lua chunks, most of them comparing a plain State with a
 * sandboxed one, where Prelude supplies a helper that turns tables and results into one line of
 * text. The budget test instead feeds a sandbox scripts that ask for too much work and expects the
 * error that stops them.
 */
#include <regex>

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

// A case's outcome is its returned text or its error, so those without a return are there for the
// error they may raise. The helper prints places 0 to 5 and then, after a bar, each value the call
// returned: appending 'x' to {1, 2, 3} reads "nil 1 2 3 x nil |", and removing its first entry
// reads "nil 2 3 nil nil nil | 1". Returning nothing and returning nil thus look different.
TEST(LuaBoundedFunctions, GiveWhatTheLibraryGives) {
    // Many cases sit on the edge of a rule. With three entries, insert takes positions 1 to 4 and
    // refuses 0 and 5. Whole floats and numeric strings pass as integers, 2.5 does not. Unpacking
    // from -(1 << 62) to 1 << 62 overflows a 64-bit count. Sorting 300 rows on 13 keys leaves many
    // ties, and since the sort is not stable, their order gives away any difference in how entries
    // are compared and swapped. The library looks at the comparer only when there is more than one
    // entry, so {1} with 5 passes and {1, 2} with 5 fails.
    const char* const cases[] = {
        "return string.rep('ab', 3)",
        "return string.rep('ab', 3, ', ')",
        "return string.rep('', 3, ',')",
        "return string.rep('ab', 1, ',')",
        "return string.rep('', 7, '-=') .. string.rep('abc', 37, '-=') .. string.rep('q', 1000)",
        "return string.rep('xyz', 2) .. string.rep('a', 3, 'bc') .. string.rep('a', 2, '')",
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
        "return show({}, string.byte('abc'))",
        "return show({}, ('abc'):byte(1, -1))",
        "return show({}, string.byte('abc', 2, 10))",
        "return show({}, string.byte('abc', -5, -2))",
        "return select('#', string.byte('abc', 3, 2)) .. select('#', string.byte('', 1, -1))",
        "return show({}, string.byte(123, -2, 1 << 62))",
        "return tostring(select('#', string.byte(('x'):rep(1 << 20), 1, -1)))",
        "string.byte()",
        "string.byte('a', {})",
        "string.byte('a', 1.5)",
        "return show({}, table.unpack({1, 2, 3}))",
        "return show({}, table.unpack({1, 2, 3}, 2))",
        "return show({}, table.unpack({1, 2, 3}, -1, 1))",
        "return show({}, table.unpack({1, nil, 3}, 1, 4))",
        "return show({}, table.unpack('abc'))",
        "return select('#', table.unpack({}, 1, 0)) .. select('#', table.unpack({1}, 3, 2))",
        "return tostring(select('#', table.unpack({}, 1, 900000)))",
        "table.unpack({}, 1, 2^40)",
        "table.unpack({}, -(1 << 62), 1 << 62)",
        "table.unpack({}, 1, 'x')",
        "table.unpack({}, 1.5)",
        "table.unpack()",
        "return table.concat({1, 2, 'x'})",
        "return table.concat({1, 2.5, 3}, ', ')",
        "return table.concat({1, 2, 3}, 7, 2)",
        "return table.concat({1, 2, 3}, ', ', 2, 2) .. table.concat({1, 2, 3}, ', ', 3, 2)",
        "return table.concat({}, 'x')",
        "table.concat({1, {}, 3})",
        "table.concat({1, 2}, ',', 1, 3)",
        "local t = {} t[2^40] = 'a' return table.concat(t, '', 2^40, 2^40 + 1)",
        "table.concat()",
        "table.concat('abc')",
        "table.concat({}, {})",
        "table.concat({}, '', 'x')",
        "local t = {3, 1, 2} table.sort(t) return show(t)",
        "local t = {'b', 'c', 'a', 'ab'} table.sort(t, function(a, b) return a > b end) "
        "return show(t)",
        "local t = {2, 1} table.sort(t, nil) return show(t)",
        "local t = {} for i = 1, 300 do t[i] = {k = i * 7919 % 13, i = i} end "
        "table.sort(t, function(a, b) return a.k < b.k end) "
        "local o = {} for i = 1, 300 do o[i] = t[i].i end return table.concat(o, ' ')",
        "local t = {} for i = 1, 300 do t[i] = i * 7919 % 1000 end table.sort(t) "
        "return table.concat(t, ' ')",
        "local t = {} for i = 1, 200 do t[i] = i % 7 end "
        "table.sort(t, function(a, b) return true end)",
        "table.sort({1, 2, 3}, function(a, b) error('no order') end)",
        "table.sort({1, 2, 3}, function(a, b) return a < nil end)",
        "table.sort({3, 'a', 1})",
        "table.sort({1, 2}, 5)",
        "table.sort({1}, 5)",
        "table.sort()",
        "table.sort('abc')",
        "return collectgarbage() .. collectgarbage('collect')",
        "return type(collectgarbage('count'))",
        "return tostring(collectgarbage('isrunning'))",
        "return collectgarbage('setstepmul', 300) .. collectgarbage('setstepmul', 200)",
        "collectgarbage('bogus')",
        "collectgarbage('step', 'x')",
        "collectgarbage(5)",
    };
    // The helper is local to its chunk, so it has to be compiled in front of each case. The
    // conversion to std::string is needed because two character pointers cannot be added.
    ExpectTheLibrarysOutcomes(cases,
                              [](const char* source) { return Prelude + std::string(source); });
}

// A length far beyond a table's entries costs the script nothing to make, and the library's insert
// and remove walk every place up to it; repeating empty pieces walks every copy. The rest work in
// proportion to a table, text or heap that was made once, at one instruction a call.
TEST(LuaBoundedFunctions, CountTheirWorkAgainstTheBudget) {
    // One state runs all the sources in turn, so a stopped script must leave it usable. The two
    // evaluations at the end would fail in a state that had stayed stopped.
    State lua(State::Libraries::Sandbox);
    // Lua finds the length of a table with gaps by probing, and here it meets an entry at every
    // doubling of 5. So about forty entries pass for a length of 5 << 40.
    const std::string vast =
        "local t = {true, true, nil, true, true} for k = 1, 40 do t[5 << k] = true end ";
    // Confirms that premise first. If the length came out as 5, the insert and remove below would
    // be short and would prove nothing.
    ASSERT_EQ(Evaluate(lua, "(function() " + vast + "return #t end)()"), "5497558138880");
    // With 65536 entries, one call does a great deal of work for the few instructions the script
    // itself spends on it.
    const std::string ordered = "local t = {} for i = 1, 1 << 16 do t[i] = i end ";
    // Every entry is a table of its own, so a collection has 65536 objects to go through.
    const std::string tables = "local t = {} for i = 1, 1 << 16 do t[i] = {} end ";
    // The first two exceed the budget in a single call. The third is a finite loop of 200 rounds,
    // but its copies add up to over 3.3 billion bytes, so it would finish normally if they went
    // uncounted. Sorting 64 references to one long text makes the comparisons expensive rather
    // than the table, and joining empty texts shows that entries count even when they add nothing
    // to the result. In the case with '\x80', finding the second character means passing 1 << 18
    // continuation bytes.
    const std::string runaways[] = {
        vast + "table.insert(t, 1, 0)",
        vast + "table.remove(t, 1)",
        "for i = 1, 200 do local copy = ('x'):rep(1 << 24) end",
        ordered + "while true do table.sort(t) end",
        "local s, t = ('x'):rep(1 << 20), {} for i = 1, 64 do t[i] = s end "
        "while true do table.sort(t) end",
        ordered + "while true do local n = select('#', table.unpack(t)) end",
        "local s = ('x'):rep(1 << 16) while true do local n = select('#', s:byte(1, -1)) end",
        "local s = ('\\u{e9}'):rep(1 << 15) while true do string.unicode(s, 1, -1) end",
        "local s = 'a' .. ('\\x80'):rep(1 << 18) while true do string.unicode(s, 2) end",
        "local t = {} for i = 1, 1 << 16 do t[i] = '' end while true do table.concat(t) end",
        tables + "while true do collectgarbage() end",
        tables + "while true do collectgarbage('step') end",
    };
    // If just the loops' own instructions counted, the endless ones would still stop, but after
    // vastly more rounds. The pattern has to match the whole message, hence the open end.
    for (const std::string& source : runaways) {
        // The text functions stop inside the sandbox's own function that calls them.
        EXPECT_THAT(ErrorOf(lua, source),
                    testing::MatchesRegex(
                        "(chunk:1|sandbox:[0-9]+): the script ran for more than 100000000 .*"))
            << source;
    }
    // These would be 4611686018427387904 copies, far over the budget if taken one at a time, so
    // the answer has to come without walking them.
    EXPECT_EQ(Evaluate(lua, "#string.rep('', 1 << 62)"), "0");
    EXPECT_EQ(Evaluate(lua, "#string.rep('', 1 << 62, '')"), "0");
}

// The sandbox's `string.unicode` stands on the library's utf8 functions, which have no name of
// their own in a sandbox; here the plain state defines it alike to compare. Positions are in
// different chunks, so only their presence is compared.
TEST(LuaBoundedFunctions, DecodeTextAsTheLibraryDoes) {
    const char* const cases[] = {
        "return show({}, string.unicode('h\\u{e9}llo', 1, -1))",
        "return show({}, string.unicode('h\\u{e9}llo', 2))",
        "return show({}, string.unicode('h\\u{e9}llo', -2, -1))",
        "return show({}, string.unicode('h\\u{e9}llo', 3, 10))",
        "return show({}, string.unicode('h\\u{e9}llo', 10))",
        "return show({}, string.unicode('h\\u{e9}llo', 0))",
        "return show({}, string.unicode('h\\u{e9}llo', -10, 2))",
        "return show({}, string.unicode('', 1, -1))",
        "return show({}, string.unicode('\\u{10FFFF}\\u{800}', 1, 2))",
        "return show({}, string.unicode('a' .. ('\\x80'):rep(40), 2))",
        "return show({}, string.unicode(('\\u{e9}'):rep(20) .. 'z', -1))",
        "return show({}, string.unicode(12345, 2, 3))",
        "string.unicode('a\\xff')",
        "string.unicode('a\\xffb', 1, 3)",
        "string.unicode('\\x80abc', 2)",
        "string.unicode({})",
        "string.unicode('abc', 'x')",
        "string.unicode('abc', 1.5)",
    };
    const std::string definition = R"(
        if not string.unicode then
            local codepoint, offset = utf8.codepoint, utf8.offset
            function string.unicode(text, first, last)
                first = first or 1
                last = last or first
                local from = first == 0 and 1 or offset(text, first)
                    or (first < 0 and 1 or #text + 1)
                local to = last ~= 0 and offset(text, last) or (last > 0 and #text or 0)
                return codepoint(text, from, to < #text and to or #text)
            end
        end
    )";
    // Matches the place at the head of an error, in either the sandbox's own source or the case.
    const std::regex position("(sandbox|case):[0-9]+:");
    State library;
    State sandbox(State::Libraries::Sandbox);
    for (const char* c : cases) {
        const std::string chunk = Prelude + definition + c;
        // Both "sandbox:12:" and "case:3:" turn into "at:", so the texts agree whatever the place,
        // while an error that has a place in one state and none in the other still fails.
        EXPECT_EQ(std::regex_replace(ResultOrError(sandbox, chunk), position, "at:"),
                  std::regex_replace(ResultOrError(library, chunk), position, "at:"))
            << c;
    }
}

}  // namespace
}  // namespace Platform::Lua
