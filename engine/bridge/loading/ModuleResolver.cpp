#include "engine/bridge/loading/ModuleResolver.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/net/Http.h"

namespace QELM::Engine {

std::string ModuleLocation::GetFileLocation(std::string_view file) const {
    return fmt::format("{}/{}", Path, file);
}

ModuleResolver::ModuleResolver(bool loadLevelFromDisk, bool loadLevelFromHttpServer,
                               std::string httpServerAddress)
    : m_loadLevelFromDisk(loadLevelFromDisk),
      m_loadLevelFromHttpServer(loadLevelFromHttpServer),
      m_httpServerAddress(std::move(httpServerAddress)) {}

std::vector<ModuleLocation> ModuleResolver::Resolve(std::string_view name) const {
    if (!Platform::Files::IsSafeRelativePath(name)) {
        Platform::Log::Error("The module name {:?} is not a path below the levels folder.", name);
        return {};
    }
    std::vector<ModuleLocation> locations;
    if (m_loadLevelFromHttpServer) {
        locations.push_back(
            {ModuleLocationType::Url, m_httpServerAddress + "/" + Platform::Net::EscapePath(name)});
    }
    locations.push_back(
        {m_loadLevelFromDisk ? ModuleLocationType::DiskPath : ModuleLocationType::Stowable,
         fmt::format("Assets/{}/{}", GameDataPrefix, name)});
    return locations;
}

}  // namespace QELM::Engine
