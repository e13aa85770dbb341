#include "game/app/Devices.h"

#include <fmt/format.h>

#include <algorithm>
#include <random>

#include "game/app/LevelMapBaker.h"
#include "game/app/OverlayMaps.h"
#include "platform/assets/Assets.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/StopSignal.h"
#include "platform/core/Terminal.h"
#include "platform/geometry/Random.h"
#include "platform/net/ThreadPool.h"
#include "platform/render/Screen.h"
#include "platform/services/ApplicationEvents.h"
#include "platform/services/Preferences.h"
#include "platform/services/folders/OwnFolder.h"
#include "platform/services/folders/UserFolder.h"

namespace QELM::TarnWick {

using Platform::ApplicationEvents;

namespace {

constexpr size_t NamedCodeFiles = 3;

/// Said on standard error, as the log is silent outside a development run.
void SayWhatCodeIsNotUsed(const Platform::Files::Path& overlay) {
    const std::vector<std::string> code = Platform::Assets::CodeIn(overlay);
    if (code.empty()) {
        return;
    }
    constexpr std::string_view Prefix = "Assets/";
    std::string which;
    for (size_t i = 0; i < std::min(code.size(), NamedCodeFiles); ++i) {
        const auto file = overlay / std::string_view(code[i]).substr(Prefix.size());
        which += fmt::format("{}{}", i > 0 ? ", " : "", file.string());
    }
    if (code.size() > NamedCodeFiles) {
        which += fmt::format(" and {} more files", code.size() - NamedCodeFiles);
    }
    Platform::Terminal::Error(
        fmt::format("{} {} not used: outside a development run (--dev) an --assets folder "
                    "supplies a level's content, not the game's own code.",
                    which, code.size() == 1 ? "is" : "are"));
}

/// The folder, opened once, and all that it holds, listed once: whatever is put in its place
/// afterwards, the assets and the baker read this one. One that cannot be opened holds nothing,
/// as a path that leads nowhere would.
std::pair<std::shared_ptr<const Platform::Files::Folder>,
          std::shared_ptr<const Platform::Files::Listing>>
OpenAndList(const Platform::Files::Path& overlay) {
    Platform::Files::Folder folder;
    try {
        folder = Platform::Files::Folder::Open(overlay);
    } catch (const Platform::IoError& error) {
        Platform::Log::Error(error.what());
    }
    // A folder of a million files takes a while to list, and a stop meanwhile ends the run.
    Platform::Files::ListingBounds bounds{.Stop = [] { return Platform::StopSignal::Requested(); }};
    Platform::Files::Listing listing = folder.List({}, bounds);
    Platform::StopSignal::ThrowIfRequested();
    for (const std::string& line : listing.Lines) {
        Platform::Log::Error(line);
    }
    return {std::make_shared<const Platform::Files::Folder>(std::move(folder)),
            std::make_shared<const Platform::Files::Listing>(std::move(listing))};
}

}  // namespace

Devices::Devices(const Options& options) {
    const Platform::Settings& settings = Platform::Settings::Current() = options.Settings;
    Platform::Log::SetEnabled(settings.Development);
    Platform::Random::Global().Seed(settings.FrameTime ? 0 : std::random_device()());
    if (!options.AssetFolder.empty()) {
        const auto [folder, listing] = OpenAndList(options.AssetFolder);
        OverlayMaps& maps =
            m_overlayMaps.emplace(options.AssetFolder, folder, listing, Platform::Assets::Roots());
        // Someone else's folder may bring a level, but only a developer's may change the game.
        const auto use = settings.Development ? Platform::Assets::RootUse::Everything
                                              : Platform::Assets::RootUse::ContentOnly;
        Platform::Assets::PushRoot(options.AssetFolder, folder, listing, use);
        // Each level's maps are baked as it starts, so that every level of a folder of many maps
        // can start; one named on the command line is baked now, and a failure ends the start.
        LevelMapBaker& baker = m_levelMaps.emplace(maps, use);
        if (options.Level) {
            m_bakeFailures = baker.BakeNow(*options.Level);
        }
        if (use == Platform::Assets::RootUse::ContentOnly) {
            SayWhatCodeIsNotUsed(options.AssetFolder);
        }
    }

    // Without a home folder the game still plays; it only forgets its settings.
    Platform::Log::Guard([] {
        const auto folder = Platform::OwnFolder::Make(Platform::UserFolder());
        Platform::Preferences::Open(folder.Handle(), folder.Where() / "preferences.json");
    });

    Platform::InputScript script;
    if (!options.InputFile.empty()) {
        script = Platform::InputScript::Load(options.InputFile);
    }
    Platform::Screen::Open(settings.Display);
    if (settings.Display == Platform::DisplayMode::Window) {
        m_audio.emplace();
    }
    m_events.emplace(std::move(script));
    m_events->FocusChanged.Add(
        [](bool focused) { ApplicationEvents::Get().FocusChanged(focused); });
    m_events->LowMemory.Add([] { ApplicationEvents::Get().LowMemory(); });
}

Devices::~Devices() {
    ApplicationEvents::Get().Quitting();
    Platform::Net::ThreadPool::Shared().Shutdown();
    Platform::FrameLoop::Reset();
    m_events.reset();
    Platform::Screen::Close();
}

}  // namespace QELM::TarnWick
