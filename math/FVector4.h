/*
 * Holds a four-component value type whose operators, in-place methods and result-parameter forms
 * are thin layers over a few static functions. The operators call Add, Subtract, Multiply, Divide
 * and Dot, and the forms with a result parameter go through the operators or the returning
 * functions, so a change to the arithmetic belongs in those statics. Lengths all derive from Dot
 * by way of sqrMagnitude.
 */
#pragma once

#include "math/FVector.h"

namespace QELM::Engine::Common::FixedPointMath {

/// Four fixed-point components: a homogeneous point, or a plane as its normal and offset.
struct FVector4 {
    // The parser of game data counts components as sizeof(FVector4) / sizeof(FP) and hands them to
    // the constructor in list order. Another kind of field here, or another parameter order there,
    // would break it.
    FP x, y, z, w;

    // Only declared here, because the type is still incomplete inside its own body; the constexpr
    // definitions follow the struct.
    static const FVector4 zero, one, InternalZero, MinValue, MaxValue;

    /// The squared length below which a vector is nearly zero; far coarser than FVector's.
    static constexpr FP ZeroEpsilonSq = FMath::Epsilon;

    constexpr FVector4() = default;
    constexpr FVector4(FP x, FP y, FP z, FP w) : x(x), y(y), z(z), w(w) {}
    constexpr FVector4(FVector2 xy, FP z, FP w) : FVector4(xy.x, xy.y, z, w) {}
    constexpr FVector4(const FVector& xyz, FP w) : FVector4(xyz.x, xyz.y, xyz.z, w) {}
    // Explicit, so that a scalar passed where a vector is expected fails to compile instead of
    // silently filling all four components.
    constexpr explicit FVector4(FP xyzw) : FVector4(xyzw, xyzw, xyzw, xyzw) {}

    constexpr void Set(FP newX, FP newY, FP newZ, FP newW) { *this = {newX, newY, newZ, newW}; }
    constexpr void MakeZero() { *this = {}; }
    static void Swap(FVector4& a, FVector4& b);

    /// Throws an ArgumentOutOfRangeError unless the index is 0 to 3.
    FP& operator[](int index);
    FP operator[](int index) const;

    constexpr FVector2 xy() const { return {x, y}; }
    constexpr FVector2 xz() const { return {x, z}; }
    constexpr FVector2 yz() const { return {y, z}; }
    constexpr FVector xyz() const { return {x, y, z}; }
    constexpr void SetXy(FVector2 value) { Set(value.x, value.y, z, w); }
    // The second component of the pair lands in z, not y: setting (8, 9) on (1, 2, 3, 4) gives (8,
    // 2, 9, 4).
    constexpr void SetXz(FVector2 value) { Set(value.x, y, value.y, w); }
    constexpr void SetYz(FVector2 value) { Set(x, value.x, value.y, w); }
    constexpr void SetXyz(const FVector& value) { *this = {value, w}; }
    constexpr FVector2 ToTSVector2() const { return xy(); }
    constexpr FVector ToTSVector() const { return xyz(); }

    FP sqrMagnitude() const { return Dot(*this, *this); }
    FP magnitude() const { return FP::Sqrt(sqrMagnitude()); }
    // Judged by the squared length, unlike ==, which compares component by component.
    bool IsZero() const { return sqrMagnitude() == 0; }
    // The bound is already squared, so no root is needed; in terms of length, the limit is the
    // square root of ZeroEpsilonSq.
    bool IsNearlyZero() const { return sqrMagnitude() < ZeroEpsilonSq; }

    /// The zero vector stays zero.
    FVector4 normalized() const;

    void Normalize() { *this = normalized(); }
    void Negate() { *this = Negate(*this); }

