#include "game/app/OverlayMaps.h"

#include <fmt/format.h>

#include "platform/core/Errors.h"
#include "platform/core/Process.h"
#include "platform/services/folders/PrivateFolder.h"
#include "platform/services/folders/UserFolder.h"

namespace QELM::TarnWick {
namespace {

namespace Files = Platform::Files;
using Files::Path;

/// FNV-1a: the same on every run and machine, unlike std::hash.
uint64_t Fingerprint(std::string_view text) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return hash;
}

/// In the user's folder, by the overlay's full path. Throws when there is no user folder.
Path BakeFolderFor(const Path& overlay) {
    const Path full = std::filesystem::weakly_canonical(std::filesystem::absolute(overlay));
    const std::string name =
        fmt::format("{}-{:016x}", full.filename().string(), Fingerprint(full.string()));
    return Platform::UserFolder() / "Baked" / name;
}

/// The last lines that the baker wrote are its reason.
std::string LastLine(std::string output) {
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) {
        output.pop_back();
    }
    const size_t start = output.rfind('\n');
    return start == std::string::npos ? output : output.substr(start + 1);
}

}  // namespace

OverlayMaps::OverlayMaps(Path overlay, std::vector<Path> sourceRoots)
    : m_overlay(std::move(overlay)), m_sourceRoots(std::move(sourceRoots)) {
    try {
        m_bakeFolder = BakeFolderFor(m_overlay);
    } catch (const std::exception& error) {
        m_noBakeFolder = error.what();
    }
}

std::vector<std::string> OverlayMaps::SourcesIn(const Path& folder) {
    std::vector<std::string> tileSets;
    std::vector<std::string> maps;
    for (const std::string& name : Files::List(folder)) {
        if (name.ends_with(".tileset.json")) {
            tileSets.push_back(name);
        } else if (name.ends_with(".map.json")) {
            maps.push_back(name);
        }
    }
    tileSets.insert(tileSets.end(), maps.begin(), maps.end());
    return tileSets;
}

std::vector<std::string> OverlayMaps::Bake() {
    const std::vector<std::string> sources = SourcesIn(m_overlay);
    m_generatedRoot.clear();
    if (sources.empty()) {
        // Then nothing is searched there: what an earlier bake left does no harm, and a folder
        // that is not safe to bake into is no reason to keep the level from being played.
        return {};
    }
    try {
        PrepareBakeFolder();
    } catch (const std::exception& error) {
        return {fmt::format("The maps of {} are not baked: {}", m_overlay.string(), error.what())};
    }

    const Path baker = TARNWICK_BAKER;
    std::vector<std::string> failures;
    for (const std::string& source : sources) {
        std::vector<std::string> arguments{m_overlay.string(), m_generatedRoot.string(), source};
        for (const Path& root : m_sourceRoots) {
            arguments.insert(arguments.end(), {"--fallback", root.string()});
        }
        const Platform::Process::Outcome outcome = Platform::Process::Run(baker, arguments);
        if (outcome.Status != 0) {
            // The baker's own line names the source; one that never ran is named here.
            const std::string reason = LastLine(outcome.Output);
            failures.push_back(reason.starts_with("baker: ")
                                   ? reason
                                   : fmt::format("baker: {}: {}", source, reason));
        }
    }
    return failures;
}

void OverlayMaps::PrepareBakeFolder() {
    if (m_bakeFolder.empty()) {
        // A folder that everyone may write to, such as the temporary one, could be given files
        // that the game would then run as its own.
        throw Platform::IoError(
            fmt::format("there is no user data folder to bake them into ({}).", m_noBakeFolder));
    }
    // What another user could write below here would be searched before the game's own files.
    Platform::MakeOwnFolder(m_bakeFolder.parent_path());
    std::error_code error;
    std::filesystem::remove_all(m_bakeFolder, error);
    if (error) {
        throw Platform::IoError(
            fmt::format("{} cannot be emptied: {}.", m_bakeFolder.string(), error.message()));
    }
    Platform::MakePrivateFolder(m_bakeFolder);
    m_generatedRoot = m_bakeFolder;
}

std::vector<std::string> OverlayMaps::HiddenFiles() const {
    std::vector<std::string> hidden;
    if (m_generatedRoot.empty()) {
        return hidden;
    }
    for (const std::string& name : Files::List(m_generatedRoot)) {
        if (Files::Exists(m_overlay / name)) {
            hidden.push_back(name);
        }
    }
    return hidden;
}

}  // namespace QELM::TarnWick
