/*
 * Carries values between the host and Lua's stack, recursing through nested lists, records and
 * tables. PushValue adds one Lua value to the stack, and ReadValue leaves the stack as it found
 * it. Plain tables are copied, while functions and tables with a metatable travel as references,
 * which RefIn finds again so that they return to Lua as the same value. Each level of the
 * recursion reserves its own stack slots.
 */
#include "platform/lua/Conversion.h"

#include <algorithm>
#include <cmath>

#include "platform/lua/Machine.h"

namespace Platform::Lua {
namespace {

constexpr int MaxTableDepth = 64;

/// Enough for any one step of a conversion.
constexpr int WorkingSlots = 6;

/// A Lua function as a host callback. It has a type of its own so that it can go back as itself.
struct LuaCallback {
    Ref Function;

    Value operator()(std::span<const Value> arguments) const {
        const std::vector<Ref> results = Function.Call(arguments);
        return results.empty() ? Value() : results.front().Copy();
    }
};

/// Whole numbers go as integers, so that a script prints 5 and not 5.0.
void PushReal(lua_State* lua, double number) {
    // Below 2^53 a double holds each whole number exactly. 5.0 goes as 5, while 2.5, infinities
    // and NaN fail one of the tests and stay reals.
    if (std::trunc(number) == number && std::abs(number) < 0x1p53) {
        lua_pushinteger(lua, static_cast<lua_Integer>(number));
    } else {
        lua_pushnumber(lua, number);
    }
}

void PushText(lua_State* lua, const std::string& text) {
    lua_pushlstring(lua, text.data(), text.size());
}

void PushList(lua_State* lua, const Value::List& list) {
    lua_createtable(lua, static_cast<int>(list.size()), 0);
    lua_Integer key = 0;
    for (const Value& element : list) {
        PushValue(lua, element);
        lua_rawseti(lua, -2, ++key);
    }
}

void PushRecord(lua_State* lua, const Value::Record& record) {
    lua_createtable(lua, 0, static_cast<int>(record.size()));
    for (const auto& [name, member] : record) {
        PushText(lua, name);
        PushValue(lua, member);
        // A name that occurs twice keeps its last value, and a nil member leaves no entry.
        lua_rawset(lua, -3);
    }
}

void PushCallback(lua_State* lua, const Value::Function& callback) {
    // Each push makes a new closure, so one callback pushed twice gives two functions that do not
    // compare equal.
    Machine::Push(lua, Native([callback](const Arguments& arguments) {
                      Value::List values;
                      for (int index = 0; index < arguments.Count(); ++index) {
                          values.push_back(arguments[index]);
                      }
                      return callback(values);
                  }));
}

Value Read(lua_State* lua, int index, int depth);

// `table` must be an absolute index, since the loop pushes onto the stack. An empty table passes,
// and so is read as an empty list.
bool IsSequence(lua_State* lua, int table) {
    const auto length = static_cast<lua_Integer>(lua_rawlen(lua, table));
    for (lua_pushnil(lua); lua_next(lua, table) != 0; lua_pop(lua, 1)) {
        // In {10, 20, x = 1} the length is 2 and the key x counts as 0, which is out of range, so
        // the table is read as a record.
        const lua_Integer key = lua_isinteger(lua, -2) ? lua_tointeger(lua, -2) : 0;
        if (key < 1 || key > length) {
            lua_pop(lua, 2);
            return false;
        }
    }
    return true;
}

Value ReadList(lua_State* lua, int table, int depth) {
    Value::List list(lua_rawlen(lua, table));
    lua_Integer key = 0;
    for (Value& element : list) {
        lua_rawgeti(lua, table, ++key);
        element = Read(lua, -1, depth + 1);
        lua_pop(lua, 1);
    }
    return Value(std::move(list));
}

/// Sorted, since Lua's own order changes from run to run.
Value ReadRecord(lua_State* lua, int table, int depth) {
    Value::Record record;
    for (lua_pushnil(lua); lua_next(lua, table) != 0; lua_pop(lua, 1)) {
        // TextAt makes its text beside the key, since turning a number key into a string in place
        // would confuse lua_next. Both calls leave the stack level, so they may run in either
        // order.
        record.emplace_back(TextAt(lua, -2), Read(lua, -1, depth + 1));
    }
    std::ranges::sort(record, {}, &Value::Record::value_type::first);
    return Value(std::move(record));
}

Value ReadTable(lua_State* lua, int table, int depth) {
    // A copy would lose the metatable, so such a table is held by reference. It is not descended
    // into, and its depth does not matter.
    if (lua_getmetatable(lua, table)) {
        lua_pop(lua, 1);
        return Machine::Hold(lua, table);
    }
    // The outermost table has depth 0, so 65 levels pass and the next is refused. This also ends
    // the recursion for a table that contains itself.
    if (depth > MaxTableDepth) {
        throw ScriptError("the table contains itself or is nested too deeply");
    }
    return IsSequence(lua, table) ? ReadList(lua, table, depth) : ReadRecord(lua, table, depth);
}

Value Read(lua_State* lua, int index, int depth) {
    luaL_checkstack(lua, WorkingSlots, nullptr);
    switch (lua_type(lua, index)) {
        case LUA_TNIL: return {};
        case LUA_TBOOLEAN: return lua_toboolean(lua, index) != 0;
        case LUA_TNUMBER:
            return lua_isinteger(lua, index) ? Value(lua_tointeger(lua, index))
                                             : Value(lua_tonumber(lua, index));
        case LUA_TSTRING: return std::string(lua_tostring(lua, index), lua_rawlen(lua, index));
        case LUA_TTABLE: return ReadTable(lua, lua_absindex(lua, index), depth);
        // A host callback that was pushed earlier also comes back as a LuaCallback, around its Lua
        // closure.
        case LUA_TFUNCTION: return Value(Value::Function(LuaCallback{Machine::Hold(lua, index)}));
        default: {
            const Value* held = ClassBinder::HostValueAt(lua, index);
            return held ? *held : Value(Machine::Hold(lua, index));
        }
    }
}

}  // namespace

void PushValue(lua_State* lua, const Value& value) {
    luaL_checkstack(lua, WorkingSlots, nullptr);
    // This comes before the switch because a held table is a box and a held function a callback:
    // by kind alone they would be wrapped anew.
    if (const Ref* ref = RefIn(value)) {
        Machine::Push(lua, *ref);
        return;
    }
    // A script sees an object that is already destroyed as nil.
    const bool isDestroyed = value.Is(Value::Kind::Object) && !value.AsObject();
    switch (isDestroyed ? Value::Kind::Nil : value.GetKind()) {
        case Value::Kind::Nil: lua_pushnil(lua); break;
        case Value::Kind::Bool: lua_pushboolean(lua, value.AsBool()); break;
        case Value::Kind::Integer: lua_pushinteger(lua, value.AsInteger()); break;
        case Value::Kind::Real: PushReal(lua, value.AsReal()); break;
        case Value::Kind::Text: PushText(lua, value.AsText()); break;
        case Value::Kind::List: PushList(lua, value.AsList()); break;
        case Value::Kind::Record: PushRecord(lua, value.AsRecord()); break;
        case Value::Kind::Function: PushCallback(lua, value.AsFunction()); break;
        case Value::Kind::Object:
        case Value::Kind::Box: Machine::Of(lua).Classes.Push(lua, value); break;
    }
}

Value ReadValue(lua_State* lua, int index) {
    return Read(lua, index, 0);
}

std::string TextAt(lua_State* lua, int index) {
    size_t size = 0;
    const char* characters = luaL_tolstring(lua, lua_absindex(lua, index), &size);
    // Copied before the pop, after which Lua may free the characters.
    std::string text(characters, size);
    lua_pop(lua, 1);
    return text;
}

// The pointer leads into `value` and must not outlive it. A callback that did not come from Lua
// gives null.
const Ref* RefIn(const Value& value) {
    if (value.Is(Value::Kind::Function)) {
        const auto* callback = value.AsFunction().target<LuaCallback>();
        return callback ? &callback->Function : nullptr;
    }
    return value.Unbox<Ref>();
}

}  // namespace Platform::Lua
