#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "platform/geometry/Color.h"
#include "platform/geometry/Random.h"
#include "platform/tween/Tween.h"

/// Starts tweens and runs them on frame time. A tween first moves in the next `Update`, and reads
/// the value that it starts from when its delay is over. Durations are seconds. Main thread only.
///
/// TransformTweens.h has those that move scene objects, and Sequence.h chains them.
namespace Platform::Tweens {

struct Settings {
    /// What a new tween starts with.
    TweenParameters Defaults;
    float TimeScale = 1;
};

Settings& CurrentSettings();

/// Shows the state at a progress: 0 at the start and 1 at the end. Some eases go beyond these, and
/// incremental loops go on to 2, 3 and so on.
using Motion = std::function<void(float progress)>;

/// The general form: `begin` is called when the delay is over, and gives the motion.
Tween Start(float duration, std::function<Motion()> begin);
Tween Start(std::shared_ptr<TweenNode> node);

/// Takes a number, vector or colour from what `get` returns to `end`.
template <typename Get, typename Set, typename T = std::remove_cvref_t<std::invoke_result_t<Get>>>
Tween To(Get get, Set set, std::type_identity_t<T> end, float duration) {
    return Start(duration, [=]() -> Motion {
        return [set, start = T(get()), end](float progress) {
            set(progress == 1 ? end : LerpUnclamped(start, end, progress));
        };
    });
}

/// The same for a property of an object, which becomes the target:
///
///     Tweens::Property(image, &Image::Tint, &Image::SetTint, Color::Red, 0.2f);
template <typename Owner, typename Get, typename Set>
Tween Property(Owner& owner, Get get, Set set,
               std::remove_cvref_t<std::invoke_result_t<Get, Owner&>> end, float duration) {
    const Handle<Owner> handle(owner);
    return To([=] { return std::invoke(get, *handle); },
              [=](const auto& value) { std::invoke(set, *handle, value); }, end, duration)
        .SetTarget(owner);
}

/// Hands `set` each value on the way from `start` to `end`.
template <typename T, typename Set>
Tween Between(T start, T end, float duration, Set set) {
    return To([=] { return start; }, set, end, duration);
}

/// Runs `action` when that time has passed.
Tween After(float seconds, Tween::Action action);

/// Kills the tweens of a target, oldest first. Their kill actions have run when this returns.
void Kill(const Object& target, bool complete = false);
void KillAll(bool complete = false);

bool IsTweening(const Object& target);

/// How many tweens the calls so far have looked at, started or killed: the work that a caller
/// which starts and kills tweens on behalf of someone else may charge them for.
size_t Work();

/// Moves every tween on, oldest first. The frame loop calls it.
void Update(float deltaTime);

/// What shakes draw from. It is nobody else's, so that a shake changes nothing but its target.
Random& Generator();

/// Drops every tween without running its actions, and restores the settings and the generator.
void Reset();

namespace Detail {
/// Tween::SetTarget tells the index of targets.
void Targeted(const std::shared_ptr<TweenNode>& node);
}  // namespace Detail

}  // namespace Platform::Tweens
