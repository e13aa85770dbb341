/*
 * Trims Lua tables to the members they are allowed: each allowance's path is followed from the
 * globals, and any key of the table found there that is not listed is set to nil.
 */
#include "platform/lua/Allowance.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Text.h"
#include "platform/lua/State.h"

namespace Platform::Lua {
namespace {

Ref TableAt(const State& state, std::string_view path) {
    Ref table = state.Globals();
    for (const std::string& name : Text::Split(path, '.')) {
        // For "a.b.c" with no `a.b`, the walk stops at that nil and returns it, so the caller has
        // to check for a table.
        if (!table.IsTable()) {
            break;
        }
        table = table[name];
    }
    return table;
}

void KeepOnlyMembers(const Ref& table, const std::vector<std::string>& members) {
    for (const auto& [key, value] : table.Pairs()) {
        // A library's tables have only names for keys; anything else is no member of it.
        const Value name = key.Copy();
        const bool kept =
            name.Is(Value::Kind::Text) && std::ranges::count(members, name.AsText()) > 0;
        if (!kept) {
            table.Set(key, Value());
        }
    }
}

}  // namespace

void KeepOnly(State& state, std::span<const Allowance> allowances) {
    // Taken in order: once a "_G" entry has dropped `package`, a later "package.loaded" finds no
    // table.
    for (const Allowance& allowance : allowances) {
        if (const Ref table = TableAt(state, allowance.Table); table.IsTable()) {
            KeepOnlyMembers(table, Text::Split(allowance.Members, ' '));
        }
    }
}

}  // namespace Platform::Lua
