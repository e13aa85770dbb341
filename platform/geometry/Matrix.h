#pragma once

#include "platform/geometry/Quaternion.h"
#include "platform/geometry/Vector.h"

namespace Platform {

/// The identity by default. `m[c]` is a column, vectors multiply from the right, and the
/// translation is column 3.
using Matrix4 = glm::mat4;

/// Scales, then rotates, then translates.
inline Matrix4 Compose(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vector4(axes[0] * scale.x, 0), Vector4(axes[1] * scale.y, 0),
            Vector4(axes[2] * scale.z, 0), Vector4(position, 1)};
}

/// For matrices without a projection.
inline Vector3 TransformPoint(const Matrix4& m, const Vector3& point) {
    return Vector3(m * Vector4(point, 1));
}

inline Vector3 TransformVector(const Matrix4& m, const Vector3& vector) {
    return Vector3(m * Vector4(vector, 0));
}

inline Vector3 PositionOf(const Matrix4& m) {
    return Vector3(m[3]);
}

inline Quaternion RotationOf(const Matrix4& m) {
    return LookRotation(Vector3(m[2]), Vector3(m[1]));
}

/// The lengths of the three axes; a mirroring is lost.
inline Vector3 ScaleOf(const Matrix4& m) {
    return {Length(Vector3(m[0])), Length(Vector3(m[1])), Length(Vector3(m[2]))};
}

/// The zero matrix when there is no inverse.
inline Matrix4 Inverse(const Matrix4& m) {
    return glm::determinant(m) == 0 ? Matrix4(0) : glm::inverse(m);
}

}  // namespace Platform
