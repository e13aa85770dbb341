#pragma once

namespace QELM::TarnWick {

/// Makes the services and the menus' components known to scene files and to Lua.
void RegisterShellTypes();

}  // namespace QELM::TarnWick
