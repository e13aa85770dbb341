#pragma once

#include <glm/gtc/quaternion.hpp>

#include "platform/geometry/Vector.h"

namespace Platform {

/// A rotation; the identity by default. `a * b` turns by b first, `q * v` turns a vector. Angles
/// are degrees, and a positive one about the up axis turns forward towards right.
///
/// glm's own constructor takes w first: use FromXyzw.
using Quaternion = glm::quat;

inline constexpr Quaternion IdentityRotation{1, 0, 0, 0};

constexpr Quaternion FromXyzw(float x, float y, float z, float w) {
    return {w, x, y, z};
}

Quaternion AngleAxis(float degrees, const Vector3& axis);

/// Turns about z, then x, then y.
Quaternion Euler(const Vector3& degrees);
Quaternion Euler(float x, float y, float z);

/// The angles, each in [0, 360), for which Euler gives this rotation.
Vector3 EulerAngles(const Quaternion& rotation);

/// Points the forward axis along `forward`, with the up axis as near to `up` as it can be. The
/// identity for a zero direction.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Direction::Up);

/// The shortest turn from one direction to another.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);

/// The unit quaternion; the identity for zero.
Quaternion Normalized(const Quaternion& rotation);

inline Quaternion Inverse(const Quaternion& unitRotation) {
    return glm::conjugate(unitRotation);
}

/// Both take the shorter way round and clamp `t`.
Quaternion Lerp(const Quaternion& from, const Quaternion& to, float t);
Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t);

}  // namespace Platform
