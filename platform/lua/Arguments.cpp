#include "platform/lua/Arguments.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/lua/ClassBinder.h"
#include "platform/lua/Conversion.h"
#include "platform/lua/Machine.h"

namespace Platform::Lua {

bool Arguments::IsNil(int index) const {
    return index >= m_count || lua_isnil(m_lua, m_first + index);
}

bool Arguments::IsString(int index) const {
    return index < m_count && lua_type(m_lua, m_first + index) == LUA_TSTRING;
}

Arguments Arguments::Rest() const {
    return {m_lua, m_first + 1, std::max(m_count - 1, 0)};
}

Arguments Arguments::WithoutSecond() const {
    lua_remove(m_lua, m_first + 1);
    return {m_lua, m_first, m_count - 1};
}

Value Arguments::operator[](int index) const {
    return IsNil(index) ? Value() : ReadValue(m_lua, m_first + index);
}

Ref Arguments::RefAt(int index) const {
    return IsNil(index) ? Ref() : Machine::Hold(m_lua, m_first + index);
}

void Arguments::Reject(int index, std::string_view reason) const {
    lua_Debug call{};
    const bool named = lua_getstack(m_lua, 0, &call) && lua_getinfo(m_lua, "n", &call) && call.name;
    throw ScriptError(
        fmt::format("bad argument #{} to '{}' ({})", index + 1, named ? call.name : "?", reason));
}

const Value* Arguments::HostValueAt(int index) const {
    return IsNil(index) ? nullptr : ClassBinder::HostValueAt(m_lua, m_first + index);
}

int Arguments::Read(int index, std::type_identity<int>) const {
    const double number = (*this)[index].AsReal();
    return std::isnan(number) ? 0 : static_cast<int>(std::clamp<double>(number, INT_MIN, INT_MAX));
}

std::string Arguments::Read(int index, std::type_identity<std::string>) const {
    // A copy takes as long as the text, which a script may make as long as its memory: it counts
    // as the library's copies do, before it is made.
    constexpr size_t BytesCopied = 16;
    if (!IsNil(index) && lua_type(m_lua, m_first + index) == LUA_TSTRING) {
        Spend(static_cast<int64_t>(lua_rawlen(m_lua, m_first + index) / BytesCopied));
    }
    const bool isNumber = !IsNil(index) && lua_type(m_lua, m_first + index) == LUA_TNUMBER;
    return isNumber ? TextAt(m_lua, m_first + index) : (*this)[index].AsText();
}

std::string_view Arguments::Read(int index, std::type_identity<std::string_view>) const {
    const int type = IsNil(index) ? LUA_TNIL : lua_type(m_lua, m_first + index);
    if (type != LUA_TSTRING && type != LUA_TNUMBER) {
        // Throws the error that any text parameter gives for a value of this kind.
        (*this)[index].AsText();
        throw Error("text expected");
    }
    // A number becomes text in its place on the stack, where it stays for the rest of the call.
    size_t size = 0;
    const char* characters = lua_tolstring(m_lua, m_first + index, &size);
    return {characters, size};
}

std::vector<std::string_view> Arguments::Read(
    int index, std::type_identity<std::vector<std::string_view>>) const {
    const int place = m_first + index;
    if (IsNil(index) || lua_type(m_lua, place) != LUA_TTABLE) {
        // Throws the error that any list of texts gives for a value of this kind.
        FromValue<std::vector<std::string>>((*this)[index]);
        throw Error("a list expected");
    }
    std::vector<std::string_view> texts;
    const lua_Integer count = static_cast<lua_Integer>(lua_rawlen(m_lua, place));
    // One for each text looked at, as `table.unpack` counts.
    Spend(count);
    texts.reserve(static_cast<size_t>(count));
    for (lua_Integer i = 1; i <= count; ++i) {
        lua_rawgeti(m_lua, place, i);
        const bool isText = lua_type(m_lua, -1) == LUA_TSTRING;
        size_t size = 0;
        const char* characters = isText ? lua_tolstring(m_lua, -1, &size) : nullptr;
        lua_pop(m_lua, 1);
        if (!isText) {
            throw Error(fmt::format("text expected at [{}]", i));
        }
        texts.emplace_back(characters, size);
    }
    return texts;
}

void Arguments::Spend(int64_t instructions) const {
    Machine::Of(m_lua).Spend(m_lua, instructions);
}

}  // namespace Platform::Lua
