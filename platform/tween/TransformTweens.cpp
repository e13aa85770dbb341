/*
 * Builds tweens that move, turn or scale a transform. Most go through Drive, which joins a
 * Channel, the three numbers to change, to a plan that makes a Course out of the value found at
 * the start. Because that value is read only when the tween begins, a tween waiting in a sequence
 * sets off from wherever its target is by then. Punch and Shake work out their swings when called
 * and leave the playing to Wobble, while MoveAlong uses Property to change a single axis.
 */
#include "platform/tween/TransformTweens.h"

#include <algorithm>

#include "platform/scene/SceneObject.h"

namespace Platform::Tweens {

namespace {

/// Three numbers of a transform.
struct Channel {
    // Both members are plain pointers, so closures can copy a channel freely.
    Vector3 (*Get)(const Transform&);
    void (Transform::*Set)(const Vector3&);
};

constexpr Channel LocalPosition{[](const Transform& t) { return t.LocalPosition(); },
                                &Transform::SetLocalPosition};
constexpr Channel WorldPosition{[](const Transform& t) { return t.Position(); },
                                &Transform::SetPosition};
constexpr Channel LocalAngles{[](const Transform& t) { return t.LocalEulerAngles(); },
                              &Transform::SetLocalEulerAngles};
constexpr Channel WorldAngles{[](const Transform& t) { return t.EulerAngles(); },
                              &Transform::SetEulerAngles};
constexpr Channel LocalScale{[](const Transform& t) { return t.LocalScale(); },
                             &Transform::SetLocalScale};

Channel PositionIn(Space space) {
    return space == Space::Local ? LocalPosition : WorldPosition;
}

Channel ChannelOf(Aspect aspect) {
    return aspect == Aspect::Position   ? LocalPosition
           : aspect == Aspect::Rotation ? LocalAngles
                                        : LocalScale;
}

/// A channel's value at each progress.
using Course = std::function<Vector3(float progress)>;

/// `plan` gives the course from the value that the channel has when the tween starts.
Tween Drive(Transform& target, Channel channel, float duration,
            std::function<Course(const Vector3& start)> plan) {
    const Handle<Transform> transform(target);
    const auto begin = [=]() -> Motion {
        // The plan is asked once, as the motion is made, and its course serves from then on.
        // Reading the channel at each step would feed the tween's own output back into it.
        return [=, course = plan(channel.Get(*transform))](float progress) {
            std::invoke(channel.Set, *transform, course(progress));
        };
    };
    return Start(duration, begin).SetTarget(target);
}

Course Straight(const Vector3& start, const Vector3& end) {
    // Returns `end` itself at 1, where interpolation could be off by a rounding error. It is
    // unclamped so that back and elastic eases can shoot past either end.
    return
        [=](float progress) { return progress == 1 ? end : LerpUnclamped(start, end, progress); };
}

/// Passes through `start` plus each offset at even times, from rest to rest.
Tween Wobble(Transform& target, Aspect aspect, float duration, std::vector<Vector3> offsets) {
    // A zero at both ends makes the target leave from rest and return to it; n offsets give n + 1
    // legs.
    offsets.insert(offsets.begin(), Vector3(0));
    offsets.emplace_back(0);
    const auto plan = [offsets](const Vector3& start) -> Course {
        return [=](float progress) {
            // With two offsets there are three legs, so progress 0.5 is place 1.5: halfway in time
            // through leg 1, where OutQuad has covered 0.75 of the way.
            const float place = Clamp01(progress) * (offsets.size() - 1);
            // At progress 1 the place is the last point, which has no leg after it, so the last
            // leg is kept and played to its end.
            const size_t leg = std::min(static_cast<size_t>(place), offsets.size() - 2);
            return start + Lerp(offsets[leg], offsets[leg + 1], Eased(Ease::OutQuad, place - leg));
        };
    };
    // The legs are eased one by one, so the tween as a whole runs evenly.
    return Drive(target, ChannelOf(aspect), duration, plan).SetEase(Ease::Linear);
}

int SwingCount(int vibrato, float duration) {
    constexpr int Most = 10000;
    // Ten a second for 0.5 seconds make 5 swings, while 0.1 seconds would make 1 and is raised to
    // 2. The upper limit bounds the list of offsets, which is built in advance.
    return Clamp(TruncateToInt(vibrato * duration), 2, Most);
}

// Gives the point at `t`, from 0 to 1, between points[leg] and points[leg + 1]; the latter must
// exist. The smooth shape is a cubic Bezier curve whose inner control points come from the
// neighbouring points.
Vector3 PointOnLeg(const std::vector<Vector3>& points, size_t leg, float t, PathShape shape) {
    const Vector3& from = points[leg];
    const Vector3& to = points[leg + 1];
    if (shape == PathShape::Straight) {
        return LerpUnclamped(from, to, t);
    }
    // At each point the curve runs parallel to the line between its neighbours.
    const Vector3 leaving = from + (to - points[leg > 0 ? leg - 1 : 0]) / 6.0f;
    // A sixth of the line between the neighbours is a third of the slope there, as a Bezier
    // control point needs. At either end of the path, the end point stands in for the missing
    // neighbour.
    const Vector3 arriving = to - (points[std::min(leg + 2, points.size() - 1)] - from) / 6.0f;
    const float s = 1 - t;
    return s * s * (s * from + 3 * t * leaving) + t * t * (3 * s * arriving + t * to);
}

Course Through(const std::vector<Vector3>& points, PathShape shape) {
    // The distance covered on reaching each point, measured in straight lines even for a smooth
    // path. Legs of 3 and 1 give 0, 3, 4, so progress 0.5 is distance 2, two thirds along the
    // first leg.
    std::vector<float> reached = {0};
    for (size_t i = 1; i < points.size(); ++i) {
        reached.push_back(reached.back() + Distance(points[i - 1], points[i]));
    }
    return [=](float progress) {
        // An ease may dip below 0; a negative distance would make `next` 0 and `next - 1` wrap
        // round.
        const float distance = std::max(progress, 0.0f) * reached.back();
        // The first point strictly farther than `distance`, so the leg chosen has some length and
        // InverseLerp does not divide by zero, even where points coincide.
        const size_t next = std::ranges::upper_bound(reached, distance) - reached.begin();
        // Reached at progress 1 and beyond, and also when the whole path has no length.
        if (next == points.size()) {
            return points.back();
        }
        return PointOnLeg(points, next - 1, InverseLerp(reached[next - 1], reached[next], distance),
                          shape);
    };
}

}  // namespace

Tween Move(Transform& target, const Vector3& end, float duration, Space space) {
    return Drive(target, PositionIn(space), duration,
                 [=](const Vector3& start) { return Straight(start, end); });
}

Tween MoveAlong(Transform& target, Axis axis, float end, float duration, Space space) {
    const Channel channel = PositionIn(space);
    const auto get = [=](const Transform& transform) { return channel.Get(transform)[int(axis)]; };
    const auto set = [=](Transform& transform, float value) {
        // Reads the position afresh at each step, so that the other two axes keep what others have
        // written meanwhile.
        Vector3 position = channel.Get(transform);
        position[int(axis)] = value;
        std::invoke(channel.Set, transform, position);
    };
    return Property(target, get, set, end, duration);
}

Tween Scale(Transform& target, const Vector3& end, float duration) {
    return Drive(target, LocalScale, duration,
                 [=](const Vector3& start) { return Straight(start, end); });
}

Tween ScaleFrom(Transform& target, const Vector3& start, float duration) {
    // Must be read before the next line overwrites the scale.
    const Vector3 end = target.LocalScale();
    target.SetLocalScale(start);
    // The plan ignores the value found when the tween begins and goes from the given `start` in
    // any case.
    return Drive(target, LocalScale, duration,
                 [=](const Vector3&) { return Straight(start, end); });
}

Tween Rotate(Transform& target, const Vector3& eulerAngles, float duration, Turn turn,
             Space space) {
    const auto plan = [=](const Vector3& start) {
        // Brings each difference into -180 up to, but not including, 180. From 350 to 10 it is 20,
        // so the angle runs on to 370 rather than back through 340 degrees.
        const Vector3 shortest = glm::mod(eulerAngles - start + 180.0f, 360.0f) - 180.0f;
        return Straight(start, turn == Turn::Full ? eulerAngles : start + shortest);
    };
    return Drive(target, space == Space::Local ? LocalAngles : WorldAngles, duration, plan);
}

Tween Punch(Transform& target, Aspect aspect, const Vector3& punch, float duration, int vibrato,
            float elasticity) {
    const int count = SwingCount(vibrato, duration);
    std::vector<Vector3> offsets;
    for (int i = 0; i < count; ++i) {
        // Even swings go towards `punch`, odd ones to the other side. With 5 swings and elasticity
        // 1 the factors are 1, -0.8, 0.6, -0.4 and 0.2. As `side` is a float, the division keeps
        // its fraction.
        const float side = i % 2 == 0 ? 1 : -Clamp01(elasticity);
        offsets.push_back(punch * (side * (count - i) / count));
    }
    return Wobble(target, aspect, duration, std::move(offsets));
}

Tween Shake(Transform& target, Aspect aspect, const Vector3& strength, float duration,
            const ShakeStyle& style) {
    const int count = SwingCount(style.Vibrato, duration);
    // The jolts are drawn here, when the tween is made, so playing it again repeats them.
    Random& random = Generator();
    float heading = random.Range(0.0f, 360.0f);
    std::vector<Vector3> offsets;
    for (int i = 0; i < count; ++i) {
        // Each jolt heads back across the centre, give or take the randomness: with 90, it turns
        // by between 90 and 270 degrees.
        heading += 180 + random.Range(-style.Randomness, style.Randomness);
        const float radians = heading * DegreesToRadians;
        const Vector3 direction(std::cos(radians), std::sin(radians), random.Range(-1.0f, 1.0f));
        // Fades from 1 for the first jolt to 1 / count for the last.
        const float left = style.FadeOut ? float(count - i) / count : 1;
        offsets.push_back(direction * strength * left);
    }
    return Wobble(target, aspect, duration, std::move(offsets));
}

Tween Shake(Transform& target, float strength, float duration, const ShakeStyle& style) {
    return Shake(target, Aspect::Position, {strength, strength, 0}, duration, style);
}

Tween Jump(Transform& target, const Vector3& end, float height, int hops, float duration,
           Space space) {
    const auto plan = [=](const Vector3& start) -> Course {
        return [=, ground = Straight(start, end)](float progress) {
            // Where the target is within its present hop, from 0 to 1. With 3 hops, progress 0.5
            // gives 1.5 and so 0.5, the top of the second. Fewer than one hop counts as one.
            const float t = Repeat(progress * std::max(hops, 1), 1);
            // The parabola is 0 at both ends of a hop and `height` at its middle, since 4 * 0.5 *
            // 0.5 is 1.
            return ground(progress) + Direction::Up * (4 * height * t * (1 - t));
        };
    };
    return Drive(target, PositionIn(space), duration, plan).SetEase(Ease::Linear);
}

Tween FollowPath(Transform& target, std::vector<Vector3> points, float duration, PathShape shape,
                 Space space) {
    return Drive(target, PositionIn(space), duration, [=](const Vector3& start) {
        std::vector<Vector3> all = points;
        // The start is put in front once it is known, so the path has at least one point; with no
        // points given, the target stays where it is.
        all.insert(all.begin(), start);
        return Through(all, shape);
    });
}

}  // namespace Platform::Tweens
