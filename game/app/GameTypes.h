#pragma once

namespace QELM::TarnWick {

/// Makes every component and kind of asset in the game known to scene files and scripts.
void RegisterGameTypes();

}  // namespace QELM::TarnWick
