#pragma once

#include "math/FVector.h"

namespace QELM::Engine::Common::FixedPointMath {

/// A fixed-point rotation. Yaw turns about y, pitch about x and roll about z; angles are degrees
/// unless a function says otherwise. A default-made quaternion is all zero, not the identity.
///
/// FP's sine is coarse, so what Euler and AngleAxis build is slightly short of unit length.
struct FQuaternion {
    FP x, y, z, w;

    static const FQuaternion identity;

    constexpr FQuaternion() = default;
    constexpr FQuaternion(FP x, FP y, FP z, FP w) : x(x), y(y), z(z), w(w) {}

    constexpr void Set(FP newX, FP newY, FP newZ, FP newW) { *this = {newX, newY, newZ, newW}; }
    void SetFromToRotation(const FVector& fromDirection, const FVector& toDirection);

    /// The zero quaternion stays zero.
    void Normalize();
    FQuaternion normalized() const;

    /// x and z in [-180, 180], y in [-90, 90]. The axes come in another order than Euler's, so a
    /// yaw of 120 reads back as about (-180, 60, -180).
    FVector eulerAngles() const;

    static FQuaternion Euler(FP x, FP y, FP z);
    static FQuaternion Euler(const FVector& eulerAngles);
    static FQuaternion AngleAxis(FP angle, const FVector& axis);

    /// These angles are radians.
    static FQuaternion CreateFromYawPitchRoll(FP yaw, FP pitch, FP roll);

    static FQuaternion CreateFromMatrix(const FMatrix& matrix);
    static FQuaternion LookRotation(const FVector& forward, const FVector& upwards = FVector::up);

    /// The shortest turn between two directions; for opposite ones, some half turn.
    static FQuaternion FromToRotation(const FVector& fromVector, const FVector& toVector);

    static FP Dot(const FQuaternion& a, const FQuaternion& b);
    static FQuaternion Conjugate(const FQuaternion& value);
    static FQuaternion Inverse(const FQuaternion& rotation);

    // These three take an arccosine, which throws when the operands are far from unit length.
    static FP Angle(const FQuaternion& a, const FQuaternion& b);
    static FQuaternion RotateTowards(const FQuaternion& from, const FQuaternion& to,
                                     FP maxDegreesDelta);
    static FQuaternion Slerp(const FQuaternion& from, const FQuaternion& to, FP t);

    /// Both normalize their result.
    static FQuaternion Lerp(const FQuaternion& a, const FQuaternion& b, FP t);
    static FQuaternion LerpUnclamped(const FQuaternion& a, const FQuaternion& b, FP t);

    static FQuaternion Add(const FQuaternion& q1, const FQuaternion& q2);
    static FQuaternion Subtract(const FQuaternion& q1, const FQuaternion& q2);
    static FQuaternion Multiply(const FQuaternion& q, FP scaleFactor);

    /// The rotation that applies q2 and then q1.
    static FQuaternion Multiply(const FQuaternion& q1, const FQuaternion& q2);

    FQuaternion operator+(const FQuaternion& other) const { return Add(*this, other); }
    FQuaternion operator-(const FQuaternion& other) const { return Subtract(*this, other); }
    FQuaternion operator*(const FQuaternion& other) const { return Multiply(*this, other); }
    FQuaternion& operator*=(const FQuaternion& other) { return *this = *this * other; }

    /// Rotates the vector. A quaternion that is not of unit length also scales it.
    FVector operator*(const FVector& vec) const;

    /// Compares components: q and its negation are the same rotation, but unequal.
    constexpr bool operator==(const FQuaternion&) const = default;

    /// As "(0.0, 0.7, 0.0, 0.7)".
    std::string ToString() const;

    // Forms that write their result, which may be one of the operands.
    static void Add(const FQuaternion& q1, const FQuaternion& q2, FQuaternion& result);
    static void Subtract(const FQuaternion& q1, const FQuaternion& q2, FQuaternion& result);
    static void Multiply(const FQuaternion& q1, const FQuaternion& q2, FQuaternion& result);
    static void Multiply(const FQuaternion& q, FP scaleFactor, FQuaternion& result);
    static void CreateFromYawPitchRoll(FP yaw, FP pitch, FP roll, FQuaternion& result);
    static void CreateFromMatrix(const FMatrix& matrix, FQuaternion& result);
};

inline constexpr FQuaternion FQuaternion::identity{0, 0, 0, 1};

std::ostream& operator<<(std::ostream& stream, const FQuaternion& q);

}  // namespace QELM::Engine::Common::FixedPointMath
