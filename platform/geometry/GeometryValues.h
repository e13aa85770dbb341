#pragma once

#include "platform/core/ValueTraits.h"
#include "platform/geometry/Color.h"
#include "platform/geometry/Matrix.h"
#include "platform/geometry/Shapes.h"

// Lets field tables hold the geometry types. They travel boxed, and files spell them as below.

namespace Platform {

/// A list of numbers, or one number for all components.
Vector2 ParseVector2(const Value& value);
Vector3 ParseVector3(const Value& value);
Vector4 ParseVector4(const Value& value);
Vector2Int ParseVector2Int(const Value& value);
/// Three Euler angles in degrees, or [x, y, z, w].
Quaternion ParseQuaternion(const Value& value);
/// "#RRGGBB", "#RRGGBBAA", [r, g, b] or [r, g, b, a].
Color ParseColor(const Value& value);
/// [x, y, width, height].
Rect ParseRect(const Value& value);

template <>
struct ValueTraits<Vector2> : BoxedTraits<Vector2, ParseVector2> {};
template <>
struct ValueTraits<Vector3> : BoxedTraits<Vector3, ParseVector3> {};
template <>
struct ValueTraits<Vector4> : BoxedTraits<Vector4, ParseVector4> {};
template <>
struct ValueTraits<Vector2Int> : BoxedTraits<Vector2Int, ParseVector2Int> {};
template <>
struct ValueTraits<Quaternion> : BoxedTraits<Quaternion, ParseQuaternion> {};
template <>
struct ValueTraits<Color> : BoxedTraits<Color, ParseColor> {};
template <>
struct ValueTraits<Rect> : BoxedTraits<Rect, ParseRect> {};
template <>
struct ValueTraits<Matrix4> : BoxedTraits<Matrix4> {};
template <>
struct ValueTraits<Ray> : BoxedTraits<Ray> {};
template <>
struct ValueTraits<Bounds> : BoxedTraits<Bounds> {};

}  // namespace Platform
