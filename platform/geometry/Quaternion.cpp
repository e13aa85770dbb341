/*
 * Builds, combines and takes apart rotations. Directions are brought to unit length before use,
 * and degenerate input such as a zero axis falls back to the identity. LookRotation relies on
 * FromToRotation where its two directions do not span a plane.
 */
#include "platform/geometry/Quaternion.h"

namespace Platform {

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 unitAxis = Normalized(axis);
    return unitAxis == Vector3(0) ? IdentityRotation
                                  : glm::angleAxis(degrees * DegreesToRadians, unitAxis);
}

Quaternion Euler(const Vector3& degrees) {
    // The rightmost factor acts first.
    return AngleAxis(degrees.y, Direction::Up) * AngleAxis(degrees.x, Direction::Right) *
           AngleAxis(degrees.z, Direction::Forward);
}

Quaternion Euler(float x, float y, float z) {
    return Euler({x, y, z});
}

Vector3 EulerAngles(const Quaternion& rotation) {
    const glm::mat3 axes = glm::mat3_cast(Normalized(rotation));
    const Vector3 &right = axes[0], &up = axes[1], &forward = axes[2];
    // This is the cosine of the pitch. The terms for yaw and roll below share it as a factor, so
    // near zero their ratios would be noise.
    const float level = Length(ToGround(forward));

    // Looking straight up or down, yaw and roll are one and the same turn: yaw takes it all.
    Vector3 angles{std::atan2(-forward.y, level), std::atan2(-right.z, right.x), 0};
    if (level > 1e-4f) {
        angles.y = std::atan2(forward.x, forward.z);
        angles.z = std::atan2(right.y, up.y);
    }
    for (int axis = 0; axis < 3; ++axis) {
        const float degrees = angles[axis] * RadiansToDegrees;
        // Negative angles move up a full turn, so -90 becomes 270. Tiny ones are rounding errors
        // and become 0 rather than almost 360.
        angles[axis] = degrees < -1e-4f ? degrees + 360 : std::max(degrees, 0.0f);
    }
    return angles;
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 z = Normalized(forward);
    const Vector3 x = Normalized(Cross(up, z));
    // Zero when `forward` is zero or parallel to `up`, which then cannot settle the roll.
    if (x == Vector3(0)) {
        return FromToRotation(Direction::Forward, z);
    }
    // z and x are perpendicular unit vectors, so their cross product needs no normalising.
    return glm::quat_cast(glm::mat3(x, Cross(z, x), z));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = Normalized(from);
    const Vector3 b = Normalized(to);
    return a == Vector3(0) || b == Vector3(0) ? IdentityRotation : Quaternion(a, b);
}

Quaternion Normalized(const Quaternion& rotation) {
    const float length = glm::length(rotation);
    return length > 1e-20f ? rotation / length : IdentityRotation;
}

Quaternion Lerp(const Quaternion& from, const Quaternion& to, float t) {
    const float share = Clamp01(t);
    // q and -q are the same rotation. A negative dot product means that the blend would go the
    // long way round, so one end is negated.
    return Normalized(from * (1 - share) + (glm::dot(from, to) < 0 ? -to : to) * share);
}

Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t) {
    return glm::slerp(from, to, Clamp01(t));
}

}  // namespace Platform
