#pragma once

namespace QELM::TarnWick {

/// Makes the components of the developer scenes known to scene files and to the menu scripts, in a
/// development run (--dev); docs/tools.md lists the scenes. In any other run they are withheld: a
/// developer tool acts with the game's rights (it writes files, asks servers), and a level pack
/// could name one in a scene of its own. A scene that names one is refused, and says why.
void RegisterToolTypes();

}  // namespace QELM::TarnWick
