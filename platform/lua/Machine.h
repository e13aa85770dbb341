#pragma once

#include <lua.hpp>

#include <functional>
#include <memory>
#include <optional>

#include "platform/lua/ClassBinder.h"

namespace Platform::Lua {

/// The interpreter behind a State, and the two doors between it and C++: `Protect` on the way in
/// and native functions on the way out. No error passes either unconverted. For this folder only.
class Machine : public std::enable_shared_from_this<Machine> {
public:
    Machine();
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    /// `lua` may be a coroutine.
    static Machine& Of(lua_State* lua);

    /// Runs `action` on an empty stack. A Lua error inside it is thrown as a ScriptError or a
    /// HostError; the action's own exceptions come through as they are.
    void Protect(const std::function<void(lua_State*)>& action);

    static Ref Hold(lua_State* lua, int index);
    static void Push(lua_State* lua, const Ref& ref);
    static void Push(lua_State* lua, Native native);

    Ref NewFunction(Native native);

    /// An empty table, with a metatable of these members.
    Ref NewTable(Value::Record metatable);

    ClassBinder Classes{*this};
    std::unique_ptr<const Resolver> References = std::make_unique<Resolver>();

private:
    friend Ref;

    /// The last exception that a native turned into a Lua error.
    struct HostFailure {
        std::string LuaMessage;
        std::string StackTrace;
    };

    static int CallNative(lua_State* lua);
    [[noreturn]] void Throw(const std::string& message);

    lua_State* m_lua;
    std::optional<HostFailure> m_hostFailure;
};

/// A place in the registry.
struct Ref::Slot {
    ~Slot();

    std::weak_ptr<Machine> Owner;
    int Key = LUA_NOREF;
    int Type = LUA_TNIL;
};

}  // namespace Platform::Lua
