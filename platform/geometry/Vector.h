#pragma once

#include <glm/glm.hpp>

#include "platform/geometry/Scalar.h"

namespace Platform {

/// The world is left-handed: x to the right, y up, z forward. Screens start at the bottom left.
/// Vectors are zero by default, and `*` between two of them works component by component.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;

namespace Direction {
inline constexpr Vector3 Right{1, 0, 0};
inline constexpr Vector3 Left{-1, 0, 0};
inline constexpr Vector3 Up{0, 1, 0};
inline constexpr Vector3 Down{0, -1, 0};
inline constexpr Vector3 Forward{0, 0, 1};
inline constexpr Vector3 Back{0, 0, -1};
}  // namespace Direction

template <int Size>
using Vector = glm::vec<Size, float>;

template <int Size>
float Dot(const Vector<Size>& a, const Vector<Size>& b) {
    if constexpr (Size == 2) {
        // The same products summed in the same order as glm::dot, written out: the crowd takes
        // it millions of times a step, and an unoptimised build makes several calls of each.
        return a.x * b.x + a.y * b.y;
    } else {
        return glm::dot(a, b);
    }
}

inline Vector3 Cross(const Vector3& a, const Vector3& b) {
    return glm::cross(a, b);
}

/// Positive when `b` lies counter-clockwise of `a`.
inline float Cross(const Vector2& a, const Vector2& b) {
    return a.x * b.y - a.y * b.x;
}

template <int Size>
float LengthSquared(const Vector<Size>& v) {
    return Dot(v, v);
}

template <int Size>
float Length(const Vector<Size>& v) {
    return std::sqrt(Dot(v, v));
}

template <int Size>
float Distance(const Vector<Size>& a, const Vector<Size>& b) {
    return Length(a - b);
}

/// The unit vector, or zero for a vector too short to have a direction.
template <int Size>
Vector<Size> Normalized(const Vector<Size>& v) {
    const float length = Length(v);
    return length > 1e-5f ? v / length : Vector<Size>(0);
}

/// Whether two points are less than 1e-5 apart.
template <int Size>
bool Approximately(const Vector<Size>& a, const Vector<Size>& b) {
    return LengthSquared(a - b) < 1e-10f;
}

template <int Size>
Vector<Size> LerpUnclamped(const Vector<Size>& from, const Vector<Size>& to, float t) {
    return from + (to - from) * t;
}

template <int Size>
Vector<Size> Lerp(const Vector<Size>& from, const Vector<Size>& to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

template <int Size>
Vector<Size> ClampLength(const Vector<Size>& v, float longest) {
    return LengthSquared(v) > longest * longest ? v * (longest / Length(v)) : v;
}

/// The smaller angle between two directions, in degrees; 0 when either is zero.
template <int Size>
float Angle(const Vector<Size>& a, const Vector<Size>& b) {
    const float lengths = std::sqrt(LengthSquared(a) * LengthSquared(b));
    return lengths < 1e-15f ? 0
                            : std::acos(Clamp(Dot(a, b) / lengths, -1.0f, 1.0f)) * RadiansToDegrees;
}

/// One step of a critically damped spring that takes about `smoothTime` seconds to arrive and
/// never overshoots. The caller keeps `velocity` from step to step.
template <int Size>
Vector<Size> SmoothDamp(const Vector<Size>& current, const Vector<Size>& target,
                        Vector<Size>& velocity, float smoothTime, float deltaTime) {
    const float frequency = 2 / std::max(smoothTime, 1e-4f);
    const float decay = std::exp(-frequency * deltaTime);
    const Vector<Size> offset = current - target;
    const Vector<Size> drift = (velocity + frequency * offset) * deltaTime;
    const Vector<Size> nextOffset = (offset + drift) * decay;
    if (Dot(offset, nextOffset) <= 0) {
        velocity = Vector<Size>(0);
        return target;
    }
    velocity = (velocity - frequency * drift) * decay;
    return target + nextOffset;
}

/// A point's place on the ground plane, (x, z), and back.
inline Vector2 ToGround(const Vector3& point) {
    return {point.x, point.z};
}

inline Vector3 FromGround(const Vector2& point, float height = 0) {
    return {point.x, height, point.y};
}

}  // namespace Platform
