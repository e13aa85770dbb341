#pragma once

#include "math/FVector2.h"

namespace QELM::Engine::Common::FixedPointMath {

struct FMatrix;
struct FMatrix4x4;
struct FVector4;

/// A fixed-point position or direction: x right, y up, z forward.
///
/// Squared lengths wrap from a length of about 46341, and whatever takes their root may then throw.
struct FVector {
    FP x, y, z;

    static const FVector zero, one, right, left, up, down, forward, back;
    static const FVector InternalZero, Arbitrary, MinValue, MaxValue;

    /// The squared length below which a vector is nearly zero.
    static constexpr FP ZeroEpsilonSq = FP::EN6;

    constexpr FVector() = default;
    constexpr FVector(FP x, FP y, FP z) : x(x), y(y), z(z) {}
    constexpr FVector(FVector2 xy, FP z) : x(xy.x), y(xy.y), z(z) {}
    constexpr explicit FVector(FP xyz) : x(xyz), y(xyz), z(xyz) {}

    constexpr void Set(FP newX, FP newY, FP newZ) { *this = {newX, newY, newZ}; }
    constexpr void MakeZero() { *this = {}; }
    static void Swap(FVector& vector1, FVector& vector2);

    /// Throws an ArgumentOutOfRangeError unless the index is 0, 1 or 2.
    FP& operator[](int index);
    FP operator[](int index) const;

    constexpr FVector2 xy() const { return {x, y}; }
    constexpr FVector2 xz() const { return {x, z}; }
    constexpr FVector2 yz() const { return {y, z}; }
    constexpr FVector x0z() const { return {x, 0, z}; }
    constexpr void SetXy(FVector2 value) { Set(value.x, value.y, z); }
    constexpr void SetXz(FVector2 value) { Set(value.x, y, value.y); }
    constexpr void SetYz(FVector2 value) { Set(x, value.x, value.y); }
    constexpr void SetX0z(const FVector& value) { *this = value.x0z(); }

    /// Takes x and y. The position on the ground is xz().
    constexpr FVector2 ToFVector2() const { return xy(); }

    /// The point with a w of one.
    FVector4 ToFVector4() const;

    constexpr FP sqrMagnitude() const { return Dot(*this, *this); }
    FP magnitude() const { return FP::Sqrt(sqrMagnitude()); }
    constexpr bool IsZero() const { return sqrMagnitude() == 0; }
    constexpr bool IsNearlyZero() const { return sqrMagnitude() < ZeroEpsilonSq; }

    /// The zero vector stays zero; one so short that its square vanishes comes back negated.
    FVector normalized() const { return *this * FP::ReciprocalRoot(sqrMagnitude()); }

    void Normalize() { *this = normalized(); }
    constexpr void Negate() { *this = -*this; }
    constexpr void Scale(const FVector& other) { *this = Scale(*this, other); }

    static constexpr FP Dot(const FVector& a, const FVector& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }

    static constexpr FVector Cross(const FVector& a, const FVector& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }

    static constexpr FVector Scale(const FVector& vecA, const FVector& vecB) {
        return {vecA.x * vecB.x, vecA.y * vecB.y, vecA.z * vecB.z};
    }

    static constexpr FP DistanceSquared(const FVector& v1, const FVector& v2) {
        return (v1 - v2).sqrMagnitude();
    }

    static FP Distance(const FVector& v1, const FVector& v2) { return (v1 - v2).magnitude(); }

    /// Does not clamp `percent`.
    static constexpr FVector Lerp(const FVector& from, const FVector& to, FP percent) {
        return from + (to - from) * percent;
    }

    static FVector Abs(const FVector& other);
    static FVector Min(const FVector& a, const FVector& b);
    static FVector Max(const FVector& a, const FVector& b);
    static FVector ClampMagnitude(const FVector& vector, FP maxLength);

    /// Gives zero when the normal's squared length is below FMath::Epsilon.
    static FVector Project(const FVector& vector, const FVector& onNormal);
    static FVector ProjectOnPlane(const FVector& vector, const FVector& planeNormal);

    /// In degrees, from 0 to 180.
    static FP Angle(const FVector& from, const FVector& to);

    /// Angle, signed by the turn about `axis`. Zero for opposite directions too.
    static FP SignedAngle(const FVector& from, const FVector& to, const FVector& axis);

