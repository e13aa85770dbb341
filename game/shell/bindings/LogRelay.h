#pragma once

#include <mutex>
#include <optional>
#include <vector>

#include "platform/core/Event.h"
#include "platform/scene/FrameLoop.h"

namespace QELM::TarnWick {

/// Brings the log's lines, from whatever thread, to the main one at the start of the next frame.
class LogRelay {
public:
    /// The text, its stack trace (the log keeps none, so this is empty) and its level.
    using LineEvent = Platform::Event<std::string, std::string, Platform::LogLevel>;

    /// Nothing is collected until this is first asked for.
    LineEvent& Logged();

private:
    void Deliver();

    LineEvent m_logged;
    std::mutex m_mutex;
    std::vector<Platform::LogLine> m_pending;
    std::optional<Platform::LogListener> m_listener;
    Platform::FrameHook m_hook;
};

}  // namespace QELM::TarnWick
