#pragma once

#include <lua.hpp>

namespace Platform::Lua {

/// Puts versions of our own in the place of `string.rep`, `table.insert` and `table.remove`. They
/// give what the library's give, but count their work against the state's instruction budget:
/// the library's loop over every copy or every place, and a script can make those loops as long as
/// it likes without holding the memory for them (empty pieces to repeat, a table whose length is
/// far beyond its entries). For this folder only.
void ReplaceUnboundedFunctions(lua_State* lua);

}  // namespace Platform::Lua
