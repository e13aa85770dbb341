/*
 * Builds the global `Host` table and fills it with classes and enumerations. Classes that nobody
 * listed are still found on first use, through a metatable that looks the name up among the
 * registered types.
 */
#include "game/shell/bindings/HostTable.h"

namespace QELM::TarnWick {

HostTable::HostTable(Lua::State& state) : m_state(state), m_table(state.NewTable()) {
    const auto findClass = [&state](const Lua::Ref& table, const std::string& name) {
        const Platform::TypeInfo* type = Platform::Types::Find(name);
        const Lua::Ref found = type ? state.Class(type->Id).Table() : Lua::Ref();
        // Storing the class means Lua finds the key itself next time and no longer calls `__index`
        // for that name.
        table.Set(name, found);
        return found;
    };
    const Value::Record metatable = {{"__index", state.NewFunction(Lua::Bind(findClass))}};
    state.Globals()["setmetatable"](m_table, Value(metatable));
    state.Globals().Set("Host", m_table);
}

void HostTable::AddEnum(const char* name, const Platform::EnumNames& names) {
    const Lua::Ref members = m_state.NewTable();
    for (int number = 0; number < Platform::EnumNames::Limit; ++number) {
        // Numbers without a name are skipped, so an enumeration may have gaps.
        if (const std::string_view member = names.NameOf(number); !member.empty()) {
            members.Set(std::string(member), number);
        }
    }
    // Argument 0 of `__call` is the table being called, so the name or number is argument 1. The
    // names are held by reference and must outlive the state.
    const auto parse = [&names](const Lua::Arguments& given) { return names.Parse(given[1]); };
    const Value::Record metatable = {{"__call", m_state.NewFunction(parse)}};
    m_table.Set(name, m_state.Globals()["setmetatable"](members, Value(metatable)));
}

}  // namespace QELM::TarnWick
