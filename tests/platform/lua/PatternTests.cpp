/*
 * Compares the sandbox's string matching with that of the standard Lua library, and checks that
 * matching is charged to the script's budget. An expression is wrapped into a chunk that turns its
 * results into one line of text; the chunk runs in a state of each kind, and the two texts, or the
 * two error messages, must be equal. One test feeds a written list through this path, another
 * feeds patterns put together from random pieces. The last test needs no reference: it runs
 * searches that would take far too long and expects each to end in the budget's error.
 */
#include <fmt/format.h>

#include "tests/platform/lua/LuaTest.h"

namespace Platform::Lua {
namespace {

/// Lets a case say what it found in one line: each result's type and text, and for an iterator,
/// every round of it.
constexpr const char* Prelude = R"(
    local function show(...)
        local out = {}
        for i = 1, select('#', ...) do
            local value = select(i, ...)
            out[#out + 1] = type(value) .. ' ' .. tostring(value)
        end
        return table.concat(out, ', ')
    end
    local function all(iterator)
        local out = {}
        for round = 1, 100 do
            local results = table.pack(iterator())
            if results[1] == nil then break end
            out[#out + 1] = show(table.unpack(results, 1, results.n))
        end
        return table.concat(out, ' | ')
    end
    local bytes = {}
    for code = 0, 255 do bytes[#bytes + 1] = string.char(code) end
    local ALL = table.concat(bytes)
)";

// The expression stands last in the argument list of show, so all its results arrive, nils
// included, and select('#') counts them. For example, ('hello'):match('()ll()') becomes "number 3,
// number 5". The type is part of the text, so a position given back as the string '3' would differ
// from the number 3.
std::string Shown(const std::string& expression) {
    return std::string(Prelude) + "return show(" + expression + ")";
}

// The prelude is run afresh for each call and declares only locals, so an expression finds nothing
// left over from the one before, although the state is used again.
std::string Outcome(State& lua, const std::string& expression) {
    return ResultOrError(lua, Shown(expression));
}

TEST(LuaPatterns, GiveWhatTheLibraryGives) {
    // A doubled backslash reaches Lua as an escape: Lua reads 'a\\0b' as three bytes with a zero
    // in the middle. The zero byte itself must not stand in the C++ literal, since these are plain
    // C strings and would end there. Several cases sit right at a limit: Lua allows 32 captures,
    // so 32 times '(x?)' fits and the '()' after them is one too many.
    const char* const cases[] = {
        // find: plain text, init, anchors
        "('hello world'):find('o w')",
        "('hello'):find('l')",
        "('hello'):find('xyz')",
        "('hello'):find('')",
        "('hello'):find('', 10)",
        "('hello'):find('', 6)",
        "('hello'):find('l', -2)",
        "('hello'):find('h', -100)",
        "('hello'):find('o', 0)",
        "('a.b'):find('.', 1, true)",
        "('a.b'):find('.', 2)",
        "('a+b'):find('+', 1, true)",
        "('hello'):find('^h')",
        "('hello'):find('^e')",
        "('hello'):find('^l', 3)",
        "('hello'):find('o$')",
        "('hello'):find('l$')",
        "('a$b'):find('$b')",
        "('a^b'):find('a^b')",
        "('x]y'):find(']')",
        "('aaa'):find('a', 4)",
        "(12345):find(34)",
        "('a\\0b'):find('\\0')",
        "('a\\0b'):find('%z')",
        "('a\\0b'):find('[\\0]b')",
        "('a\\0b'):match('a\\0b$')",
        "('a\\0\\0b'):match('a\\0*b')",
        "('a\\0b'):match('%z+')",
        // match: captures of text and of positions
        "('hello world'):match('(%w+) (%w+)')",
        "('key = value'):match('(%w+)%s*=%s*(%w+)')",
        "('hello'):match('()ll()')",
        "('hello'):match('()')",
        "('hello'):match('.-')",
        "('hello'):match('(h)(e)(l)(l)(o)')",
        "('[[x]]'):match('%[(.-)%]')",
        "('abc'):match('((a)(b))')",
        "('abc'):match('a(.-)$')",
        "('abc'):match('', 3)",
        "('abc'):match('c', -1)",
        "('  trim  '):match('^%s*(.-)%s*$')",
        // classes, sets and quantifiers
        "('x = 12.5e3'):match('%d+%.?%d*')",
        "('ABC def'):match('%u+')",
        "('ABC def'):match('%l+')",
        "('tab\\there'):match('%c')",
        "('a,b;c'):match('%p')",
        "('0x1F'):match('%x+', 3)",
        "('a1_b2'):match('[%w_]+')",
        "('a-b'):match('[a-]+')",
        "('a]b'):match('[]]')",
        "('a]b'):match('[^]]+')",
        "('zebra'):match('[x-z]')",
        "('Zebra'):match('[^%l]')",
        "('a^b'):match('[%^b]+')",
        "('a-z'):match('[a%-z]+')",
        "('---'):match('[-]+')",
        "('aaab'):match('a-b')",
        "('aaab'):match('a*')",
        "('aaab'):match('a+b')",
        "('b'):match('a+b')",
        "('b'):match('a?b')",
        "('ab'):match('a?b')",
        "('aab'):match('a?a?a?b')",
        "('<a><b>'):match('<.->')",
        "('<a><b>'):match('<.*>')",
        "('%'):match('%%')",
        "('.x'):match('%.x')",
        // balance, frontier, back-references
        "('f(a(b)c) d'):match('%b()')",
        "('((x)'):match('%b()')",
        "('\"q\" r'):match('%b\"\"')",
        "('THE (quick) fox'):find('%f[%a]%a+%f[%A]', 5)",
        "('the fox'):match('%f[%w]%w+$')",
        "('hello'):find('%f[%l]')",
        "('hello'):find('%f[%z]')",
        "('hello'):find('%f[^%l]')",
        "('x = \"a\" y'):match('([\"\\'])(.-)%1')",
        "('aa bb cd'):match('(%a)%1')",
        "('abab'):match('(ab)%1')",
        "('xx'):match('()x%1')",
        // gmatch, and its step past an empty match
        "all(('one two  three'):gmatch('%a+'))",
        "all(('k=v, a=b'):gmatch('(%w+)=(%w+)'))",
        "all(('abc'):gmatch(''))",
        "all(('abc'):gmatch('x*'))",
        "all(('a,,b'):gmatch('([^,]*)'))",
        "all(('^a^a'):gmatch('^a'))",
        "all(('hello'):gmatch('()l'))",
        "all((123):gmatch('%d'))",
        // gsub: templates, tables, functions, the limit, anchors and empty matches
        "('hello world'):gsub('o', '0')",
        "('hello world'):gsub('(%w+)', '<%1>')",
        "('hello'):gsub('', '-')",
        "('abc'):gsub('%w*', '-')",
        "('abc'):gsub('b*', 'X')",
        "('hello world'):gsub('(%w+) (%w+)', '%2 %1 %0 %%')",
        "('abc'):gsub('b', '%1')",
        "('abc'):gsub('()b', '%1')",
        "('hello'):gsub('l', 'L', 1)",
        "('hello'):gsub('l', 'L', 0)",
        "('hello'):gsub('l', 'L', -1)",
        "('hello'):gsub('^h', 'H')",
        "('hhh'):gsub('^h', 'H')",
        "('a b'):gsub('%w', {a = 'A', b = false})",
        "('a b'):gsub('%w', {a = 1.5})",
        "('a1 b2'):gsub('(%a)(%d)', function(l, d) return d .. l end)",
        "('abc'):gsub('%w', function() end)",
        "('abc'):gsub('()', function(p) return p end)",
        "('abc'):gsub('.', 7)",
        "(1.5):gsub('%.', ',')",
        "('x'):gsub('x', '%%%0%%')",
        // errors, with the library's words
        "('a'):find('%')",
        "('a'):find('[a')",
        "('a'):find('[a%')",
        "('a'):find('[]')",
        "('a'):find('%f')",
        "('a'):find('%fa')",
        "('a'):find('%b')",
        "('a'):find('%ba')",
        "('a'):find('(a')",
        "('a'):match('(a')",
        "('a'):find('a)')",
        "('a'):find('%1')",
        "('a'):find('(a)%2')",
        "('a'):find('%0')",
        "('aa'):find('(a%1)')",
        "('b'):find('a%')",
        "('a'):gsub('a', '%')",
        "('a'):gsub('a', '%x')",
        "('a'):gsub('a', '%2')",
        "('a'):gsub('(a)', '%2')",
        "('a'):gsub('a', {a = {}})",
        "('a'):gsub('a', function() return {} end)",
        "('a'):gsub('a', true)",
        "('a'):gsub('a')",
        "('a'):find()",
        "('a'):find({})",
        "('a'):find('a', 'x')",
        "string.gmatch('a')",
        "('x'):find(string.rep('(x)', 33))",
        "('x'):match(string.rep('()', 32))",
        "(string.rep('a', 300)):match(string.rep('a?', 300))",
        "(string.rep('a', 150)):match(string.rep('a?', 150))",
        "(string.rep('a', 300)):match(string.rep('a', 300))",
        // every byte against every class, in a set and alone
        "ALL:gsub('%A', '')",
        "ALL:gsub('[%c]', '')",
        "ALL:gsub('%D', '')",
        "ALL:gsub('%g', '')",
        "ALL:gsub('%L', '')",
        "ALL:gsub('[^%p]', '')",
        "ALL:gsub('%S', '')",
        "ALL:gsub('%U', '')",
        "ALL:gsub('[^%w]', '')",
        "ALL:gsub('%X', '')",
        "ALL:gsub('[^\\128-\\255]', '')",
        "ALL:gsub('%q', '')",
        "ALL:gsub('[%z]', '')",
        "ALL:gsub('%Z', '')",
        "('a-9'):gsub('[%a-9]', '')",
        "('a5z'):gsub('[%d-z]', '')",
        // init of other kinds, and the ends of the subject
        "('abc'):find('b', nil, true)",
        "('abc'):find('b', 2.0)",
        "('abc'):find('b', 2.5)",
        "('abc'):gsub('^', '>')",
        "('abc'):gsub('$', '<')",
        "('abc'):gsub('', '-', 2)",
        "('THE'):find('%f[%u]')",
        "('abc'):gsub('b', 'x', 1.0)",
        "('abc'):find('c', math.mininteger or -2^63)",
        "('abc'):gsub('b', function() error('inside') end)",
        "('abc'):gsub('b', function() return ('x'):rep(3):gsub('x', '%%1') end)",
        // anchors with a start past either end
        "('abc'):find('^', 4)",
        "('abc'):find('^', 5)",
        "('abc'):match('^$', 4)",
        "('abc'):match('^b', -2)",
        "('abc'):find('^', -10)",
        "('abc'):find('', -1)",
        "('abc'):find('b', 9223372036854775807)",
        // replacements that keep the match, and templates at their edges
        "('abc'):gsub('%w', function() return false end)",
        "('abc'):gsub('%w', {})",
        "('abc'):gsub('()b', {[2] = 'two'})",
        "('abc'):gsub('(b)', '[%0|%1]')",
        "('abc'):gsub('b', '100%%')",
        "('abc'):gsub('b', 'a%')",
        "('abc'):gsub('b', '%\\0')",
        "('abc'):gsub('b', function() return true end)",
        // gmatch takes a '^' as itself, and no start
        "all(('aaa'):gmatch('^a'))",
        "all(('^^'):gmatch('^'))",
        "all(('abc'):gmatch('.', 2))",
        // frontiers at the ends, the capture limit, equal delimiters, the depth limit
        "('abc'):gsub('%f[%w]', '<')",
        "('abc'):gsub('%f[%W]', '>')",
        "(''):find('%f[%z]')",
        "('\\0a'):find('%f[%a]')",
        "('x'):match(string.rep('(x?)', 32) .. '()')",
        "('x'):gsub(string.rep('()', 32), '%9')",
        "('|a|b|c|'):gsub('%b||', 'X')",
        "('aaa'):match('%baa')",
        "(string.rep('a', 199)):match(string.rep('a?', 199))",
        "(string.rep('a', 200)):match(string.rep('a?', 200))",
    };
    // Both states get the same text with the same prelude before it, so a line number in an error
    // message can't differ just because of the wrapping.
    ExpectTheLibrarysOutcomes(cases, [](const char* expression) { return Shown(expression); });
}

// Short texts and patterns drawn from the pieces that interact most, so that an odd pairing that no
// one thought to write down is compared too. They are short enough that no case can run long.
TEST(LuaPatterns, AgreeWithTheLibraryOnPatternsMadeAtRandom) {
    // Some pieces are no pattern by themselves, so many results are malformed, and then the error
    // texts are compared. Neighbours may also merge: a lone "%" before "a" makes the class %a, and
    // at the end it is an error. No piece may hold a single quote, which would end the Lua string
    // it is put into, nor begin with a digit: Lua reads up to three digits after a backslash, so
    // "\\0" followed by "1" would be another byte.
    const char* const pieces[] = {"a", "b",    ".",      "%a", "%d", "[ab]", "[^a]",
                                  "(", ")",    "*",      "+",  "-",  "?",    "^",
                                  "$", "%b()", "%f[%a]", "%1", "()", "%",    "\\0"};
    const char* const subjects[] = {"", "a", "aab(b)a1 ", "ba(a(b))1b", "11 ab ba", "a\\0b\\0"};
    // The seed is fixed, so each run draws the same patterns and a failure can be repeated.
    uint32_t seed = 12345;
    const auto draw = [&seed](uint32_t count) {
        // The arithmetic relies on unsigned wrap-around at 32 bits.
        seed = seed * 1664525u + 1013904223u;
        // The lowest bits of such a generator repeat after very few draws, so eight of them are
        // dropped before the remainder is taken. The count must not be zero.
        return (seed >> 8) % count;
    };
    State library;
    State sandbox(State::Libraries::Sandbox);
    for (int round = 0; round < 1500; ++round) {
        std::string pattern;
        // The length is drawn once, in the loop's initializer, and lies between 1 and 6. Drawn in
        // the condition, it would change from piece to piece.
        for (uint32_t piece = 0, length = 1 + draw(6); piece < length; ++piece) {
            // The number of pieces enters the remainder, so adding one changes the patterns of the
            // whole run.
            pattern += pieces[draw(std::size(pieces))];
        }
        const std::string subject = subjects[draw(std::size(subjects))];
        // The start for find runs from -1 to 2, which takes in the end of the subject, zero and
        // the usual first place. The cast comes before the subtraction because an unsigned 0 minus
        // 1 would be 4294967295. The gsub template wraps each match in angle brackets, so empty
        // matches show as well.
        const std::string calls[] = {
            fmt::format("('{}'):find('{}', {})", subject, pattern, static_cast<int>(draw(4)) - 1),
            fmt::format("('{}'):gsub('{}', '<%0>')", subject, pattern),
            fmt::format("all(('{}'):gmatch('{}'))", subject, pattern),
        };
        for (const std::string& call : calls) {
            // This leaves the test at the first difference, where up to 4500 calls could otherwise
            // each report one. The call is printed in full and can be moved to the written list as
            // it is.
            ASSERT_EQ(Outcome(sandbox, call), Outcome(library, call)) << call;
        }
    }
}

// The shared budget at the end can be worked out: '.-b' on ten letters 'a' tries about 10 + 9 +
// ... + 1 = 55 places, and 3e6 such calls make some 165 million, beyond the limit of 100 million.
// The loop's own few instructions a round would stay below it, so the error comes only if the
// steps of matching are counted too.
TEST(LuaPatterns, AMatchThatBacktracksWithoutEndUsesUpTheBudget) {
    State lua(State::Libraries::Sandbox);
    // The delimiter "lua" is needed because "%b()" followed by its quote holds the two characters
    // that would end a plain raw string. The sources are slow for different reasons. The lazy
    // items backtrack over every way to share out the subject, while '%b()' starts at each of
    // 300000 open brackets and reads on to the end without finding a partner, about 45 billion
    // steps in all.
    const char* const runaways[] = {
        R"lua(string.rep("a", 3000):find(".-.-.-.-.-.-.-.-.-b"))lua",
        R"lua(string.rep("a", 3000):gsub(".-.-.-.-.-.-.-.-.-b", ""))lua",
        R"lua(for _ in string.rep("a", 3000):gmatch(".-.-.-.-.-.-.-.-.-b") do end)lua",
        R"lua(string.rep("(", 300000):find("%b()"))lua",
        R"lua(string.rep("a", 500000):find(string.rep("a", 200000) .. "b", 1, true))lua",
        // A long set is read at every place it is tried.
        R"lua(string.rep("a", 200000):find("[" .. string.rep("b", 100000) .. "]"))lua",
        R"lua(string.rep("a", 200000):gsub("%f[" .. string.rep("b", 100000) .. "]", ""))lua",
    };
    for (const char* source : runaways) {
        // Each source is a single line, so the position must be chunk:1 even though the time is
        // spent within a library call.
        EXPECT_THAT(ErrorOf(lua, source),
                    testing::HasSubstr("chunk:1: the script ran for more than 100000000"))
            << source;
        // The same state serves all the sources, so this also shows that a budget used up by one
        // entry is whole again for the next.
        EXPECT_EQ(Evaluate(lua, "('after'):find('t')"), "3");
    }

    // Each search passes over a long subject, however few steps of matching it takes.
    EXPECT_THAT(ErrorOf(lua,
                        "local s = string.rep('a', 1 << 24) "
                        "for i = 1, 1e6 do s:find('b', 1, true) s:find('b') end"),
                testing::HasSubstr("ran for more than"));

    // Matching shares the budget with the script's own instructions.
    EXPECT_THAT(ErrorOf(lua, "for i = 1, 3e6 do string.find('aaaaaaaaaa', '.-b') end"),
                testing::HasSubstr("ran for more than"));
}

}  // namespace
}  // namespace Platform::Lua
