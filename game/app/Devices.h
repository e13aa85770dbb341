#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/app/LevelMapBaker.h"
#include "game/app/Options.h"
#include "game/app/OverlayMaps.h"
#include "platform/audio/AudioOutput.h"
#include "platform/input/sdl/EventPump.h"

namespace QELM::TarnWick {

/// The machine, set up as the options ask: assets, preferences, screen, sound and input. When it
/// goes, the scene goes first, while everything that it uses is still there.
class Devices {
public:
    /// Throws StopSignal::Stopped when the run is to stop during a long step of setting up, such as
    /// listing an `--assets` folder.
    explicit Devices(const Options& options);
    ~Devices();

    Platform::EventPump& Events() { return *m_events; }

    /// What could not be baked of the `--assets` folder, a line a source.
    const std::vector<std::string>& BakeFailures() const { return m_bakeFailures; }

private:
    /// Holds the bake that the assets are read from for as long as they are.
    std::optional<OverlayMaps> m_overlayMaps;
    std::optional<LevelMapBaker> m_levelMaps;
    std::vector<std::string> m_bakeFailures;
    std::optional<Platform::AudioOutput> m_audio;
    std::optional<Platform::EventPump> m_events;
};

}  // namespace QELM::TarnWick
