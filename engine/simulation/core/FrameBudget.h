#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/LogSubject.h"
#include "platform/core/MemoryAccount.h"
#include "platform/ecs/SystemGroup.h"

namespace QELM::Engine {

/// How much work a level's content may set going within one frame of a battle. Content that feeds
/// itself (a spawn trigger that spawns, an effect that launches the missiles that launch it) makes
/// each step tiny and the sum endless, so the steps are counted here, and the first count that
/// goes past its limit stops the battle for good.
///
/// The limits lie far above what a sound level needs; docs/levels.md gives them with the figures
/// of our own levels. One lives in each world, from its creation to its end. Main thread only.
class FrameBudget {
public:
    enum class Kind { Units, Triggers, Actions, Effects, Instructions, Timers, Searched };
    static constexpr size_t KindCount = 7;

    /// Units include missiles. Actions are counted as they are queued, so that whoever queued the
    /// last one can be named; effects as they are applied, nested ones included. Script
    /// instructions are those of whole calls into the script; a call has a limit of its own, half
    /// of this one, so one that runs too long fails alone and the battle goes on. Searched are the
    /// units that area searches look at before they filter them.
    static constexpr std::array<int64_t, KindCount> Limits = {
        20'000, 500'000, 500'000, 1'000'000, 200'000'000, 20'000, 20'000'000};

    /// What is running at present, for the error line: "the trigger at Trigger.txt:4", "the effect
    /// LaunchArrow". `describe` is called only when the budget runs out, and so is `place`, which
    /// gives what the line is about where the culprit is a part of the data or the script.
    struct Culprit {
        const void* Subject;
        std::string (*Describe)(const void* subject);
        Platform::LogSubject (*Place)(const void* subject) = nullptr;
    };

    /// Names the culprit for as long as it lives. Nested ones hide those around them.
    class [[nodiscard]] Blame {
    public:
        Blame(FrameBudget& budget, Culprit culprit) : m_budget(budget) {
            m_budget.m_culprits.push_back(culprit);
        }
        Blame(const Blame&) = delete;
        Blame& operator=(const Blame&) = delete;
        ~Blame() {
            // Whoever ends holding more than the level may hold is the one named for it.
            if (Platform::Memory::InUse() > Platform::Memory::Budget ||
                Platform::Memory::AllocationFailed()) [[unlikely]] {
                m_budget.ExceedMemory();
            }
            m_budget.m_culprits.pop_back();
        }

    private:
        FrameBudget& m_budget;
    };

    /// `stop` is called once, when a limit is passed, to take the battle out of its frames.
    explicit FrameBudget(std::function<void()> stop = {});

    /// From now on the counts start again whenever `frames` begins an update, so that a frame
    /// holds all that its systems did, and what was done between two frames (a tap on the HUD)
    /// counts toward the one before.
    void FollowFrames(const Platform::Ecs::SystemGroup& frames);

    /// Counts start again from nothing. A stop stays.
    void BeginFrame();

    /// Counts that much; false once the battle is stopped, in which case the work is to be left
    /// undone.
    bool Spend(Kind kind, int64_t amount = 1) {
        if (m_frames != nullptr && m_frames->Frames() != m_frame) {
            BeginFrame();
        }
        auto& count = m_counts[static_cast<size_t>(kind)];
        count += amount;
        return count <= Limits[static_cast<size_t>(kind)] ? !Stopped() : Exceed(kind);
    }

    /// Stops the battle when the memory account is past its budget, or an allocation has failed,
    /// naming what runs at present; false once the battle is stopped. Checked at each frame's
    /// start, whenever units are made and whenever a culprit ends.
    bool CheckMemory() {
        if (Platform::Memory::InUse() > Platform::Memory::Budget ||
            Platform::Memory::AllocationFailed() || Platform::Memory::ResidentPastCeiling())
            [[unlikely]] {
            return ExceedMemory();
        }
        return !Stopped();
    }

    /// Stops the battle because the units alive at once would pass `bound`.
    bool ExceedUnitsAlive(const Platform::Bound& bound);

    bool Stopped() const { return !m_reason.empty(); }

    /// The error line that was logged at the stop; empty until then.
    const std::string& Reason() const { return m_reason; }

    /// The highest counts that one frame has reached, for measuring how far content is from the
    /// limits.
    const std::array<int64_t, KindCount>& Peaks() const { return m_peaks; }

private:
    bool Exceed(Kind kind);
    bool ExceedMemory();
    /// Logs `reason` with the culprit that runs now, between `lead` and `tail`, and stops the
    /// battle.
    bool Stop(std::string_view reason, std::string_view lead, std::string_view tail);

    const Platform::Ecs::SystemGroup* m_frames = nullptr;
    uint64_t m_frame = 0;
    std::array<int64_t, KindCount> m_counts{};
    std::array<int64_t, KindCount> m_peaks{};
    std::vector<Culprit> m_culprits;
    std::string m_reason;
    std::function<void()> m_stop;
};

}  // namespace QELM::Engine
