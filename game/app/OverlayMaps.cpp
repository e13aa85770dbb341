#include "game/app/OverlayMaps.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/core/Errors.h"
#include "platform/core/Folder.h"
#include "platform/core/Log.h"
#include "platform/core/StopSignal.h"
#include "platform/core/Text.h"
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

/// In the overlay's bake folder.
constexpr std::string_view LockName = "lock";
constexpr std::string_view MakingName = "making";
constexpr std::string_view CurrentBake = "current";
constexpr std::string_view DraftPrefix = "bake-";
/// The locks are held a moment, while bakes are made or removed; past this, a run that holds one
/// is taken to be stopped.
constexpr std::chrono::seconds LockWait{5};

/// For what the game does only to keep the user's folder tidy.
template <typename Action>
void WarnOfFailure(Action&& action) {
    try {
        action();
    } catch (const std::exception& error) {
        Platform::Log::Warning("{}", error.what());
    }
}

/// How the baker starts a line that warns of a slip in a source that it bakes all the same.
constexpr std::string_view BakerWarningLead = "baker: warning: ";

/// Hands on the baker's warnings, which would otherwise be lost with a bake that succeeds.
void LogWarnings(std::string_view output) {
    for (const std::string& line : Platform::Text::Split(output, '\n')) {
        if (line.starts_with(BakerWarningLead)) {
            Platform::Log::Slip(std::string_view(line).substr(BakerWarningLead.size()));
        }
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

OverlayMaps::OverlayMaps(Path overlay, std::shared_ptr<const Files::Folder> folder,
                         std::shared_ptr<const Files::Listing> listing,
                         std::vector<Path> sourceRoots)
    : m_overlay(std::move(overlay)),
      m_folder(std::move(folder)),
      m_listing(std::move(listing)),
      m_sourceRoots(std::move(sourceRoots)) {
    try {
        m_bakeFolder = BakeFolderFor(m_overlay);
    } catch (const std::exception& error) {
        m_noBakeFolder = error.what();
    }
}

OverlayMaps::~OverlayMaps() {
    if (!m_bake) {
        return;
    }
    // The assets are no longer read from it, so this run's own bake is let go with the rest.
    m_bakeHeld.reset();
    WarnOfFailure([&] {
        Platform::FolderLock making(*m_bakes, MakingName);
        making.Alone(LockWait);
        RemoveBakesThatNoRunHolds();
    });
}

Platform::Process::Limits OverlayMaps::BakerLimits(std::chrono::milliseconds left) {
    // The shipped maps bake in a tenth of a second with 12 MB of data, a map of 128 by 128 points
    // in a second and a half with some 200 MB; the largest file made is some megabytes.
    Platform::Process::Limits limits{
        .Deadline = left, .ProcessorTime = BakeTime, .FileBytes = uint64_t{64} << 20};
#if !defined(__SANITIZE_ADDRESS__)
    // A baker built with the address sanitizer reserves terabytes of address space for itself.
    limits.DataBytes = uint64_t{512} << 20;
#endif
    return limits;
}

std::vector<std::string> OverlayMaps::MapsOf(const std::string& level) const {
    const std::string folder = fmt::format("Bundles/Levels/{}/", level);
    std::vector<std::string> maps;
    if (!Files::IsSafeRelativePath(folder)) {
        return maps;
    }
    // Only the folder itself: a level's map lies beside its other files, and what lies deeper
    // belongs to other levels. When the listing of the whole overlay stopped short, which it has
    // said, the level's own folder is listed alone, so that its map is baked all the same.
    const auto isMap = [](std::string_view name) {
        return name.ends_with(".map.json") && name.find('/') == std::string_view::npos;
    };
    if (m_listing->Whole) {
        for (auto name = std::ranges::lower_bound(m_listing->Files, folder);
             name != m_listing->Files.end() && name->starts_with(folder); ++name) {
            if (isMap(std::string_view(*name).substr(folder.size()))) {
                maps.push_back(*name);
            }
        }
        return maps;
    }
    for (const std::string& name : m_folder->List(folder, {.Depth = 0}).Files) {
        if (isMap(name)) {
            maps.push_back(folder + name);
        }
    }
    return maps;
}

std::vector<std::string> OverlayMaps::Bake(const std::string& level) {
    const std::vector<std::string> sources = MapsOf(level);
    if (sources.empty()) {
        // Then nothing is searched there: what an earlier bake left does no harm, and a folder
        // that is not safe to bake into is no reason to keep the level from being played.
        return {};
    }
    if (!m_bake) {
        try {
            PrepareBakeFolder();
        } catch (const std::exception& error) {
            return {
                fmt::format("The maps of {} are not baked: {}", m_overlay.string(), error.what())};
        }
        m_generatedRoot = m_bake->Through();
    }
    std::vector<std::string> failures = BakeSources(sources);
    if (failures.empty() && !m_madeCurrent) {
        // Only for whoever looks: no run reads another's bake. Once in its place the bake keeps
        // it, whatever levels are baked into it later.
        m_madeCurrent = true;
        WarnOfFailure([&] { m_bakes->Replace(*m_bake, CurrentBake); });
    }
    return failures;
}

std::vector<std::string> OverlayMaps::BakeSources(const std::vector<std::string>& sources) const {
    const Path baker = TARNWICK_BAKER;
    const auto end = std::chrono::steady_clock::now() + BakeTime;
    std::vector<std::string> failures;
    for (const std::string& source : sources) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        Platform::Process::Limits limits =
            BakerLimits(std::max(left, std::chrono::milliseconds(1)));
        // The baker writes into this run's own folder, whatever becomes of its name, and reads the
        // very folder that the game reads, whatever is put in its place meanwhile.
        limits.Descriptors = {m_bake->Handle(), m_folder->Handle()};
        std::vector<std::string> arguments{m_overlay.string(),
                                           Platform::Process::PathOfDescriptor(3).string(), source,
                                           "--source-descriptor", "4"};
        for (const Path& root : m_sourceRoots) {
            arguments.insert(arguments.end(), {"--fallback", root.string()});
        }
        arguments.emplace_back("--with-tile-sets");
        const Platform::Process::Outcome outcome = Platform::Process::Run(baker, arguments, limits);
        // The run is to end: the bake is not wanted, and the stop's line says why.
        Platform::StopSignal::ThrowIfRequested();
        if (outcome.TimedOut) {
            // What is left to bake would find no time either.
            failures.push_back(
                fmt::format("baker: {}: the maps of {} took longer than {} s to bake, and this one "
                            "was stopped",
                            source, m_overlay.string(), BakeTime.count()));
            break;
        }
        if (const std::string why = Platform::Process::WhyItStopped(outcome, limits);
            !why.empty()) {
            failures.push_back(fmt::format("baker: {}: {}", source, why));
            continue;
        }
        LogWarnings(outcome.Output);
        if (outcome.Status != 0) {
            // The baker's own line names the source; one that never ran is named here. It reaches
            // the bake by the number of the folder handed to it, which tells a level maker
            // nothing: the line names the folder as it is found.
            const std::string reason = Platform::Text::Replace(
                LastLine(outcome.Output), (Platform::Process::PathOfDescriptor(3) / "").string(),
                (m_bake->Where() / "").string());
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
    m_bakes = Platform::OwnFolder::Make(m_bakeFolder.parent_path())
                  .MakeInside(m_bakeFolder.filename().string());
    m_use.emplace(*m_bakes, LockName);
    const bool alone = m_use->TryAlone();
    if (alone) {
        RemoveUnusedBakes();
    }
    m_use->Share(LockWait);
    Platform::FolderLock making(*m_bakes, MakingName);
    making.Alone(LockWait);
    if (!alone) {
        RemoveBakesThatNoRunHolds();
    }
    m_bake = m_bakes->MakeAfresh(DraftPrefix);
    m_bakeHeld.emplace(*m_bake);
    // A file system that cannot lock a folder cannot take the lock alone either, so then no run
    // removes the bake while it is read; only what is left behind waits for a run that is alone.
    WarnOfFailure([&] { m_bakeHeld->Share(LockWait); });
}

void OverlayMaps::RemoveUnusedBakes() const {
    for (const std::string& name : m_bakes->Names()) {
        if (name != LockName && name != MakingName && name != CurrentBake) {
            // A bake that cannot be removed is in nobody's way.
            WarnOfFailure([&] { m_bakes->Remove(name); });
        }
    }
}

void OverlayMaps::RemoveBakesThatNoRunHolds() const {
    for (const std::string& name : m_bakes->Names()) {
        if (!name.starts_with(DraftPrefix)) {
            continue;
        }
        WarnOfFailure([&] {
            if (Platform::FolderLock held(m_bakes->OpenInside(name)); held.TryAlone()) {
                m_bakes->Remove(name);
            }
        });
    }
}

std::vector<std::string> OverlayMaps::HiddenFiles() const {
    std::vector<std::string> hidden;
    if (m_generatedRoot.empty()) {
        return hidden;
    }
    for (const std::string& name : Platform::Files::Folder::Open(m_generatedRoot).List().Files) {
        if (m_folder->Look(name) == Files::Folder::Entry::File) {
            hidden.push_back(name);
        }
    }
    return hidden;
}

}  // namespace QELM::TarnWick
