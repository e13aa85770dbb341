#pragma once

#include <cstdint>
#include <optional>

#include "platform/tween/Tween.h"

namespace Platform {

/// The clock behind a Tween: delay, loops, ease and actions. A derived class says what moves.
class TweenNode {
public:
    struct Actions {
        Tween::Action Start, Update, Loop, Complete, Kill;
    };

    explicit TweenNode(float loopDuration);
    virtual ~TweenNode() = default;

    /// Moves a tween that runs by itself on by that many seconds.
    void Advance(float seconds);

    /// Shows the state at that many seconds from the start of the delay; forwards or backwards.
    void Seek(float time);

    /// Back to before the start, without running actions.
    void Rewind();

    void Restart();
    void Complete();
    void Kill();

    /// Lets go of the functions, which may hold the tween itself. Not while one of them runs.
    virtual void Release();

    bool IsAlive() const { return !m_killed && (!Target || *Target); }
    bool IsComplete() const { return m_complete; }
    /// One of its functions is running, so it must not be released yet.
    bool IsBusy() const { return m_busy > 0; }

    /// Of all loops; infinite for a tween that loops forever.
    float Duration() const;

    TweenParameters Parameters;
    std::function<float(float)> CustomCurve;
    std::optional<Handle<const Object>> Target;
    Actions On;
    bool IsPaused = false;

    /// A sequence has taken over the clock.
    bool IsNested = false;
    /// Counts the tweens started before it: those of one target are killed in this order, however
    /// late each was given its target.
    uint64_t StartedAs = 0;

protected:
    /// The moment to read the values to start from.
    virtual void Begin() {}

    /// `progress` is eased, and within the loop of that index.
    virtual void Show(int loop, float progress) = 0;

    virtual void ShowStart() { Show(0, 0); }
    virtual void OnKilled() {}

    bool RunsBackwards(int loop) const {
        return Parameters.Looping == LoopType::Yoyo && loop % 2 == 1;
    }

    float m_loopDuration;

private:
    /// Returns the number of loops that are over.
    int ShowAt(float time, bool isEnd);
    void KillIfDone();
    void Run(const Tween::Action& action, bool evenIfKilled = false) const;

    /// Marks the node busy for its lifetime.
    struct Busy {
        explicit Busy(TweenNode& node) : Node(node) { ++Node.m_busy; }
        ~Busy() { --Node.m_busy; }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;
        TweenNode& Node;
    };

    double m_elapsed = 0;
    int m_loopsDone = 0;
    bool m_begun = false;
    bool m_underWay = false;
    bool m_complete = false;
    bool m_killed = false;
    int m_busy = 0;
};

}  // namespace Platform
