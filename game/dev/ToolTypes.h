#pragma once

namespace QELM::TarnWick {

/// Makes the components of the developer scenes known to scene files and to the menu scripts.
/// docs/tools.md lists the scenes.
void RegisterToolTypes();

}  // namespace QELM::TarnWick
