/*
 * Builds, combines and inverts 3 by 3 matrices of fixed-point numbers. Rotations are written row
 * by row, each row being the image of one axis, and eulerAngles reads them back in that layout.
 * Element-wise work goes to MatrixElements, and the overloads with a result parameter assign what
 * the returning ones compute.
 */
#include "math/FMatrix.h"

#include "math/FMatrix4x4.h"
#include "math/MatrixElements.h"

namespace QELM::Engine::Common::FixedPointMath {

FMatrix FMatrix::FromRows(const FVector& first, const FVector& second, const FVector& third) {
    return {first.x, first.y, first.z, second.x, second.y, second.z, third.x, third.y, third.z};
}

FVector FMatrix::eulerAngles() const {
    const FVector radians{FMath::Atan2(M32, M33),
                          FMath::Atan2(-M31, FMath::Sqrt(M32 * M32 + M33 * M33)),
                          FMath::Atan2(M21, M11)};
    // The negation belongs to the row layout: a quarter turn from CreateRotationZ has M21 = -1 and
    // M11 = 0, so Atan2 gives -90 degrees and the result is 90.
    return -(radians * FP::Rad2Deg);
}

FP FMatrix::Determinant() const {
    return M11 * M22 * M33 + M12 * M23 * M31 + M13 * M21 * M32 - M21 * M33 * M12 - M23 * M32 * M11 -
           M22 * M31 * M13;
}

FMatrix FMatrix::Adjugate() const {
    // The pairs run in cyclic order, since swapping the operands of a cross product flips its
    // sign. The transpose then turns the cofactors into the adjugate that Inverse and Invert
    // scale.
    return Transpose(FromRows(Up() % Backward(), Backward() % Right(), Right() % Up()));
}

FMatrix FMatrix::Inverse(const FMatrix& m) {
    // Grouped differently from Determinant(), whose last bits may therefore differ.
    const FP determinant = (m.M11 * m.M22 * m.M33 + m.M12 * m.M23 * m.M31 + m.M13 * m.M21 * m.M32) -
                           (m.M11 * m.M23 * m.M32 + m.M12 * m.M21 * m.M33 + m.M13 * m.M22 * m.M31);
    // A singular matrix has no inverse, so the caller gets the Infinite matrix and no division by
    // zero takes place.
    if (determinant == 0) {
        return MatrixElements::Infinite<FMatrix>();
    }
    // Divides each cofactor directly, where Invert multiplies by a rounded reciprocal: 6 / 3 is
    // exactly 2, but 6 times a rounded third is not.
    return MatrixElements::Map(m.Adjugate(), [=](FP cofactor) { return cofactor / determinant; });
}

void FMatrix::Invert(const FMatrix& m, FMatrix& result) {
    // The product is complete before it is assigned, so result may be m itself.
    result = Multiply(m.Adjugate(), FP::One / m.Determinant());
}

FMatrix FMatrix::CreateRotationX(FP radians) {
    const FP c = FP::Cos(radians);
    const FP s = FP::Sin(radians);
    return FromRows({1, 0, 0}, {0, c, s}, {0, -s, c});
}

FMatrix FMatrix::CreateRotationY(FP radians) {
    const FP c = FP::Cos(radians);
    const FP s = FP::Sin(radians);
    return FromRows({c, 0, -s}, {0, 1, 0}, {s, 0, c});
}

FMatrix FMatrix::CreateRotationZ(FP radians) {
    const FP c = FP::Cos(radians);
    const FP s = FP::Sin(radians);
    return FromRows({c, s, 0}, {-s, c, 0}, {0, 0, 1});
}

FMatrix FMatrix::CreateFromQuaternion(const FQuaternion& quaternion) {
    // Doubles after multiplying, where FMatrix4x4::Rotate doubles first and so rounds differently.
    const auto& [x, y, z, w] = quaternion;
    // Gives a rotation only for a unit quaternion, as nothing is normalized here. A half turn
    // about z, (0, 0, 1, 0), gives the diagonal -1, -1, 1.
    return FromRows({1 - 2 * (z * z + y * y), 2 * (z * w + x * y), 2 * (x * z - y * w)},
                    {2 * (x * y - z * w), 1 - 2 * (z * z + x * x), 2 * (x * w + y * z)},
                    {2 * (y * w + x * z), 2 * (y * z - x * w), 1 - 2 * (y * y + x * x)});
}

FMatrix FMatrix::CreateFromYawPitchRoll(FP yaw, FP pitch, FP roll) {
    return CreateFromQuaternion(FQuaternion::CreateFromYawPitchRoll(yaw, pitch, roll));
}

FMatrix FMatrix::AngleAxis(FP angle, const FVector& axis) {
    const FP cosine = FP::Cos(angle);
    // The axis has to be of unit length and the angle in radians. For the axis (0, 0, 1) the terms
    // reduce to the rows of CreateRotationZ.
    const auto diagonal = [=](FP a) { return a * a + cosine * (1 - a * a); };
    const auto mixed = [=](FP a, FP b) { return a * b - cosine * (a * b); };
    const FVector skew = axis * FP::Sin(angle);
    const auto& [x, y, z] = axis;
    return FromRows({diagonal(x), mixed(x, y) + skew.z, mixed(x, z) - skew.y},
                    {mixed(x, y) - skew.z, diagonal(y), mixed(y, z) + skew.x},
                    {mixed(x, z) + skew.y, mixed(y, z) - skew.x, diagonal(z)});
}

FMatrix FMatrix::LookAt(const FVector& forward, const FVector& upwards) {
    const FVector zAxis = forward.normalized();
    // The upwards vector needs neither unit length nor a right angle to forward, but must not be
    // parallel to it, or this cross product is zero. The middle row needs no normalizing, being
    // the product of two perpendicular unit vectors.
    const FVector xAxis = FVector::Cross(upwards, zAxis).normalized();
    return FromRows(xAxis, FVector::Cross(zAxis, xAxis), zAxis);
}

FMatrix FMatrix::CreateFromLookAt(const FVector& position, const FVector& target) {
    return LookAt(target - position, FVector::up);
}

FMatrix FMatrix::Add(const FMatrix& a, const FMatrix& b) {
    return MatrixElements::Sum(a, b);
}

FMatrix FMatrix::Multiply(const FMatrix& m, FP scaleFactor) {
    return MatrixElements::Map(m, [=](FP element) { return element * scaleFactor; });
}

FMatrix FMatrix::Multiply(const FMatrix& a, const FMatrix& b) {
    return MatrixElements::Product<3>(a, b);
}

FMatrix FMatrix::Transpose(const FMatrix& m) {
    return FromRows({m.M11, m.M21, m.M31}, {m.M12, m.M22, m.M32}, {m.M13, m.M23, m.M33});
}

FMatrix4x4 FMatrix::ToMatrix4X4(const FMatrix& a) {
    return {a.M11, a.M12, a.M13, 0,  //
            a.M21, a.M22, a.M23, 0,  //
            a.M31, a.M32, a.M33, 0,  //
            0,     0,     0,     1};
}

FVector FMatrix::TransformTranspose(const FVector& v, const FMatrix& matrix) {
    // For a pure rotation the transpose is the inverse, so this undoes the rotation without a
    // division.
    return FVector::Transform(v, Transpose(matrix));
}

int FMatrix::GetHashCode() const {
    return MatrixElements::Hash(*this);
}

std::string FMatrix::ToString() const {
    return MatrixElements::RawText(*this);
}

void FMatrix::CreateFromQuaternion(const FQuaternion& quaternion, FMatrix& result) {
    result = CreateFromQuaternion(quaternion);
}

void FMatrix::CreateFromAxisAngle(const FVector& axis, FP angle, FMatrix& result) {
    // AngleAxis takes the angle first, so the arguments change places here.
    result = AngleAxis(angle, axis);
}

void FMatrix::LookAt(const FVector& forward, const FVector& upwards, FMatrix& result) {
    result = LookAt(forward, upwards);
}

void FMatrix::TransformTranspose(const FVector& v, const FMatrix& matrix, FVector& result) {
    result = TransformTranspose(v, matrix);
}

void FMatrix::ToMatrix4X4(const FMatrix& a, FMatrix4x4& b) {
    b = ToMatrix4X4(a);
}

void FMath::Absolute(const FMatrix& matrix, FMatrix& result) {
    result = MatrixElements::Map(matrix, FP::Abs);
}

}  // namespace QELM::Engine::Common::FixedPointMath
