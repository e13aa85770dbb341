#pragma once

#include <map>
#include <typeindex>

#include "platform/lua/ClassBinding.h"

namespace Platform::Lua {

/// Gives host objects and boxes their Lua form: a userdata that holds the Value, with its class's
/// metatable. For this folder only.
class ClassBinder {
public:
    explicit ClassBinder(Machine& machine) : m_machine(machine) {}

    /// Made on first use, with the field table that is known by then.
    ClassBinding& Class(const std::type_info& type);

    /// `value` is a living object or a box.
    void Push(lua_State* lua, const Value& value);

    /// Null unless the Lua value was made by `Push`.
    static const Value* HostValueAt(lua_State* lua, int index);

private:
    void MakeMetatable(ClassBinding& binding);
    static void PushNew(lua_State* lua, const Value& value, const ClassBinding& binding);

    Machine& m_machine;
    std::map<std::type_index, ClassBinding> m_classes;
};

}  // namespace Platform::Lua
