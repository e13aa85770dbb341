#pragma once

#include "platform/lua/State.h"

namespace QELM::TarnWick {

/// Makes the global table `Host`, under which the menu scripts find the host's classes by their
/// simple names. Every registered class is there with its field table; docs/menus.md has the rest.
void OpenHostApi(Platform::Lua::State& state);

}  // namespace QELM::TarnWick
