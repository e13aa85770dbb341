#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace QELM::Engine {

enum class ModuleLocationType { Url, DiskPath, Stowable };

/// A place that may hold a module's files. On disk, "Assets" stands for the application's data
/// folder, which is every asset root in turn.
struct ModuleLocation {
    ModuleLocationType Type = ModuleLocationType::Url;

    /// The module's folder, without a slash at the end.
    std::string Path;

    std::string GetFileLocation(std::string_view file) const;
};

/// Says where to look for a module.
class ModuleResolver {
public:
    static constexpr std::string_view GameDataPrefix = "Bundles/Levels";

    /// The level server holds scripts, so it is used only where the network gate lets it be; a
    /// server that the gate refuses is logged and left out.
    ModuleResolver(bool loadLevelFromDisk, bool loadLevelFromHttpServer,
                   std::string httpServerAddress);

    /// Whether the name leads to a folder below the levels folder.
    static bool IsModuleName(std::string_view name);

    /// In the order to try them. A name that is no module name is logged, and has no location.
    std::vector<ModuleLocation> Resolve(std::string_view name) const;

    /// Logs why the name is no module name.
    static void ReportBadName(std::string_view name);

private:
    bool m_loadLevelFromDisk;
    bool m_loadLevelFromHttpServer;
    std::string m_httpServerAddress;
};

}  // namespace QELM::Engine
