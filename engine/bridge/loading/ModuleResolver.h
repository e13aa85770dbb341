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

    ModuleResolver(bool loadLevelFromDisk, bool loadLevelFromHttpServer,
                   std::string httpServerAddress);

    /// In the order to try them. A name that would lead out of the levels folder is logged, and
    /// has no location.
    std::vector<ModuleLocation> Resolve(std::string_view name) const;

private:
    bool m_loadLevelFromDisk;
    bool m_loadLevelFromHttpServer;
    std::string m_httpServerAddress;
};

}  // namespace QELM::Engine