    static FVector4 Add(const FVector4& a, const FVector4& b);
    static FVector4 Subtract(const FVector4& a, const FVector4& b);
    static FVector4 Multiply(const FVector4& v, FP s);
    static FVector4 Divide(const FVector4& v, FP s);
    static FVector4 Negate(const FVector4& value);
    static FVector4 Normalize(const FVector4& value) { return value.normalized(); }
    static FVector4 Abs(const FVector4& v);
    // Multiplies component by component, where the * of two vectors gives their dot product. For
    // (1, 2, 3, 4) and (2, 0, 1, 1) this is (2, 0, 3, 4), and the operator gives 9.
    static FVector4 Scale(const FVector4& a, const FVector4& b);
    // Chosen per component, so the result may equal neither operand: (1, 5, 0, 2) and (3, 4, 0, 9)
    // give (1, 4, 0, 2).
    static FVector4 Min(const FVector4& a, const FVector4& b);
    static FVector4 Max(const FVector4& a, const FVector4& b);
    static FVector4 ClampMagnitude(const FVector4& vector, FP maxLength);
    static FP Dot(const FVector4& a, const FVector4& b);
    static FP Distance(const FVector4& v1, const FVector4& v2);

    /// Does not clamp `percent`.
    static FVector4 Lerp(const FVector4& from, const FVector4& to, FP percent);

    /// The matrix times the column vector, so the translation is in the fourth column. A point
    /// has a w of one.
    static FVector4 Transform(const FVector4& v, const FMatrix4x4& m);
    static FVector4 Transform(const FVector& p, const FMatrix4x4& m);

    friend FVector4 operator+(const FVector4& a, const FVector4& b) { return Add(a, b); }
    friend FVector4 operator-(const FVector4& a, const FVector4& b) { return Subtract(a, b); }
    friend FVector4 operator*(const FVector4& v, FP s) { return Multiply(v, s); }
    friend FVector4 operator*(FP s, const FVector4& v) { return Multiply(v, s); }
    friend FP operator*(const FVector4& a, const FVector4& b) { return Dot(a, b); }
    friend FVector4 operator/(const FVector4& v, FP s) { return Divide(v, s); }

    // Exact, with no tolerance, so results that reach the same value by differently rounded steps
    // may compare unequal.
    constexpr bool operator==(const FVector4&) const = default;
    constexpr bool Equals(const FVector4& other) const { return *this == other; }
    int GetHashCode() const;

    /// As "(0.0, 1.0, 0.0, 2.5)".
    std::string ToString() const;

    // Forms that write their result, which may be one of the operands.
    static void Add(const FVector4& a, const FVector4& b, FVector4& result) { result = a + b; }
    // The right side is a finished temporary before the assignment starts, so Subtract(a, b, b)
    // still reads the old b throughout.
    static void Subtract(const FVector4& a, const FVector4& b, FVector4& result) { result = a - b; }
    static void Multiply(const FVector4& v, FP s, FVector4& result) { result = v * s; }
    static void Divide(const FVector4& v, FP s, FVector4& result) { result = v / s; }
    static void Negate(const FVector4& value, FVector4& result) { result = Negate(value); }
    static void Normalize(const FVector4& value, FVector4& result) { result = value.normalized(); }
    static void Min(const FVector4& a, const FVector4& b, FVector4& result) { result = Min(a, b); }
    static void Max(const FVector4& a, const FVector4& b, FVector4& result) { result = Max(a, b); }
    static void Transform(const FVector4& v, const FMatrix4x4& m, FVector4& result);
    static void Transform(const FVector& p, const FMatrix4x4& m, FVector4& result);
};

// A single FP in the braces picks the explicit constructor that repeats it in all four components.
inline constexpr FVector4 FVector4::zero{FP::Zero};
inline constexpr FVector4 FVector4::one{FP::One};
// Copies `zero`, so it has to stay below that definition.
inline constexpr FVector4 FVector4::InternalZero = zero;
inline constexpr FVector4 FVector4::MinValue{FP::MinValue};
inline constexpr FVector4 FVector4::MaxValue{FP::MaxValue};

}  // namespace QELM::Engine::Common::FixedPointMath
