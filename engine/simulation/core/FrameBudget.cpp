/*
 * Holds the slow path of the budget: what happens once a count, the memory or the number of living
 * units goes too far. Each case words its own reason and hands it to Stop, which adds the
 * innermost culprit, logs the line and calls the stop callback. A reason that is not empty is
 * itself the mark of a stopped battle.
 */
#include "engine/simulation/core/FrameBudget.h"

#include <algorithm>

#include "engine/common/Types.h"

namespace QELM::Engine {
namespace {

// Indexed by Kind, so the rows must keep the order of the enum. Units give "More than 20000 units
// were made in one frame (the last by ...)".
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
    // Taking the present number keeps what was already counted until the next update begins.
    m_frame = frames.Frames();
}

void FrameBudget::BeginFrame() {
    if (m_frames != nullptr) {
        m_frame = m_frames->Frames();
    }
    // Peaks are taken before the counts are wiped, so the frame in progress is not among them yet.
    for (size_t kind = 0; kind < m_counts.size(); ++kind) {
        m_peaks[kind] = std::max(m_peaks[kind], m_counts[kind]);
    }
    m_counts = {};
    CheckMemory();
}

bool FrameBudget::Exceed(Kind kind) {
    const auto& [count, deed, link] = Words[static_cast<size_t>(kind)];
    return Stop(fmt::format("More than {} {} {} in one frame", Limits[static_cast<size_t>(kind)],
                            count, deed),
                fmt::format("the last {} ", link), "");
}

bool FrameBudget::ExceedMemory() {
    // Each Blame that ends while memory is over the budget comes here again; after the stop no
    // more text is made.
    if (Stopped()) {
        return false;
    }
    Platform::Memory::NotePeak();
    const std::string_view failed = Platform::Memory::FailedWhileMaking();
    const std::string what = failed.empty() ? "" : fmt::format(" {}", failed);
    if (!Platform::Memory::PastBudget()) {
        // Well within the budget: the process was given no more, and the level is not to blame.
        return Stop(fmt::format("The game could not get the memory that it asked for{}", what),
                    "in ", "");
    }
    return Stop(fmt::format("The battle needs more than the {} of memory that a level may hold{}",
                            Platform::Memory::Held.FigureText(), what),
                "in ", "");
}

bool FrameBudget::ExceedUnitsAlive(const Platform::Bound& bound) {
    return Stop(fmt::format("More than {} units would be alive at once", bound.Figure()),
                "the last made by ", "");
}

// The result is false in every case, so that callers can pass it on as "leave the work undone".
// The reason is set before the callback runs, so a limit passed inside it cannot stop the battle
// twice.
bool FrameBudget::Stop(std::string_view reason, std::string_view lead, std::string_view tail) {
    if (Stopped()) {
        return false;
    }
    std::string last;
    Platform::LogSubject subject;
    if (!m_culprits.empty()) {
        const Culprit& culprit = m_culprits.back();
        last = fmt::format(" ({}{}{})", lead, culprit.Describe(culprit.Subject), tail);
        if (culprit.Place != nullptr) {
            subject = culprit.Place(culprit.Subject);
        }
    }
    m_reason = fmt::format("{}{}, so the battle is stopped.", reason, last);
    Log::Write(Platform::LogLevel::Error, m_reason, Platform::LogKind::Plain, subject);
    if (m_stop) {
        m_stop();
    }
    return false;
}

}  // namespace QELM::Engine
