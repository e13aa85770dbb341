#include "platform/lua/BoundedFunctions.h"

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
    for (lua_Integer copy = 0; copy < count; ++copy) {
        if (copy > 0) {
            out =
                static_cast<char*>(std::memcpy(out, separator, separatorLength)) + separatorLength;
        }
        out = static_cast<char*>(std::memcpy(out, text, length)) + length;
    }
    luaL_pushresultsize(&buffer, total);
    return 1;
}

/// As the library, takes a table, or any value whose metatable reads, writes and measures it.
lua_Integer LengthOfTable(lua_State* lua) {
    if (lua_type(lua, 1) != LUA_TTABLE) {
        bool isTableLike = false;
        if (lua_getmetatable(lua, 1)) {
            isTableLike = true;
            for (const char* event : {"__index", "__newindex", "__len"}) {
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

void Replace(lua_State* lua, const char* table, const char* name, lua_CFunction function) {
    lua_getglobal(lua, table);
    lua_pushcfunction(lua, function);
    lua_setfield(lua, -2, name);
    lua_pop(lua, 1);
}

}  // namespace

void ReplaceUnboundedFunctions(lua_State* lua) {
    Replace(lua, "string", "rep", Repeat);
    Replace(lua, "table", "insert", Insert);
    Replace(lua, "table", "remove", Remove);
}

}  // namespace Platform::Lua
