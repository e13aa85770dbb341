/*
 * Answers find, match, gmatch and gsub by running PatternMatcher over the arguments on the Lua
 * stack and pushing what it finds. Each search builds its own matcher, whose counter charges the
 * steps through Machine. The matcher only views the texts, so they must stay in their stack slots
 * or upvalues while it works. Offsets are 0-based with an exclusive end inside, and 1-based with
 * an inclusive end for the script. A wrapper around each registered function, and around gmatch's
 * iterator, turns the matcher's exceptions into Lua errors.
 */
#include "platform/lua/PatternFunctions.h"

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "platform/lua/Machine.h"
#include "platform/lua/PatternMatcher.h"

// These are Lua's own C functions rather than natives, as they take and give what the library's do:
// several results, numbers as text, functions and tables to replace with. Lua raises its errors
// here as exceptions that pass a handler for std::exception, so only the matcher's are caught.

namespace Platform::Lua {
namespace {

/// Characters that make a pattern more than plain text to `find`.
constexpr const char* Specials = "^$*+?.([%-";

// The view points into Lua's own string, so it holds only while the value stays at `index`.
std::string_view StringArgument(lua_State* lua, int index) {
    size_t length = 0;
    const char* text = luaL_checklstring(lua, index, &length);
    return {text, length};
}

// Steps are charged while a match is still running, but the last incomplete batch is lost unless
// the caller ends with CountRemainingSteps.
PatternMatcher MatcherFor(lua_State* lua, std::string_view subject, std::string_view pattern) {
    return PatternMatcher(subject, pattern,
                          [lua](int64_t steps) { Machine::Of(lua).Spend(lua, steps); });
}

/// The 0-based start that a 1-based `init` means, counted from the end when negative; past the end
/// of the subject, there is none.
std::optional<size_t> StartOf(lua_Integer init, size_t length) {
    if (init < 0) {
        // Negating as unsigned is defined even for the smallest integer. With a length of 5, -3
        // gives 5 - 3 + 1 = 3 and so offset 2, while -9 reaches before the start and gives 0.
        const lua_Unsigned back = 0u - static_cast<lua_Unsigned>(init);
        init = back > length ? 0 : static_cast<lua_Integer>(length - back + 1);
    }
    // One past the last byte is still a start, as an empty match fits there: with a length of 5, 6
    // gives offset 5 and 7 gives none.
    if (init > static_cast<lua_Integer>(length) + 1) {
        return std::nullopt;
    }
    return init < 1 ? 0 : static_cast<size_t>(init - 1);
}

bool IsPlain(std::string_view pattern) {
    return pattern.find_first_of(Specials) == std::string_view::npos;
}

void PushCapture(lua_State* lua, const PatternMatcher& matcher, int index, size_t start,
                 size_t end) {
    const PatternMatcher::Capture capture = matcher.CaptureAt(index, start, end);
    if (capture.IsPosition) {
        lua_pushinteger(lua, static_cast<lua_Integer>(capture.Position));
    } else {
        lua_pushlstring(lua, capture.Text.data(), capture.Text.size());
    }
}

/// Without captures of its own, a pattern gives the whole match, unless `orWhole` is false.
int PushCaptures(lua_State* lua, const PatternMatcher& matcher, size_t start, size_t end,
                 bool orWhole) {
    const int count = matcher.CaptureCount() == 0 && orWhole ? 1 : matcher.CaptureCount();
    // Lua promises a C function 20 free slots, and a pattern may have 32 captures.
    luaL_checkstack(lua, count, "too many captures");
    for (int index = 0; index < count; ++index) {
        PushCapture(lua, matcher, index, start, end);
    }
    return count;
}

int FindOrMatch(lua_State* lua, bool isFind) {
    const std::string_view subject = StringArgument(lua, 1);
    const std::string_view pattern = StringArgument(lua, 2);
    const std::optional<size_t> start = StartOf(luaL_optinteger(lua, 3, 1), subject.size());
    if (!start) {
        lua_pushnil(lua);
        return 1;
    }
    PatternMatcher matcher = MatcherFor(lua, subject, pattern);
    if (isFind && (lua_toboolean(lua, 4) || IsPlain(pattern))) {
        const size_t found = matcher.FindText(*start);
        matcher.CountRemainingSteps();
        if (found == PatternMatcher::NoMatch) {
            lua_pushnil(lua);
            return 1;
        }
        lua_pushinteger(lua, static_cast<lua_Integer>(found + 1));
        // The exclusive 0-based end equals the inclusive 1-based one: "lo" found in "hello" at 3
        // gives 4 and 5. An empty pattern gives an end one less than its start.
        lua_pushinteger(lua, static_cast<lua_Integer>(found + pattern.size()));
        return 2;
    }
    const bool isAnchored = pattern.starts_with('^');
    for (size_t at = *start; at <= subject.size(); ++at) {
        // A leading '^' is skipped here, as the matcher itself would take it for a plain
        // character; the anchoring is done by leaving the loop after one try.
        const size_t end = matcher.Match(at, isAnchored ? 1 : 0);
        if (end != PatternMatcher::NoMatch) {
            matcher.CountRemainingSteps();
            if (!isFind) {
                return PushCaptures(lua, matcher, at, end, true);
            }
            lua_pushinteger(lua, static_cast<lua_Integer>(at + 1));
            lua_pushinteger(lua, static_cast<lua_Integer>(end));
            return 2 + PushCaptures(lua, matcher, at, end, false);
        }
        if (isAnchored) {
            break;
        }
    }
    matcher.CountRemainingSteps();
    lua_pushnil(lua);
    return 1;
}

int Find(lua_State* lua) {
    return FindOrMatch(lua, true);
}

int Match(lua_State* lua) {
    return FindOrMatch(lua, false);
}

// The iterator keeps the subject and the pattern, where the next search starts, and where the last
// match ended: an empty match there would only repeat the end of that one.
constexpr int SubjectUpvalue = 1;
constexpr int PatternUpvalue = 2;
constexpr int NextStartUpvalue = 3;
constexpr int LastEndUpvalue = 4;

// Each call resumes from the upvalues with a new matcher. A leading '^' is not skipped, so here it
// matches itself.
int NextMatch(lua_State* lua) {
    size_t length = 0;
    const char* text = lua_tolstring(lua, lua_upvalueindex(SubjectUpvalue), &length);
    const std::string_view subject(text, length);
    text = lua_tolstring(lua, lua_upvalueindex(PatternUpvalue), &length);
    const std::string_view pattern(text, length);
    const auto from = static_cast<size_t>(lua_tointeger(lua, lua_upvalueindex(NextStartUpvalue)));
    const lua_Integer lastEnd = lua_tointeger(lua, lua_upvalueindex(LastEndUpvalue));

    PatternMatcher matcher = MatcherFor(lua, subject, pattern);
    for (size_t at = from; at <= subject.size(); ++at) {
        const size_t end = matcher.Match(at);
        // In "abc", `%a*` first matches up to 3. The next call finds an empty match at 3 that ends
        // there again, passes over it and runs out of subject.
        if (end != PatternMatcher::NoMatch && static_cast<lua_Integer>(end) != lastEnd) {
            matcher.CountRemainingSteps();
            lua_pushinteger(lua, static_cast<lua_Integer>(end));
            lua_copy(lua, -1, lua_upvalueindex(NextStartUpvalue));
            lua_replace(lua, lua_upvalueindex(LastEndUpvalue));
            return PushCaptures(lua, matcher, at, end, true);
        }
    }
    matcher.CountRemainingSteps();
    return 0;
}

void AppendTemplate(lua_State* lua, luaL_Buffer& buffer, const PatternMatcher& matcher,
                    std::string_view whole, size_t start) {
    const size_t end = start + whole.size();
    size_t length = 0;
    const char* text = lua_tolstring(lua, 3, &length);
    for (size_t index = 0; index < length; ++index) {
        if (text[index] != '%') {
            luaL_addchar(&buffer, text[index]);
            continue;
        }
        const char next = ++index < length ? text[index] : '\0';
        if (next == '%') {
            luaL_addchar(&buffer, '%');
        } else if (next == '0') {
            luaL_addlstring(&buffer, whole.data(), whole.size());
        } else if (next >= '1' && next <= '9') {
            PushCapture(lua, matcher, next - '1', start, end);
            // A position capture is an integer, so it is made text first. The original is then
            // removed, as the buffer may keep a value of its own just below the one to add.
            luaL_tolstring(lua, -1, nullptr);
            lua_remove(lua, -2);
            luaL_addvalue(&buffer);
        } else {
            luaL_error(lua, "invalid use of '%c' in replacement string", '%');
        }
    }
}

/// Appends what replaces the match [start, end): a template's text, or what a table or a function
/// gives for it, where nil and false keep the match as it was.
void AppendReplacement(lua_State* lua, luaL_Buffer& buffer, const PatternMatcher& matcher,
                       std::string_view subject, size_t start, size_t end) {
    const std::string_view whole = subject.substr(start, end - start);
    const int kind = lua_type(lua, 3);
    if (kind == LUA_TSTRING || kind == LUA_TNUMBER) {
        AppendTemplate(lua, buffer, matcher, whole, start);
        return;
    }
    if (kind == LUA_TFUNCTION) {
        lua_pushvalue(lua, 3);
        const int count = PushCaptures(lua, matcher, start, end, true);
        lua_call(lua, count, 1);
    } else {
        // The key is the first capture, or the whole match if there are none.
        PushCapture(lua, matcher, 0, start, end);
        lua_gettable(lua, 3);
    }
    if (!lua_toboolean(lua, -1)) {
        lua_pop(lua, 1);
        luaL_addlstring(&buffer, whole.data(), whole.size());
    } else if (!lua_isstring(lua, -1)) {
        luaL_error(lua, "invalid replacement value (a %s)", luaL_typename(lua, -1));
    } else {
        luaL_addvalue(&buffer);
    }
}

int Substitute(lua_State* lua) {
    const std::string_view subject = StringArgument(lua, 1);
    const std::string_view pattern = StringArgument(lua, 2);
    const int kind = lua_type(lua, 3);
    // A match can begin at each byte and at the end, so the default allows them all: 3 + 1 for
    // "abc".
    const lua_Integer most = luaL_optinteger(lua, 4, static_cast<lua_Integer>(subject.size()) + 1);
    luaL_argcheck(
        lua,
        kind == LUA_TNUMBER || kind == LUA_TSTRING || kind == LUA_TFUNCTION || kind == LUA_TTABLE,
        3, "string/function/table expected");
    const bool isAnchored = pattern.starts_with('^');

    luaL_Buffer buffer;
    luaL_buffinit(lua, &buffer);
    PatternMatcher matcher = MatcherFor(lua, subject, pattern);
    size_t at = 0;
    size_t lastEnd = PatternMatcher::NoMatch;
    lua_Integer count = 0;
    while (count < most) {
        const size_t end = matcher.Match(at, isAnchored ? 1 : 0);
        // An empty match leaves `at` where it was, so the next pass meets the same end, copies one
        // byte and moves on. With "ab", an empty pattern and "-", that gives "-a-b-" and a count
        // of 3.
        if (end != PatternMatcher::NoMatch && end != lastEnd) {
            ++count;
            AppendReplacement(lua, buffer, matcher, subject, at, end);
            at = lastEnd = end;
        } else if (at < subject.size()) {
            luaL_addchar(&buffer, subject[at++]);
        } else {
            break;
        }
        if (isAnchored) {
            break;
        }
    }
    matcher.CountRemainingSteps();
    // Whatever the loop did not reach is kept, which is the entire subject when the limit is zero
    // or negative.
    luaL_addlstring(&buffer, subject.data() + at, subject.size() - at);
    luaL_pushresult(&buffer);
    lua_pushinteger(lua, count);
    return 2;
}

/// A malformed pattern is the script's error, raised as Lua raises its own.
template <lua_CFunction Function>
int Reporting(lua_State* lua) {
    std::string message;
    try {
        return Function(lua);
    } catch (const std::exception& error) {
        message = error.what();
    }
    // The message goes through `%s` since it may hold a '%' itself, as in "invalid capture index
    // %2".
    return luaL_error(lua, "%s", message.c_str());
}

int GlobalMatch(lua_State* lua) {
    // Both are checked now, so that a bad argument fails at gmatch and not in the loop.
    StringArgument(lua, 1);
    StringArgument(lua, 2);
    // Extra arguments are dropped, or they would shift the upvalues.
    lua_settop(lua, 2);
    lua_pushinteger(lua, 0);
    // No match ends at -1, so the first one is never taken for a repeat.
    lua_pushinteger(lua, -1);
    lua_pushcclosure(lua, Reporting<NextMatch>, 4);
    return 1;
}

}  // namespace

void ReplacePatternFunctions(lua_State* lua) {
    const luaL_Reg functions[] = {
        {"find", Reporting<Find>},
        {"match", Reporting<Match>},
        {"gmatch", Reporting<GlobalMatch>},
        {"gsub", Reporting<Substitute>},
        {nullptr, nullptr},
    };
    // The table stays on the stack, and its other functions are left alone.
    luaL_setfuncs(lua, functions, 0);
}

}  // namespace Platform::Lua
