#pragma once

#include <functional>
#include <memory>

#include "platform/core/Object.h"
#include "platform/tween/Ease.h"

namespace Platform {

class TweenNode;

/// What a tween does on reaching its end: start over, run back, or go on by as much again.
enum class LoopType { Restart, Yoyo, Incremental };

inline constexpr int LoopForever = -1;

/// The settings that many tweens may have in common.
struct TweenParameters {
    Ease Curve = Ease::OutQuad;
    /// Seconds before the first loop.
    float Delay = 0;
    int Loops = 1;
    LoopType Looping = LoopType::Restart;
    /// Whether it ends on completing. If not, it waits to be restarted or killed.
    bool AutoKill = true;
};

/// Refers to a running animation, which goes on whether or not anyone holds this. On one that has
/// ended, or on a default-made Tween, every call does nothing. Settings chain:
///
///     Tweens::Scale(menu, {0, 0, 0}, 0.1f).SetEase(Ease::InSine).OnKill(hide);
///
/// Actions may start and kill tweens, their own included. What they throw is logged.
class Tween {
public:
    using Action = std::function<void()>;

    Tween() = default;
    explicit Tween(std::shared_ptr<TweenNode> node) : m_node(std::move(node)) {}

    Tween SetEase(Ease ease) const;
    /// `curve` turns time into progress, both from 0 to 1.
    Tween SetEase(std::function<float(float)> curve) const;
    Tween SetDelay(float seconds) const;
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    Tween SetAutoKill(bool autoKill) const;
    Tween Set(const TweenParameters& parameters) const;

    /// `Tweens::Kill` finds the tween by its target. When the target is destroyed the tween ends,
    /// and none of its actions runs.
    Tween SetTarget(const Object& target) const;

    /// Runs once, when the delay is over.
    Tween OnStart(Action action) const;
    Tween OnUpdate(Action action) const;
    /// Runs in each frame in which a loop ends.
    Tween OnLoop(Action action) const;
    /// Runs only when the tween reaches its end.
    Tween OnComplete(Action action) const;
    /// Runs when the tween is killed, and after it completes.
    Tween OnKill(Action action) const;

    void Play() const;
    void Pause() const;
    /// Plays again, delay included, from the value at which it first started.
    void Restart() const;
    /// Jumps to the end, unless it loops forever.
    void Complete() const;
    /// Ends it where it stands, or at its end if `complete` is set.
    void Kill(bool complete = false) const;

    bool IsAlive() const;
    bool IsPlaying() const;
    bool IsComplete() const;

    /// Seconds that all loops take, without the delay.
    float Duration() const;

protected:
    friend class Sequence;

    /// Null once it has ended.
    TweenNode* Live() const;

private:
    template <typename Change>
    Tween Edit(Change change) const;

    std::shared_ptr<TweenNode> m_node;
};

}  // namespace Platform
