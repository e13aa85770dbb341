#pragma once

#include <optional>

#include "game/app/Options.h"
#include "platform/audio/AudioOutput.h"
#include "platform/input/sdl/EventPump.h"

namespace QELM::TarnWick {

/// The machine, set up as the options ask: assets, preferences, screen, sound and input. When it
/// goes, the scene goes first, while everything that it uses is still there.
class Devices {
public:
    explicit Devices(const Options& options);
    ~Devices();

    Platform::EventPump& Events() { return *m_events; }

private:
    std::optional<Platform::AudioOutput> m_audio;
    std::optional<Platform::EventPump> m_events;
};

}  // namespace QELM::TarnWick
