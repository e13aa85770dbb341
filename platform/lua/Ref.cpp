/*
 * Lets C++ index, assign to, traverse, call and convert a value that lives in a Lua state. Owner
 * turns the slot's weak link into a shared one, or throws when the Ref is nil. The work then runs
 * in the Machine's Protect, which is given a function that pushes the value and holds each result
 * as a Ref of its own.
 */
#include "platform/lua/Ref.h"

#include <fmt/format.h>

#include "platform/lua/Conversion.h"
#include "platform/lua/Machine.h"

namespace Platform::Lua {

bool Ref::IsNil() const {
    // A Ref also turns nil when its Machine is gone, so the type tests ask this before they read
    // the slot.
    return !m_slot || m_slot->Owner.expired();
}

bool Ref::IsTable() const {
    return !IsNil() && m_slot->Type == LUA_TTABLE;
}

bool Ref::IsFunction() const {
    return !IsNil() && m_slot->Type == LUA_TFUNCTION;
}

Ref Ref::operator[](const Value& key) const {
    Ref member;
    Owner("index")->Protect([&](lua_State* lua) {
        Machine::Push(lua, *this);
        PushValue(lua, key);
        lua_gettable(lua, -2);
        member = Machine::Hold(lua, -1);
    });
    return member;
}

void Ref::Set(const Value& key, const Value& value) const {
    Owner("index")->Protect([&](lua_State* lua) {
        Machine::Push(lua, *this);
        PushValue(lua, key);
        PushValue(lua, value);
        lua_settable(lua, -3);
    });
}

std::vector<std::pair<Ref, Ref>> Ref::Pairs() const {
    if (!IsTable()) {
        throw ScriptError("attempt to traverse a value that is no table");
    }
    std::vector<std::pair<Ref, Ref>> pairs;
    Owner("traverse")->Protect([&](lua_State* lua) {
        Machine::Push(lua, *this);
        // lua_next swaps the key for the next key and value, so only the value is popped and the
        // key stays to go on from. `__pairs` is not consulted.
        for (lua_pushnil(lua); lua_next(lua, -2) != 0; lua_pop(lua, 1)) {
            pairs.emplace_back(Machine::Hold(lua, -2), Machine::Hold(lua, -1));
        }
    });
    return pairs;
}

std::vector<Ref> Ref::Call(std::span<const Value> arguments) const {
    std::vector<Ref> results;
    Owner("call")->Protect([&](lua_State* lua) {
        Machine::Push(lua, *this);
        for (const Value& argument : arguments) {
            PushValue(lua, argument);
        }
        lua_call(lua, static_cast<int>(arguments.size()), LUA_MULTRET);
        // The call has consumed the function and its arguments, so the results start at slot 1,
        // provided nothing lay below them.
        for (int index = 1; index <= lua_gettop(lua); ++index) {
            results.push_back(Machine::Hold(lua, index));
        }
    });
    return results;
}

std::string Ref::DefinedAt() const {
    std::string place;
    if (IsFunction()) {
        Owner("inspect")->Protect([&](lua_State* lua) {
            Machine::Push(lua, *this);
            lua_Debug info{};
            if (lua_getinfo(lua, ">S", &info) != 0 && info.linedefined > 0) {
                place = fmt::format("{}:{}", info.short_src, info.linedefined);
            }
        });
    }
    return place;
}

Value Ref::Copy() const {
    Value value;
    if (!IsNil()) {
        Owner("read")->Protect([&](lua_State* lua) {
            Machine::Push(lua, *this);
            value = ReadValue(lua, -1);
        });
    }
    return value;
}

Value Ref::Share() const {
    // A function goes through ReadValue here, whereas the conversion to Value boxes it.
    return IsTable() ? Value::Boxed(*this) : Copy();
}

Ref::operator Value() const {
    return IsNil() ? Value() : Value::Boxed(*this);
}

std::shared_ptr<Machine> Ref::Owner(const char* attempt) const {
    if (IsNil()) {
        throw ScriptError(fmt::format("attempt to {} a nil value", attempt));
    }
    return m_slot->Owner.lock();
}

}  // namespace Platform::Lua

void Platform::ValueTraits<Platform::Lua::Ref>::Read(const Value& value, Lua::Ref& target,
                                                     const Resolver&) {
    const Lua::Ref* held = Lua::RefIn(value);
    // Nil is accepted and gives an empty Ref.
    if (!held && !value.IsNil()) {
        value.Reject("a Lua table or function");
    }
    target = held ? *held : Lua::Ref();
}
