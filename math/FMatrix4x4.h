#pragma once

#include "math/FMatrix.h"
#include "math/FVector4.h"

namespace QELM::Engine::Common::FixedPointMath {

/// A fixed-point 4x4 transform; angles are radians. The builders follow two conventions:
/// Translate, Rotate and TRS are for column vectors (FVector4::Transform), while the turns about
/// an axis and everything with a centre point are for row vectors (FVector::Transform).
struct FMatrix4x4 {
    FP M11, M12, M13, M14;
    FP M21, M22, M23, M24;
    FP M31, M32, M33, M34;
    FP M41, M42, M43, M44;

    static const FMatrix4x4 Zero, Identity, InternalIdentity;

    FP Trace() const { return M11 + M22 + M33 + M44; }
    FP determinant() const;

    static FMatrix4x4 Translate(FP xPosition, FP yPosition, FP zPosition);
    static FMatrix4x4 Translate(const FVector& translation);

    static FMatrix4x4 Scale(FP xScale, FP yScale, FP zScale, const FVector& centerPoint = {});
    static FMatrix4x4 Scale(const FVector& scales, const FVector& centerPoint = {});
    static FMatrix4x4 Scale(FP scale, const FVector& centerPoint = {});

    static FMatrix4x4 RotateX(FP radians, const FVector& centerPoint = {});
    static FMatrix4x4 RotateY(FP radians, const FVector& centerPoint = {});
    static FMatrix4x4 RotateZ(FP radians, const FVector& centerPoint = {});
    static FMatrix4x4 Rotate(const FQuaternion& quaternion);

    /// The axis must be of unit length already.
    static FMatrix4x4 AngleAxis(FP angle, const FVector& axis);

    /// Scales, then rotates, then translates.
    static FMatrix4x4 TRS(const FVector& translation, const FQuaternion& rotation,
                          const FVector& scale);

    static FMatrix4x4 Add(const FMatrix4x4& a, const FMatrix4x4& b);
    static FMatrix4x4 Multiply(const FMatrix4x4& m, FP scaleFactor);
    static FMatrix4x4 Multiply(const FMatrix4x4& a, const FMatrix4x4& b);
    static FMatrix4x4 Transpose(const FMatrix4x4& m);

    /// Every element is FP::PositiveInfinity when the matrix is singular.
    static FMatrix4x4 Inverse(const FMatrix4x4& m);

    FMatrix4x4 operator+(const FMatrix4x4& other) const { return Add(*this, other); }
    FMatrix4x4 operator-(const FMatrix4x4& other) const {
        return Add(*this, Multiply(other, -FP::One));
    }
    FMatrix4x4 operator*(const FMatrix4x4& other) const { return Multiply(*this, other); }
    FMatrix4x4 operator-() const;

    bool operator==(const FMatrix4x4&) const = default;
    bool Equals(const FMatrix4x4& other) const { return *this == other; }
    int GetHashCode() const;

    /// The raw values in row order, between vertical bars.
    std::string ToString() const;

    // Forms that write their result, which may be one of the operands.
    static void Add(const FMatrix4x4& a, const FMatrix4x4& b, FMatrix4x4& result);
    static void Multiply(const FMatrix4x4& m, FP scaleFactor, FMatrix4x4& result);
    static void Multiply(const FMatrix4x4& a, const FMatrix4x4& b, FMatrix4x4& result);
    static void Transpose(const FMatrix4x4& m, FMatrix4x4& result) { result = Transpose(m); }
    static void Inverse(const FMatrix4x4& m, FMatrix4x4& result) { result = Inverse(m); }
    static void Rotate(const FQuaternion& q, FMatrix4x4& result) { result = Rotate(q); }
    static void AxisAngle(const FVector& axis, FP angle, FMatrix4x4& result);
    static void TRS(const FVector& translation, const FQuaternion& rotation, const FVector& scale,
                    FMatrix4x4& matrix);
};

inline constexpr FMatrix4x4 FMatrix4x4::Zero{};
inline constexpr FMatrix4x4 FMatrix4x4::Identity{.M11 = 1, .M22 = 1, .M33 = 1, .M44 = 1};
inline constexpr FMatrix4x4 FMatrix4x4::InternalIdentity = Identity;

}  // namespace QELM::Engine::Common::FixedPointMath
