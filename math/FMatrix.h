#pragma once

#include "math/FQuaternion.h"

namespace QELM::Engine::Common::FixedPointMath {

/// A fixed-point 3x3 matrix. Vectors are rows that multiply it from the left, so the rows of a
/// rotation are the images of the three axes. Angles are radians, except for eulerAngles.
struct FMatrix {
    FP M11, M12, M13;
    FP M21, M22, M23;
    FP M31, M32, M33;

    static const FMatrix Zero, Identity, InternalIdentity;

    FVector Right() const { return {M11, M12, M13}; }
    FVector Up() const { return {M21, M22, M23}; }
    FVector Backward() const { return {M31, M32, M33}; }
    FVector Left() const { return -Right(); }
    FVector Down() const { return -Up(); }

    /// Minus the third row: the opposite of the direction that LookAt was given.
    FVector Forward() const { return -Backward(); }

    void SetRight(const FVector& value) { *this = FromRows(value, Up(), Backward()); }
    void SetUp(const FVector& value) { *this = FromRows(Right(), value, Backward()); }
    void SetBackward(const FVector& value) { *this = FromRows(Right(), Up(), value); }
    void SetLeft(const FVector& value) { SetRight(-value); }
    void SetDown(const FVector& value) { SetUp(-value); }
    void SetForward(const FVector& value) { SetBackward(-value); }

    /// In degrees.
    FVector eulerAngles() const;

    FP Trace() const { return M11 + M22 + M33; }
    FP Determinant() const;

    static FMatrix CreateRotationX(FP radians);
    static FMatrix CreateRotationY(FP radians);
    static FMatrix CreateRotationZ(FP radians);
    static FMatrix CreateFromQuaternion(const FQuaternion& quaternion);
    static FMatrix CreateFromYawPitchRoll(FP yaw, FP pitch, FP roll);

    /// The axis must be of unit length already.
    static FMatrix AngleAxis(FP angle, const FVector& axis);

    /// The rotation whose third row points along `forward`.
    static FMatrix LookAt(const FVector& forward, const FVector& upwards);
    static FMatrix CreateFromLookAt(const FVector& position, const FVector& target);

    static FMatrix Add(const FMatrix& a, const FMatrix& b);
    static FMatrix Multiply(const FMatrix& m, FP scaleFactor);
    static FMatrix Multiply(const FMatrix& a, const FMatrix& b);
    static FMatrix Transpose(const FMatrix& m);
    static FMatrix4x4 ToMatrix4X4(const FMatrix& a);

    /// The vector times the transposed matrix.
    static FVector TransformTranspose(const FVector& v, const FMatrix& matrix);

    /// Every element is FP::PositiveInfinity when the matrix is singular.
    static FMatrix Inverse(const FMatrix& m);

    /// One division in place of Inverse's nine: less exact, and with no test for singularity.
    static void Invert(const FMatrix& m, FMatrix& result);

    FMatrix operator+(const FMatrix& other) const { return Add(*this, other); }
    FMatrix operator-(const FMatrix& other) const { return Add(*this, Multiply(other, -FP::One)); }
    FMatrix operator*(const FMatrix& other) const { return Multiply(*this, other); }

    bool operator==(const FMatrix&) const = default;
    bool Equals(const FMatrix& other) const { return *this == other; }
    int GetHashCode() const;

    /// The raw values in row order, between vertical bars.
    std::string ToString() const;

    // Forms that write their result, which may be one of the operands.
    static void Add(const FMatrix& a, const FMatrix& b, FMatrix& result) { result = a + b; }
    static void Multiply(const FMatrix& a, const FMatrix& b, FMatrix& result) { result = a * b; }
    static void Multiply(const FMatrix& m, FP scale, FMatrix& result) {
        result = Multiply(m, scale);
    }
    static void Transpose(const FMatrix& m, FMatrix& result) { result = Transpose(m); }
    static void Inverse(const FMatrix& m, FMatrix& result) { result = Inverse(m); }
    static void CreateRotationX(FP radians, FMatrix& result) { result = CreateRotationX(radians); }
    static void CreateRotationY(FP radians, FMatrix& result) { result = CreateRotationY(radians); }
    static void CreateRotationZ(FP radians, FMatrix& result) { result = CreateRotationZ(radians); }
    static void CreateFromQuaternion(const FQuaternion& quaternion, FMatrix& result);
    static void CreateFromAxisAngle(const FVector& axis, FP angle, FMatrix& result);
    static void LookAt(const FVector& forward, const FVector& upwards, FMatrix& result);
    static void TransformTranspose(const FVector& v, const FMatrix& matrix, FVector& result);
    static void ToMatrix4X4(const FMatrix& a, FMatrix4x4& b);

private:
    static FMatrix FromRows(const FVector& first, const FVector& second, const FVector& third);
    FMatrix Adjugate() const;
};

inline constexpr FMatrix FMatrix::Zero{};
inline constexpr FMatrix FMatrix::Identity{.M11 = 1, .M22 = 1, .M33 = 1};
inline constexpr FMatrix FMatrix::InternalIdentity = Identity;

namespace FMath {

/// The absolute value of every element.
void Absolute(const FMatrix& matrix, FMatrix& result);

}  // namespace FMath

}  // namespace QELM::Engine::Common::FixedPointMath
