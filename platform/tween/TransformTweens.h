#pragma once

#include <vector>

#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

/// Tweens of an object's placement. The transform is their target.
namespace Platform::Tweens {

enum class Space { Local, World };
enum class Axis { X, Y, Z };

/// What a punch or a shake disturbs: the local position, Euler angles or scale.
enum class Aspect { Position, Rotation, Scale };

enum class Turn {
    /// Each angle goes the shorter way round.
    Shortest,
    /// Each angle goes all the way to the number given, also beyond 360.
    Full
};

enum class PathShape { Straight, Smooth };

Tween Move(Transform& target, const Vector3& end, float duration, Space space = Space::Local);

/// Moves along one axis and leaves the others to whoever else sets them.
Tween MoveAlong(Transform& target, Axis axis, float end, float duration,
                Space space = Space::Local);

Tween Scale(Transform& target, const Vector3& end, float duration);

/// Jumps to `start` at once, and returns to the scale that the target had.
Tween ScaleFrom(Transform& target, const Vector3& start, float duration);

Tween Rotate(Transform& target, const Vector3& eulerAngles, float duration,
             Turn turn = Turn::Shortest, Space space = Space::Local);

/// Knocks the target away by `punch` and lets it swing back to rest. `vibrato` is in swings a
/// second, and `elasticity`, from 0 to 1, is how far it swings to the other side.
Tween Punch(Transform& target, Aspect aspect, const Vector3& punch, float duration,
            int vibrato = 10, float elasticity = 1);

struct ShakeStyle {
    /// Jolts a second.
    int Vibrato = 10;
    /// Degrees by which a jolt may stray from going straight back.
    float Randomness = 90;
    bool FadeOut = true;
};

/// Jolts the target about by up to `strength` along each axis, and ends where it began.
Tween Shake(Transform& target, Aspect aspect, const Vector3& strength, float duration,
            const ShakeStyle& style = {});

/// Shakes the local position in the x-y plane, as suits widgets and cameras.
Tween Shake(Transform& target, float strength, float duration, const ShakeStyle& style = {});

/// Moves to `end` in that many hops of that height.
Tween Jump(Transform& target, const Vector3& end, float height, int hops, float duration,
           Space space = Space::Local);

/// Goes from where the target is through all the points. Each leg's share of the time is in
/// proportion to the distance between its ends.
Tween FollowPath(Transform& target, std::vector<Vector3> points, float duration,
                 PathShape shape = PathShape::Straight, Space space = Space::Local);

}  // namespace Platform::Tweens
