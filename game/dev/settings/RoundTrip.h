#pragma once

#include <string_view>

#include "platform/lua/State.h"
#include "schema/records/Record.h"

namespace QELM::TarnWick::Card {

/// Has the scripts read and write the record with the constructor `message` of their module
/// "qelm.engine." + `file`. Throws an error that names `context` unless the same bytes come back.
void CheckRoundTrip(Platform::Lua::State& lua, const Records::Record& proto, std::string_view file,
                    std::string_view message, std::string_view context);

}  // namespace QELM::TarnWick::Card
