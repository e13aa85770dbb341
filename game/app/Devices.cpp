#include "game/app/Devices.h"

#include <fmt/format.h>

#include <algorithm>
#include <random>

#include "game/app/OverlayMaps.h"
#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Terminal.h"
#include "platform/geometry/Random.h"
#include "platform/net/ThreadPool.h"
#include "platform/render/Screen.h"
#include "platform/services/ApplicationEvents.h"
#include "platform/services/Preferences.h"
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

}  // namespace

Devices::Devices(const Options& options) {
    const Platform::Settings& settings = Platform::Settings::Current() = options.Settings;
    Platform::Log::SetEnabled(settings.Development);
    Platform::Random::Global().Seed(settings.FrameTime ? 0 : std::random_device()());
    if (!options.AssetFolder.empty()) {
        OverlayMaps& maps = m_overlayMaps.emplace(options.AssetFolder, Platform::Assets::Roots());
        m_bakeFailures = maps.Bake();
        for (const std::string& failure : m_bakeFailures) {
            Platform::Log::Error(failure);
        }
        // What the maps make comes first: a file of the same name in the folder is an older
        // bake of the same source.
        for (const std::string& hidden : maps.HiddenFiles()) {
            Platform::Log::Warning("{} in {} is not used: its map makes it anew", hidden,
                                   options.AssetFolder);
        }
        // Someone else's folder may bring a level, but only a developer's may change the game.
        const auto use = settings.Development ? Platform::Assets::RootUse::Everything
                                              : Platform::Assets::RootUse::ContentOnly;
        Platform::Assets::PushRoot(options.AssetFolder, use);
        if (!maps.GeneratedRoot().empty()) {
            Platform::Assets::PushRoot(maps.GeneratedRoot(), use);
        }
        if (use == Platform::Assets::RootUse::ContentOnly) {
            SayWhatCodeIsNotUsed(options.AssetFolder);
        }
    }

    // Without a home folder the game still plays; it only forgets its settings.
    Platform::Log::Guard(
        [] { Platform::Preferences::Open(Platform::UserFolder() / "preferences.json"); });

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
