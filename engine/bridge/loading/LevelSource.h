#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/common/DataContext.h"

namespace QELM::Engine {

/// Which level to play, and where its files are.
struct LevelSource {
    /// For display only.
    std::string LevelName;

    /// The module's name, such as "Campaign/World02/Level01".
    std::string Level;

    /// From the data folder, in place of the asset catalogue.
    bool LoadLevelFromDisk = false;

    /// From the development level server, ahead of either.
    bool LoadLevelFromHttpServer = false;
    std::string HttpServerAddress;

    /// Binary DataFiles by module name, which stand in for those modules' data files.
    std::map<std::string, std::string> ModifiedDataModules;

    Engine::DataContext DataContext;
};

/// Set before the battle scene is opened, this holds over the level that the scene names. Playing
/// does not clear it, so a restart plays the same level.
inline std::optional<LevelSource> OverridingLevelSource;

}  // namespace QELM::Engine
