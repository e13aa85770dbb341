#pragma once

#include <lua.hpp>

namespace Platform::Lua {

/// Puts versions of our own in the place of the library calls whose work grows with a text, table
/// or heap that the call does not make: `string.rep` and `byte`, `table.insert`, `remove`,
/// `unpack`, `concat` and `sort`, `utf8.codepoint` and `offset` (for `string.unicode`), and
/// `collectgarbage`. They give what the library's give, but count their work against the state's
/// instruction budget, since a script could otherwise repeat them for hours at one instruction a
/// call (empty pieces to repeat or join, a table whose length is far beyond its entries, a heap
/// made once and collected over and over). For this folder only.
void ReplaceUnboundedFunctions(lua_State* lua);

}  // namespace Platform::Lua
