/*
 * Turns a module's name into the places to look for its files: the server first when it is in use,
 * then either the disk or the catalogue, not both. Whether the server is used is settled once, in
 * the constructor, while the name is checked at each Resolve.
 */
#include "engine/bridge/loading/ModuleResolver.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/net/Http.h"
#include "platform/net/Url.h"

namespace QELM::Engine {

std::string ModuleLocation::GetFileLocation(std::string_view file) const {
    return fmt::format("{}/{}", Path, file);
}

ModuleResolver::ModuleResolver(bool loadLevelFromDisk, bool loadLevelFromHttpServer,
                               std::string httpServerAddress)
    : m_loadLevelFromDisk(loadLevelFromDisk),
      m_loadLevelFromHttpServer(loadLevelFromHttpServer),
      m_httpServerAddress(std::move(httpServerAddress)) {
    if (!m_loadLevelFromHttpServer) {
        return;
    }
    try {
        Platform::Net::RequireTrustedSource(m_httpServerAddress);
    } catch (const Platform::Net::NetworkError& error) {
        Platform::Log::Error("The level server is not used. {}", error.what());
        // The refusal stays inside the constructor, so modules still resolve to their local place.
        m_loadLevelFromHttpServer = false;
    }
}

bool ModuleResolver::IsModuleName(std::string_view name) {
    return Platform::Files::IsSafeRelativePath(name);
}

void ModuleResolver::ReportBadName(std::string_view name) {
    Platform::Log::Error("The module name {:?} is not a path below the levels folder.", name);
}

std::vector<ModuleLocation> ModuleResolver::Resolve(std::string_view name) const {
    if (!IsModuleName(name)) {
        ReportBadName(name);
        return {};
    }
    std::vector<ModuleLocation> locations;
    if (m_loadLevelFromHttpServer) {
        locations.push_back(
            {ModuleLocationType::Url, m_httpServerAddress + "/" + Platform::Net::EscapePath(name)});
    }
    // The name goes in unescaped here, unlike in the URL: "World02/Level01" gives
    // "Assets/Bundles/Levels/World02/Level01".
    locations.push_back(
        {m_loadLevelFromDisk ? ModuleLocationType::DiskPath : ModuleLocationType::Stowable,
         fmt::format("Assets/{}/{}", GameDataPrefix, name)});
    return locations;
}

}  // namespace QELM::Engine
