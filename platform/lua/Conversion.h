#pragma once

#include <string>

#include "platform/lua/Ref.h"

struct lua_State;

// Values to and from Lua's stack. These may raise Lua errors, so they run under `Machine::Protect`
// or inside a native. For this folder only.

namespace Platform::Lua {

void PushValue(lua_State* lua, const Value& value);
Value ReadValue(lua_State* lua, int index);

/// What Lua's `tostring` gives.
std::string TextAt(lua_State* lua, int index);

/// The Lua table or function that a value holds, or null.
const Ref* RefIn(const Value& value);

}  // namespace Platform::Lua
