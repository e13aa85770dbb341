#pragma once

#include <fmt/format.h>

#include <string_view>

#include "platform/lua/Ref.h"

namespace QELM::TarnWick {

/// A function that the scripts must offer. The error for one that they do not names it, with
/// `tableName` for its table.
inline Platform::Lua::Ref RequiredFunction(const Platform::Lua::Ref& table,
                                           std::string_view tableName, const char* name) {
    if (!table.IsTable()) {
        throw Platform::InvalidCastError(fmt::format("{} is not a Lua table", tableName));
    }
    Platform::Lua::Ref function = table[name];
    if (!function.IsFunction()) {
        throw Platform::NullReferenceError(fmt::format("{} has no function {}", tableName, name));
    }
    return function;
}

/// `table:name(arguments...)`, for such a function.
template <typename... Arguments>
void CallRequiredMethod(const Platform::Lua::Ref& table, std::string_view tableName,
                        const char* name, const Arguments&... arguments) {
    RequiredFunction(table, tableName, name)(table, arguments...);
}

}  // namespace QELM::TarnWick
