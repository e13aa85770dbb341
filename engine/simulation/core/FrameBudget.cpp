#include "engine/simulation/core/FrameBudget.h"

#include <algorithm>

#include "engine/common/Types.h"

namespace QELM::Engine {
namespace {

struct KindWords {
    const char* Count;
    const char* Deed;
    const char* Link;
};

constexpr KindWords Words[FrameBudget::KindCount] = {
    {"units", "were made", "by"},         {"triggers", "ran", "was"},
    {"actions", "were queued", "by"},     {"effects", "were applied", "was"},
    {"script instructions", "ran", "in"}, {"timers", "were made", "by"},
    {"units", "were searched", "by"}};

}  // namespace

FrameBudget::FrameBudget(std::function<void()> stop) : m_stop(std::move(stop)) {
    // Effects nest inside triggers and triggers inside effects, but seldom deeply.
    m_culprits.reserve(64);
}

void FrameBudget::FollowFrames(const Platform::Ecs::SystemGroup& frames) {
    m_frames = &frames;
    m_frame = frames.Frames();
}

void FrameBudget::BeginFrame() {
    if (m_frames != nullptr) {
        m_frame = m_frames->Frames();
    }
    for (size_t kind = 0; kind < m_counts.size(); ++kind) {
        m_peaks[kind] = std::max(m_peaks[kind], m_counts[kind]);
    }
    m_counts = {};
}

bool FrameBudget::Exceed(Kind kind) {
    if (Stopped()) {
        return false;
    }
    const auto& [count, deed, link] = Words[static_cast<size_t>(kind)];
    std::string last;
    if (!m_culprits.empty()) {
        const Culprit& culprit = m_culprits.back();
        last = fmt::format(" (the last {} {})", link, culprit.Describe(culprit.Subject));
    }
    m_reason = fmt::format("More than {} {} {} in one frame{}, so the battle is stopped.",
                           Limits[static_cast<size_t>(kind)], count, deed, last);
    Log::Error(m_reason);
    if (m_stop) {
        m_stop();
    }
    return false;
}

}  // namespace QELM::Engine
