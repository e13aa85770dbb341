/*
 * Queues log lines from the threads that write them and raises them as events in the start phase
 * of a frame.
 */
#include "game/shell/bindings/LogRelay.h"

namespace QELM::TarnWick {

LogRelay::LineEvent& LogRelay::Logged() {
    if (!m_listener) {
        m_listener.emplace([this](const Platform::LogLine& line) {
            const std::scoped_lock lock(m_mutex);
            m_pending.push_back(line);
        });
        m_hook = Platform::FrameHook(Platform::Phase::Start, [this] { Deliver(); });
    }
    return m_logged;
}

void LogRelay::Deliver() {
    std::vector<Platform::LogLine> lines;
    {
        const std::scoped_lock lock(m_mutex);
        // Swapping empties the queue under a brief lock. The events are raised after it is
        // released, so a subscriber that logs adds to the next batch instead of blocking on the
        // mutex.
        lines.swap(m_pending);
    }
    for (const Platform::LogLine& line : lines) {
        m_logged(line.Text, "", line.Level);
    }
}

}  // namespace QELM::TarnWick
