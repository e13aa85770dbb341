#include "game/app/OverlayMaps.h"

#include <fmt/format.h>

#include "platform/core/Process.h"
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

Path GeneratedRootFor(const Path& overlay) {
    const Path full = std::filesystem::weakly_canonical(std::filesystem::absolute(overlay));
    const std::string name =
        fmt::format("{}-{:016x}", full.filename().string(), Fingerprint(full.string()));
    try {
        return Platform::UserFolder() / "Baked" / name;
    } catch (const std::exception&) {
        // Without a home folder the game still plays, and so does the overlay.
        return std::filesystem::temp_directory_path() / "tarnwick" / "Baked" / name;
    }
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
    : m_overlay(std::move(overlay)),
      m_sourceRoots(std::move(sourceRoots)),
      m_generatedRoot(GeneratedRootFor(m_overlay)) {}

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

std::vector<std::string> OverlayMaps::Bake() const {
    const std::vector<std::string> sources = SourcesIn(m_overlay);
    std::error_code ignored;
    std::filesystem::remove_all(m_generatedRoot, ignored);
    if (sources.empty()) {
        return {};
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

std::vector<std::string> OverlayMaps::HiddenFiles() const {
    std::vector<std::string> hidden;
    for (const std::string& name : Files::List(m_generatedRoot)) {
        if (Files::Exists(m_overlay / name)) {
            hidden.push_back(name);
        }
    }
    return hidden;
}

}  // namespace QELM::TarnWick
