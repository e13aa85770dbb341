#pragma once

#include <lua.hpp>

namespace Platform::Lua {

/// Puts matchers of our own in the place of `find`, `match`, `gmatch` and `gsub` of the `string`
/// table at the top of the stack. They give what the library's give, and count every step of a
/// match against the state's instruction budget, which Lua's own cannot. For this folder only.
void ReplacePatternFunctions(lua_State* lua);

}  // namespace Platform::Lua
