#include "game/app/LevelMapBaker.h"

#include <future>
#include <span>

#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/StopSignal.h"

namespace QELM::TarnWick {

namespace {

void LogEach(std::span<const std::string> failures) {
    for (const std::string& failure : failures) {
        Platform::Log::Error(failure);
    }
}

}  // namespace

LevelMapBaker::LevelMapBaker(OverlayMaps& maps, Platform::Assets::RootUse use)
    : m_maps(maps), m_use(use) {
    Engine::LevelMaps::Current = this;
}

LevelMapBaker::~LevelMapBaker() {
    if (Engine::LevelMaps::Current == this) {
        Engine::LevelMaps::Current = nullptr;
    }
}

std::vector<std::string> LevelMapBaker::BakeNow(const std::string& level) {
    std::vector<std::string> failures = m_maps.Bake(level);
    LogEach(failures);
    Publish(level, failures);
    return failures;
}

bool LevelMapBaker::Made(const std::string& level) const {
    return m_made.contains(level);
}

Platform::Task LevelMapBaker::Make(std::string level) {
    std::vector<std::string> failures;
    if (Platform::Settings::Current().FrameTime) {
        // A run on pinned frame time repeats exactly, so its load takes as many frames whatever
        // the machine's speed.
        failures = m_maps.Bake(level);
    } else {
        // The window is drawn and answers meanwhile; the baker hears a stop of the run as this
        // thread would. Nothing else touches the bake until it is done, as only one battle loads.
        auto bake = std::async(std::launch::async, [this, level] { return m_maps.Bake(level); });
        while (bake.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            co_await Platform::NextFrame();
        }
        failures = bake.get();
    }
    Platform::StopSignal::ThrowIfRequested();
    Publish(level, failures);
    if (!failures.empty()) {
        // The first is the load's failure, which the load logs as its own line; logged here as
        // well, it would be counted and listed twice.
        LogEach(std::span(failures).subspan(1));
        // Without its map the battle would wait for ever for creeps that have no lane.
        throw Platform::IoError(failures.front());
    }
}

void LevelMapBaker::Publish(const std::string& level, const std::vector<std::string>& failures) {
    if (failures.empty()) {
        // A failed level is tried again at its next start, when its maker may have mended it.
        m_made.insert(level);
    }
    if (m_maps.GeneratedRoot().empty()) {
        return;
    }
    if (!m_rootPushed) {
        // What the maps make comes first: a file of the same name in the folder is an older bake
        // of the same source. The root is read as it is when a file is asked for, so what later
        // levels bake into it is found too.
        Platform::Assets::PushRoot(m_maps.GeneratedRoot(), m_use);
        m_rootPushed = true;
    }
    for (const std::string& hidden : m_maps.HiddenFiles()) {
        if (m_toldHidden.insert(hidden).second) {
            Platform::Log::Warning("{} in {} is not used: its map makes it anew", hidden,
                                   m_maps.Overlay().string());
        }
    }
}

}  // namespace QELM::TarnWick
