/*
 * Turns loosely typed values into geometry types. ParseList is the strict base, which wants a list
 * of exactly the right length, and ParseVector adds the shorthand of a single number. The public
 * functions choose between these by the kind of the value and the length of its list.
 */
#include "platform/geometry/GeometryValues.h"

#include <fmt/format.h>

namespace Platform {
namespace {

// The kind is tested first, so AsList is called on lists alone.
bool IsListOf(const Value& value, size_t count) {
    return value.Is(Value::Kind::List) && value.AsList().size() == count;
}

template <int Size>
Vector<Size> ParseList(const Value& value) {
    if (!IsListOf(value, Size)) {
        value.Reject(fmt::format("a list of {} numbers", Size));
    }
    Vector<Size> vector;
    for (int i = 0; i < Size; ++i) {
        vector[i] = static_cast<float>(value.AsList()[i].AsReal());
    }
    return vector;
}

template <int Size>
Vector<Size> ParseVector(const Value& value) {
    // A lone 2 becomes (2, 2, 2) for a Vector3. Integers count too, so files need no decimal
    // point.
    if (value.Is(Value::Kind::Integer) || value.Is(Value::Kind::Real)) {
        return Vector<Size>(static_cast<float>(value.AsReal()));
    }
    return ParseList<Size>(value);
}

}  // namespace

Vector2 ParseVector2(const Value& value) {
    return ParseVector<2>(value);
}

Vector3 ParseVector3(const Value& value) {
    return ParseVector<3>(value);
}

Vector4 ParseVector4(const Value& value) {
    return ParseVector<4>(value);
}

Vector2Int ParseVector2Int(const Value& value) {
    // The elements are read as int and not through ParseList, since a float cannot hold every
    // whole number above 16777216.
    if (IsListOf(value, 2)) {
        return {FromValue<int>(value.AsList()[0]), FromValue<int>(value.AsList()[1])};
    }
    return Vector2Int(FromValue<int>(value));
}

Quaternion ParseQuaternion(const Value& value) {
    // The length decides the meaning. Four numbers are taken as they are, without normalising;
    // anything else has to pass as three angles.
    if (IsListOf(value, 4)) {
        const Vector4 v = ParseList<4>(value);
        return FromXyzw(v.x, v.y, v.z, v.w);
    }
    return Euler(ParseList<3>(value));
}

Color ParseColor(const Value& value) {
    if (value.Is(Value::Kind::Text)) {
        if (const auto color = Color::Parse(value.AsText())) {
            return *color;
        }
        throw FormatError(fmt::format("\"{}\" is not #RRGGBB or #RRGGBBAA", value.AsText()));
    }
    // Three channels get alpha 1. Any other length goes to the four-number form, so a rejected
    // list is reported as needing four.
    const Vector4 v = IsListOf(value, 3) ? Vector4(ParseList<3>(value), 1) : ParseList<4>(value);
    return {v.x, v.y, v.z, v.w};
}

Rect ParseRect(const Value& value) {
    const Vector4 v = ParseList<4>(value);
    return {v.x, v.y, v.z, v.w};
}

}  // namespace Platform
