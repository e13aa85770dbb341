#include "platform/lua/BoundedFunctions.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/lua/Machine.h"

namespace Platform::Lua {
namespace {

/// The longest text that the library's `rep` is willing to make.
constexpr size_t LongestRepeat = INT_MAX;

/// Copying this many bytes costs about one instruction, and so does starting a copy.
constexpr lua_Integer BytesCopied = 16;

void Spend(lua_State* lua, lua_Integer instructions) {
    if (instructions > 0) {
        Machine::Of(lua).Spend(lua, instructions);
    }
}

int Repeat(lua_State* lua) {
    size_t length = 0;
    size_t separatorLength = 0;
    const char* text = luaL_checklstring(lua, 1, &length);
    const lua_Integer count = luaL_checkinteger(lua, 2);
    const char* separator = luaL_optlstring(lua, 3, "", &separatorLength);
    // Nothing to copy makes an empty text however many times it is copied.
    if (count <= 0 || length + separatorLength == 0) {
        lua_pushliteral(lua, "");
        return 1;
    }
    if (length + separatorLength > LongestRepeat / static_cast<size_t>(count)) {
        return luaL_error(lua, "resulting string too large");
    }
    const size_t total =
        static_cast<size_t>(count) * length + static_cast<size_t>(count - 1) * separatorLength;
    luaL_Buffer buffer;
    char* out = luaL_buffinitsize(lua, &buffer, total);
    // After the memory is taken, so that a text too long for it fails as it would without a count.
    Spend(lua, count + static_cast<lua_Integer>(total) / BytesCopied);
    // The text, then the separator and the text over and over: once that pair is written, what is
    // written after the first text is copied onto its end, twice as much each time, so that a long
    // repeat of a short text takes a few long copies rather than one short copy a repeat.
    std::memcpy(out, text, length);
    if (count > 1) {
        std::memcpy(out + length, separator, separatorLength);
        std::memcpy(out + length + separatorLength, text, length);
    }
    for (size_t written = count > 1 ? 2 * length + separatorLength : length; written < total;) {
        // Both are whole numbers of pairs, so the last copy ends on a pair's end too.
        const size_t copied = std::min(written - length, total - written);
        std::memcpy(out + written, out + length, copied);
        written += copied;
    }
    luaL_pushresultsize(&buffer, total);
    return 1;
}

enum class Access { Read, ReadWrite };

/// As the library, takes a table, or any value whose metatable measures it and reads it (and
/// writes it, for a function that writes).
lua_Integer LengthOfTable(lua_State* lua, Access access = Access::ReadWrite) {
    if (lua_type(lua, 1) != LUA_TTABLE) {
        bool isTableLike = false;
        if (lua_getmetatable(lua, 1)) {
            isTableLike = true;
            for (const char* event : {"__index", "__newindex", "__len"}) {
                if (access == Access::Read && std::strcmp(event, "__newindex") == 0) {
                    continue;
                }
                const bool has = lua_getfield(lua, -1, event) != LUA_TNIL;
                isTableLike = isTableLike && has;
                lua_pop(lua, 1);
            }
            lua_pop(lua, 1);
        }
        if (!isTableLike) {
            luaL_checktype(lua, 1, LUA_TTABLE);
        }
    }
    return luaL_len(lua, 1);
}

int Insert(lua_State* lua) {
    const lua_Integer end = LengthOfTable(lua) + 1;
    lua_Integer position = end;
    switch (lua_gettop(lua)) {
        case 2: break;
        case 3:
            position = luaL_checkinteger(lua, 2);
            luaL_argcheck(lua, 1 <= position && position <= end, 2, "position out of bounds");
            Spend(lua, end - position);
            for (lua_Integer index = end; index > position; --index) {
                lua_geti(lua, 1, index - 1);
                lua_seti(lua, 1, index);
            }
            break;
        default: return luaL_error(lua, "wrong number of arguments to 'insert'");
    }
    lua_seti(lua, 1, position);
    return 0;
}

int Remove(lua_State* lua) {
    const lua_Integer size = LengthOfTable(lua);
    lua_Integer position = luaL_optinteger(lua, 2, size);
    // The place just past the end may be removed too, as may the end of an empty table.
    if (position != size) {
        luaL_argcheck(lua, 1 <= position && position <= size + 1, 1, "position out of bounds");
    }
    lua_geti(lua, 1, position);
    Spend(lua, size - position);
    for (; position < size; ++position) {
        lua_geti(lua, 1, position + 1);
        lua_seti(lua, 1, position);
    }
    lua_pushnil(lua);
    lua_seti(lua, 1, position);
    return 1;
}

/// Calls the library's own function, which the closure keeps as its upvalue, on the arguments as
/// they stand, and returns what it returns. Used once the arguments are known to be good, since the
/// library would name neither the function nor the script's line in an error about them.
int CallLibrary(lua_State* lua) {
    const int arguments = lua_gettop(lua);
    luaL_checkstack(lua, 1, nullptr);
    lua_pushvalue(lua, lua_upvalueindex(1));
    lua_insert(lua, 1);
    lua_call(lua, arguments, LUA_MULTRET);
    return lua_gettop(lua);
}

/// As CallLibrary, for a function that may find a fault only as it works. The library places its
/// own error at the line of its caller, which from here is this native and has no line, so an
/// error with exactly that text is placed again. Errors of the script's own functions that it
/// calls (a comparator) pass as they are.
int CallLibraryPlacingError(lua_State* lua, const char* ownError) {
    const int arguments = lua_gettop(lua);
    luaL_checkstack(lua, 2, nullptr);
    lua_pushvalue(lua, lua_upvalueindex(1));
    lua_insert(lua, 1);
    if (lua_pcall(lua, arguments, LUA_MULTRET, 0) != LUA_OK) {
        if (lua_type(lua, -1) == LUA_TSTRING && std::strcmp(lua_tostring(lua, -1), ownError) == 0) {
            luaL_where(lua, 1);
            lua_insert(lua, -2);
            lua_concat(lua, 2);
        }
        return lua_error(lua);
    }
    return lua_gettop(lua);
}

/// The library's way of counting a negative place from the end of a text.
lua_Integer FromEnd(lua_Integer place, size_t length) {
    if (place >= 0) {
        return place;
    }
    if (0u - static_cast<size_t>(place) > length) {
        return 0;
    }
    return static_cast<lua_Integer>(length) + place + 1;
}

/// Makes room for the values that a slice of `first` to `last` gives, with the library's errors.
int SliceCount(lua_State* lua, lua_Integer first, lua_Integer last) {
    if (last - first >= INT_MAX) {
        luaL_error(lua, "string slice too long");
    }
    const int count = static_cast<int>(last - first) + 1;
    luaL_checkstack(lua, count, "string slice too long");
    return count;
}

// A value pushed costs an instruction, as a loop would that pushed it; the stack that holds them
// is made once and then serves every call for nothing.
int Byte(lua_State* lua) {
    size_t length = 0;
    const char* text = luaL_checklstring(lua, 1, &length);
    lua_Integer first = FromEnd(luaL_optinteger(lua, 2, 1), length);
    lua_Integer last = FromEnd(luaL_optinteger(lua, 3, first), length);
    first = std::max<lua_Integer>(first, 1);
    last = std::min(last, static_cast<lua_Integer>(length));
    if (first > last) {
        return 0;
    }
    // Pushed here rather than by the library, whose own frame would need room of its own.
    const int count = SliceCount(lua, first, last);
    Spend(lua, count);
    for (int index = 0; index < count; ++index) {
        lua_pushinteger(lua, static_cast<unsigned char>(text[first - 1 + index]));
    }
    return count;
}

int CodePoint(lua_State* lua) {
    size_t length = 0;
    luaL_checklstring(lua, 1, &length);
    const lua_Integer first = FromEnd(luaL_optinteger(lua, 2, 1), length);
    const lua_Integer last = FromEnd(luaL_optinteger(lua, 3, first), length);
    luaL_argcheck(lua, first >= 1, 2, "out of range");
    luaL_argcheck(lua, last <= static_cast<lua_Integer>(length), 3, "out of range");
    if (first > last) {
        return 0;
    }
    // A character takes a byte at least, so the bytes bound the values.
    Spend(lua, SliceCount(lua, first, last));
    return CallLibraryPlacingError(lua, "invalid UTF-8 code");
}

bool IsContinuation(const char* text, lua_Integer place) {
    return (static_cast<unsigned char>(text[place]) & 0xC0) == 0x80;
}

/// Walks characters without making anything; how far it goes shows only as it goes, so the bytes
/// walked are counted once it has arrived (one walk is at most one text, which memory bounds).
int Offset(lua_State* lua) {
    size_t length = 0;
    const char* text = luaL_checklstring(lua, 1, &length);
    lua_Integer count = luaL_checkinteger(lua, 2);
    const auto end = static_cast<lua_Integer>(length);
    lua_Integer place = FromEnd(luaL_optinteger(lua, 3, count >= 0 ? 1 : end + 1), length);
    luaL_argcheck(lua, 1 <= place && --place <= end, 3, "position out of range");
    const lua_Integer start = place;
    if (count == 0) {
        while (place > 0 && IsContinuation(text, place)) {
            --place;
        }
    } else if (IsContinuation(text, place)) {
        return luaL_error(lua, "initial position is a continuation byte");
    } else if (count < 0) {
        for (; count < 0 && place > 0; ++count) {
            do {
                --place;
            } while (place > 0 && IsContinuation(text, place));
        }
    } else {
        // The text's closing zero ends every run of continuation bytes.
        for (--count; count > 0 && place < end; --count) {
            do {
                ++place;
            } while (IsContinuation(text, place));
        }
    }
    Spend(lua, (place > start ? place - start : start - place) / BytesCopied);
    if (count == 0) {
        lua_pushinteger(lua, place + 1);
    } else {
        lua_pushnil(lua);
    }
    return 1;
}

int Unpack(lua_State* lua) {
    const lua_Integer first = luaL_optinteger(lua, 2, 1);
    const lua_Integer last = lua_isnoneornil(lua, 3) ? luaL_len(lua, 1) : luaL_checkinteger(lua, 3);
    if (first > last) {
        return 0;
    }
    const lua_Unsigned count = static_cast<lua_Unsigned>(last) - static_cast<lua_Unsigned>(first);
    if (count >= static_cast<unsigned>(INT_MAX) ||
        !lua_checkstack(lua, static_cast<int>(count + 1))) {
        return luaL_error(lua, "too many results to unpack");
    }
    Spend(lua, static_cast<lua_Integer>(count + 1));
    // Stopping short of the last place, so that a range that ends at the largest integer ends.
    for (lua_Integer place = first; place < last; ++place) {
        lua_geti(lua, 1, place);
    }
    lua_geti(lua, 1, last);
    return static_cast<int>(count + 1);
}

/// Reading a piece, checking it and adding it and the separator cost about what a loop in Lua that
/// did the same would count.
constexpr lua_Integer PieceJoined = 4;

/// Joining reads every place in the range, and empty pieces make it do so without allocating.
int Concat(lua_State* lua) {
    lua_Integer last = LengthOfTable(lua, Access::Read);
    size_t separatorLength = 0;
    const char* separator = luaL_optlstring(lua, 2, "", &separatorLength);
    lua_Integer place = luaL_optinteger(lua, 3, 1);
    last = luaL_optinteger(lua, 4, last);
    luaL_Buffer buffer;
    luaL_buffinit(lua, &buffer);
    const auto addPiece = [&](lua_Integer at) {
        Spend(lua, PieceJoined);
        lua_geti(lua, 1, at);
        if (!lua_isstring(lua, -1)) {
            // The library gives the index as an int, so a vast one shows its lowest bits.
            luaL_error(lua, "invalid value (%s) at index %d in table for 'concat'",
                       luaL_typename(lua, -1), static_cast<int>(at));
        }
        luaL_addvalue(&buffer);
    };
    for (; place < last; ++place) {
        addPiece(place);
        luaL_addlstring(&buffer, separator, separatorLength);
    }
    if (place == last) {
        addPiece(place);
    }
    luaL_pushresult(&buffer);
    return 1;
}

/// The passes that sorting `count` values makes over them, at least.
lua_Integer Passes(lua_Integer count) {
    lua_Integer passes = 0;
    while ((lua_Integer{1} << passes) < count) {
        ++passes;
    }
    return passes;
}

/// A value compared in a pass is read, compared and often written back.
constexpr lua_Integer ValueSorted = 2;

// Each value takes part in a comparison in every pass. Without a comparator, two strings are
// compared byte by byte in one step, so a string costs a value for each sixteen bytes of it too:
// the same long text in every place would otherwise be one long sort.
int Sort(lua_State* lua) {
    const lua_Integer count = LengthOfTable(lua);
    if (count <= 1) {
        return 0;
    }
    luaL_argcheck(lua, count < INT_MAX, 1, "array too big");
    const bool isOrdered = !lua_isnoneornil(lua, 2);
    if (isOrdered) {
        luaL_checktype(lua, 2, LUA_TFUNCTION);
    }
    lua_settop(lua, 2);
    const lua_Integer passes = Passes(count);
    Spend(lua, count * passes * ValueSorted);
    if (!isOrdered && lua_type(lua, 1) == LUA_TTABLE) {
        for (lua_Integer place = 1; place <= count; ++place) {
            if (lua_rawgeti(lua, 1, place) == LUA_TSTRING) {
                const auto length = static_cast<lua_Integer>(lua_rawlen(lua, -1));
                Spend(lua, passes * ValueSorted * (length / BytesCopied));
            }
            lua_pop(lua, 1);
        }
    }
    return CallLibraryPlacingError(lua, "invalid order function for sorting");
}

// A full collection, and a step that may finish one, visit the whole heap.
int CollectGarbage(lua_State* lua) {
    static const char* const options[] = {"stop",     "restart",    "collect",   "count", "step",
                                          "setpause", "setstepmul", "isrunning", nullptr};
    const char* option = options[luaL_checkoption(lua, 1, "collect", options)];
    luaL_optinteger(lua, 2, 0);
    if (std::strcmp(option, "collect") == 0 || std::strcmp(option, "step") == 0) {
        const lua_Integer heap =
            lua_Integer{lua_gc(lua, LUA_GCCOUNT, 0)} * 1024 + lua_gc(lua, LUA_GCCOUNTB, 0);
        Spend(lua, heap / BytesCopied);
    }
    return CallLibrary(lua);
}

/// Puts `function` in the place of the library's, which it keeps as its upvalue.
void Replace(lua_State* lua, const char* table, const char* name, lua_CFunction function) {
    lua_getglobal(lua, table);
    lua_getfield(lua, -1, name);
    lua_pushcclosure(lua, function, 1);
    lua_setfield(lua, -2, name);
    lua_pop(lua, 1);
}

}  // namespace

void ReplaceUnboundedFunctions(lua_State* lua) {
    Replace(lua, "string", "rep", Repeat);
    Replace(lua, "string", "byte", Byte);
    Replace(lua, "utf8", "codepoint", CodePoint);
    Replace(lua, "utf8", "offset", Offset);
    Replace(lua, "table", "insert", Insert);
    Replace(lua, "table", "remove", Remove);
    Replace(lua, "table", "unpack", Unpack);
    Replace(lua, "table", "concat", Concat);
    Replace(lua, "table", "sort", Sort);
    Replace(lua, "_G", "collectgarbage", CollectGarbage);
}

}  // namespace Platform::Lua