    /// The row vector times the matrix. A 4x4 matrix adds its fourth row as the translation.
    static FVector Transform(const FVector& position, const FMatrix& matrix);
    static FVector4 Transform4x4(const FVector& v, const FMatrix4x4& matrix);

    friend constexpr FVector operator+(const FVector& a, const FVector& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }

    friend constexpr FVector operator-(const FVector& a, const FVector& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }

    friend constexpr FVector operator*(const FVector& v, FP s) {
        return {v.x * s, v.y * s, v.z * s};
    }

    friend constexpr FVector operator/(const FVector& v, FP s) {
        return {v.x / s, v.y / s, v.z / s};
    }

    friend constexpr FVector operator*(FP s, const FVector& v) { return v * s; }
    friend constexpr FP operator*(const FVector& a, const FVector& b) { return Dot(a, b); }
    friend constexpr FVector operator%(const FVector& a, const FVector& b) { return Cross(a, b); }
    constexpr FVector operator-() const { return {-x, -y, -z}; }
    constexpr FVector& operator+=(const FVector& other) { return *this = *this + other; }
    constexpr FVector& operator-=(const FVector& other) { return *this = *this - other; }
    constexpr FVector& operator*=(FP s) { return *this = *this * s; }
    constexpr FVector& operator/=(FP s) { return *this = *this / s; }

    constexpr bool operator==(const FVector&) const = default;
    constexpr bool Equals(const FVector& other) const { return *this == other; }
    int GetHashCode() const;

    /// As "(1.0, 0.5, -2.3)", or with each component in the given numeric format.
    std::string ToString() const;
    std::string ToString(std::string_view format) const;

    // The operators by name.
    static constexpr FVector Add(const FVector& a, const FVector& b) { return a + b; }
    static constexpr FVector Subtract(const FVector& a, const FVector& b) { return a - b; }
    static constexpr FVector Multiply(const FVector& v, FP s) { return v * s; }
    static constexpr FVector Divide(const FVector& v, FP s) { return v / s; }
    static constexpr FVector Negate(const FVector& value) { return -value; }
    static FVector Normalize(const FVector& value) { return value.normalized(); }

    // Forms that write their result, which may be one of the operands.
    static void Add(const FVector& a, const FVector& b, FVector& result) { result = a + b; }
    static void Subtract(const FVector& a, const FVector& b, FVector& result) { result = a - b; }
    static void Multiply(const FVector& v, FP s, FVector& result) { result = v * s; }
    static void Divide(const FVector& v, FP s, FVector& result) { result = v / s; }
    static void Negate(const FVector& value, FVector& result) { result = -value; }
    static void Normalize(const FVector& value, FVector& result) { result = value.normalized(); }
    static void Min(const FVector& a, const FVector& b, FVector& result) { result = Min(a, b); }
    static void Max(const FVector& a, const FVector& b, FVector& result) { result = Max(a, b); }
    static void Dot(const FVector& a, const FVector& b, FP& result) { result = Dot(a, b); }
    static void Cross(const FVector& a, const FVector& b, FVector& result) { result = a % b; }
    static void Transform(const FVector& position, const FMatrix& matrix, FVector& result);
    static void Transform(const FVector& v, const FMatrix4x4& matrix, FVector& result);
    static void Transform(const FVector& v, const FMatrix4x4& matrix, FVector4& result);
    static void TransposedTransform(const FVector& position, const FMatrix& matrix,
                                    FVector& result);
};

inline constexpr FVector FVector::zero{0, 0, 0};
inline constexpr FVector FVector::one{1, 1, 1};
inline constexpr FVector FVector::right{1, 0, 0};
inline constexpr FVector FVector::left{-1, 0, 0};
inline constexpr FVector FVector::up{0, 1, 0};
inline constexpr FVector FVector::down{0, -1, 0};
inline constexpr FVector FVector::forward{0, 0, 1};
inline constexpr FVector FVector::back{0, 0, -1};
inline constexpr FVector FVector::InternalZero = zero;
inline constexpr FVector FVector::Arbitrary = one;
inline constexpr FVector FVector::MinValue{FP::MinValue};
inline constexpr FVector FVector::MaxValue{FP::MaxValue};

std::ostream& operator<<(std::ostream& stream, const FVector& vector);

}  // namespace QELM::Engine::Common::FixedPointMath
