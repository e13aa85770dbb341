/*
 * Shows host values to Lua as userdata that each hold a `Value`, under one metatable per C++ type.
 * `Push` gets the type's binding from `Class`, which makes it on first use, and reuses the
 * userdata already standing for the same object or identity. `HostValueAt` goes the other way,
 * from a stack slot to the `Value` inside.
 */
#include "platform/lua/ClassBinder.h"

#include <memory>

#include "platform/lua/Machine.h"

namespace Platform::Lua {
namespace {

/// Its address is the key that marks a metatable as a host class's.
constexpr char HostClassMark = 0;

int Collect(lua_State* lua) {
    // Emptied rather than destroyed: another finalizer may still hold the userdata.
    *static_cast<Value*>(lua_touserdata(lua, 1)) = Value();
    return 0;
}

// Lua asks this only for two different userdata. Boxes are equal when they point to the same data;
// objects give false here, and count as equal only because `Push` finds their one userdata again.
int ShareTheirData(lua_State* lua) {
    const auto dataAt = [lua](int index) -> const void* {
        const Value* value = ClassBinder::HostValueAt(lua, index);
        return value && value->Is(Value::Kind::Box) ? value->AsBox().Data.get() : nullptr;
    };
    lua_pushboolean(lua, dataAt(1) && dataAt(1) == dataAt(2));
    return 1;
}

}  // namespace

ClassBinding& ClassBinder::Class(const std::type_info& type) {
    if (const auto found = m_classes.find(type); found != m_classes.end()) {
        return found->second;
    }
    const TypeInfo* table = Types::Find(type);
    const ClassBinding* base = table && table->Base ? &Class(table->Base->Id) : nullptr;
    ClassBinding& binding = m_classes.try_emplace(type, m_machine, type, table, base).first->second;
    MakeMetatable(binding);
    return binding;
}

void ClassBinder::MakeMetatable(ClassBinding& binding) {
    m_machine.Protect([&](lua_State* lua) {
        const luaL_Reg events[] = {{"__gc", Collect}, {"__eq", ShareTheirData}, {}};
        lua_newtable(lua);
        luaL_setfuncs(lua, events, 0);
        lua_pushboolean(lua, true);
        lua_rawsetp(lua, -2, &HostClassMark);
        binding.m_metatable = Machine::Hold(lua, -1);
    });
    binding.m_metatable.Set("__name", binding.m_name);
    // Makes a script's `getmetatable` return the name instead of the table; the C call in
    // `HostValueAt` ignores this field.
    binding.m_metatable.Set("__metatable", binding.m_name);
    // Both handlers refer to the binding itself, so it has to stay where it is while the metatable
    // is in use.
    binding.Operator("__index", [&](const Arguments& given) { return binding.Index(false, given); })
        .Operator("__newindex",
                  [&](const Arguments& given) { return binding.Assign(false, given); });
    // Weak values let a userdata be collected while it is listed, and Lua clears the entry before
    // `Collect` empties it.
    binding.m_instances = m_machine.NewTable({{"__mode", "v"}});
}

void ClassBinder::Push(lua_State* lua, const Value& value) {
    Object* object = value.Is(Value::Kind::Object) ? value.AsObject() : nullptr;
    const ClassBinding& binding = Class(object ? object->GetType().Id : *value.AsBox().Type);
    if (!object && !binding.m_identity) {
        PushNew(lua, value, binding);
        return;
    }
    const int64_t identity =
        object ? reinterpret_cast<intptr_t>(object) : binding.m_identity(value);
    Machine::Push(lua, binding.m_instances);
    lua_rawgeti(lua, -1, identity);
    // An object may have the address of one that was destroyed.
    const Value* known = HostValueAt(lua, -1);
    if (!known || (object && known->AsObject() != object)) {
        lua_pop(lua, 1);
        PushNew(lua, value, binding);
        lua_pushvalue(lua, -1);
        lua_rawseti(lua, -3, identity);
    }
    // Only the userdata stays on the stack, as after `PushNew` alone.
    lua_remove(lua, -2);
}

void ClassBinder::PushNew(lua_State* lua, const Value& value, const ClassBinding& binding) {
    std::construct_at(static_cast<Value*>(lua_newuserdata(lua, sizeof(Value))), value);
    Machine::Push(lua, binding.m_metatable);
    // Set last, so that `Collect` can only ever meet a constructed `Value`.
    lua_setmetatable(lua, -2);
}

const Value* ClassBinder::HostValueAt(lua_State* lua, int index) {
    luaL_checkstack(lua, 2, nullptr);
    if (lua_type(lua, index) != LUA_TUSERDATA || !lua_getmetatable(lua, index)) {
        return nullptr;
    }
    const bool isMarked = lua_rawgetp(lua, -1, &HostClassMark) != LUA_TNIL;
    // Popped before the slot is read again, so that a negative `index` still means the same slot.
    lua_pop(lua, 2);
    return isMarked ? static_cast<const Value*>(lua_touserdata(lua, index)) : nullptr;
}

}  // namespace Platform::Lua
