#pragma once

#include <span>

namespace Platform::Lua {

class State;

/// What a state keeps of one of its tables: `Table` is a path of names from the globals, such as
/// "os" or "package.loaded" ("_G" is the globals themselves), and `Members` the names to keep,
/// separated by spaces.
struct Allowance {
    const char* Table;
    const char* Members;
};

/// Removes from each table every member that its allowance does not name. The tables are trimmed
/// in place, so every other way to them (a library's entry among the loaded modules, the methods
/// of strings) sees the same few members. A table that is not there is passed over.
void KeepOnly(State& state, std::span<const Allowance> allowances);

}  // namespace Platform::Lua
