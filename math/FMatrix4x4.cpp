/*
 * Builds, combines and inverts 4x4 fixed-point transforms. Minors supplies the 3x3 determinants to
 * both determinant and Adjugate, and Inverse scales the adjugate by one reciprocal. Turns about an
 * axis come from FMatrix and are widened, while elementwise work and products go to
 * MatrixElements. Offsets sit in the fourth column in Translate but in the fourth row wherever a
 * centre point is taken, so the two kinds combine correctly only after one is transposed.
 */
#include "math/FMatrix4x4.h"

#include "math/MatrixElements.h"

namespace QELM::Engine::Common::FixedPointMath {
namespace {

// Relies on the sixteen fields lying in row order. The cast checks only the total size, so
// reordered fields would still compile and give wrong rows.
std::array<FVector4, 4> RowsOf(const FMatrix4x4& m) {
    return std::bit_cast<std::array<FVector4, 4>>(m);
}

/// The four 3x3 determinants of three rows: each component leaves out its own column.
FVector4 Minors(const FVector4& top, const FVector4& middle, const FVector4& bottom) {
    // The six 2x2 determinants of the lower two rows, named after their columns, are shared by the
    // four results. The alternating cofactor signs are left to the callers.
    const FP zw = middle.z * bottom.w - middle.w * bottom.z;
    const FP yw = middle.y * bottom.w - middle.w * bottom.y;
    const FP yz = middle.y * bottom.z - middle.z * bottom.y;
    const FP xw = middle.x * bottom.w - middle.w * bottom.x;
    const FP xz = middle.x * bottom.z - middle.z * bottom.x;
    const FP xy = middle.x * bottom.y - middle.y * bottom.x;
    return {top.y * zw - top.z * yw + top.w * yz, top.x * zw - top.z * xw + top.w * xz,
            top.x * yw - top.y * xw + top.w * xy, top.x * yz - top.y * xz + top.z * xy};
}

// The transposed cofactors: the minors of row one fill column one, with signs alternating like a
// chessboard.
FMatrix4x4 Adjugate(const FMatrix4x4& m) {
    const auto [first, second, third, fourth] = RowsOf(m);
    const FVector4 a = Minors(second, third, fourth);
    const FVector4 b = Minors(first, third, fourth);
    const FVector4 c = Minors(first, second, fourth);
    const FVector4 d = Minors(first, second, third);
    return {a.x,  -b.x, c.x,  -d.x,  //
            -a.y, b.y,  -c.y, d.y,   //
            a.z,  -b.z, c.z,  -d.z,  //
            -a.w, b.w,  -c.w, d.w};
}

}  // namespace

// Expands along the first row, so only one set of minors is needed.
FP FMatrix4x4::determinant() const {
    const auto [first, second, third, fourth] = RowsOf(*this);
    const FVector4 minors = Minors(second, third, fourth);
    return first.x * minors.x - first.y * minors.y + first.z * minors.z - first.w * minors.w;
}

FMatrix4x4 FMatrix4x4::Inverse(const FMatrix4x4& m) {
    // Here the signs are inside the products, so the last bits may differ from determinant().
    const FMatrix4x4 adjugate = Adjugate(m);
    // The first row of m times the first column of the adjugate.
    const FP det =
        m.M11 * adjugate.M11 + m.M12 * adjugate.M21 + m.M13 * adjugate.M31 + m.M14 * adjugate.M41;
    // The test sees the rounded determinant: for Scale(1/2048) it is 2^-33, below the smallest
    // step, so it becomes 0 and the matrix counts as singular.
    return det == 0 ? MatrixElements::Infinite<FMatrix4x4>() : Multiply(adjugate, FP::One / det);
}

FMatrix4x4 FMatrix4x4::Translate(FP xPosition, FP yPosition, FP zPosition) {
    FMatrix4x4 m = Identity;
    m.M14 = xPosition;
    m.M24 = yPosition;
    m.M34 = zPosition;
    return m;
}

FMatrix4x4 FMatrix4x4::Translate(const FVector& translation) {
    return Translate(translation.x, translation.y, translation.z);
}

// The fourth row keeps the centre in place. With scale 3 and centre 2 it holds 2 * (1 - 3) = -4,
// so 5 goes to 15 - 4 = 11, three times as far from 2.
FMatrix4x4 FMatrix4x4::Scale(FP xScale, FP yScale, FP zScale, const FVector& centerPoint) {
    return {.M11 = xScale,
            .M22 = yScale,
            .M33 = zScale,
            .M41 = centerPoint.x * (1 - xScale),
            .M42 = centerPoint.y * (1 - yScale),
            .M43 = centerPoint.z * (1 - zScale),
            .M44 = 1};
}

FMatrix4x4 FMatrix4x4::Scale(const FVector& scales, const FVector& centerPoint) {
    return Scale(scales.x, scales.y, scales.z, centerPoint);
}

FMatrix4x4 FMatrix4x4::Scale(FP scale, const FVector& centerPoint) {
    return Scale(scale, scale, scale, centerPoint);
}

FMatrix4x4 FMatrix4x4::RotateX(FP radians, const FVector& centerPoint) {
    // Sine and cosine are read back from the matrix, so the offset fits the very values that turn
    // the point.
    FMatrix4x4 m = FMatrix::ToMatrix4X4(FMatrix::CreateRotationX(radians));
    const FP cosine = m.M22;
    const FP sine = m.M23;
    m.M42 = centerPoint.y * (1 - cosine) + centerPoint.z * sine;
    m.M43 = centerPoint.z * (1 - cosine) - centerPoint.y * sine;
    return m;
}

FMatrix4x4 FMatrix4x4::RotateY(FP radians, const FVector& centerPoint) {
    FMatrix4x4 m = FMatrix::ToMatrix4X4(FMatrix::CreateRotationY(radians));
    const FP cosine = m.M33;
    // Taken from M31, since the sine's sign pattern is mirrored for this axis.
    const FP sine = m.M31;
    m.M41 = centerPoint.x * (1 - cosine) - centerPoint.z * sine;
    m.M43 = centerPoint.z * (1 - cosine) + centerPoint.x * sine;
    return m;
}

FMatrix4x4 FMatrix4x4::RotateZ(FP radians, const FVector& centerPoint) {
    FMatrix4x4 m = FMatrix::ToMatrix4X4(FMatrix::CreateRotationZ(radians));
    const FP cosine = m.M11;
    const FP sine = m.M12;
    // A quarter turn about (1, 0) gives the offset (1, -1), so (2, 0) turns to (0, 2) and lands on
    // (1, 1).
    m.M41 = centerPoint.x * (1 - cosine) + centerPoint.y * sine;
    m.M42 = centerPoint.y * (1 - cosine) - centerPoint.x * sine;
    return m;
}

// Expects unit length and does not normalise; an all-zero quaternion yields the identity.
FMatrix4x4 FMatrix4x4::Rotate(const FQuaternion& quaternion) {
    const auto& [x, y, z, w] = quaternion;
    const FP x2 = x + x, y2 = y + y, z2 = z + z;
    const FP xx = x * x2, yy = y * y2, zz = z * z2;
    const FP xy = x * y2, xz = x * z2, yz = y * z2;
    const FP wx = w * x2, wy = w * y2, wz = w * z2;
    // The sine terms have the opposite signs to RotateZ: a quarter turn about z puts -1 in M12
    // here, but +1 there.
    return {1 - yy - zz, xy - wz,     xz + wy,     0,  //
            xy + wz,     1 - xx - zz, yz - wx,     0,  //
            xz - wy,     yz + wx,     1 - xx - yy, 0,  //
            0,           0,           0,           1};
}

FMatrix4x4 FMatrix4x4::AngleAxis(FP angle, const FVector& axis) {
    return FMatrix::ToMatrix4X4(FMatrix::AngleAxis(angle, axis));
}

FMatrix4x4 FMatrix4x4::TRS(const FVector& translation, const FQuaternion& rotation,
                           const FVector& scale) {
    // With column vectors the rightmost factor acts first. Products round, so regrouping them can
    // change the last bits.
    return Translate(translation) * Rotate(rotation) * Scale(scale);
}

FMatrix4x4 FMatrix4x4::Add(const FMatrix4x4& a, const FMatrix4x4& b) {
    return MatrixElements::Sum(a, b);
}

FMatrix4x4 FMatrix4x4::Multiply(const FMatrix4x4& m, FP scaleFactor) {
    return MatrixElements::Map(m, [=](FP element) { return element * scaleFactor; });
}

FMatrix4x4 FMatrix4x4::Multiply(const FMatrix4x4& a, const FMatrix4x4& b) {
    return MatrixElements::Product<4>(a, b);
}

FMatrix4x4 FMatrix4x4::Transpose(const FMatrix4x4& m) {
    return {m.M11, m.M21, m.M31, m.M41,  //
            m.M12, m.M22, m.M32, m.M42,  //
            m.M13, m.M23, m.M33, m.M43,  //
            m.M14, m.M24, m.M34, m.M44};
}

// Unlike multiplying by -1, which wraps, negation turns the lowest raw value into FP::MaxValue.
FMatrix4x4 FMatrix4x4::operator-() const {
    return MatrixElements::Map(*this, [](FP element) { return -element; });
}

int FMatrix4x4::GetHashCode() const {
    return MatrixElements::Hash(*this);
}

std::string FMatrix4x4::ToString() const {
    return MatrixElements::RawText(*this);
}

void FMatrix4x4::Add(const FMatrix4x4& a, const FMatrix4x4& b, FMatrix4x4& result) {
    result = a + b;
}

void FMatrix4x4::Multiply(const FMatrix4x4& m, FP scaleFactor, FMatrix4x4& result) {
    result = Multiply(m, scaleFactor);
}

void FMatrix4x4::Multiply(const FMatrix4x4& a, const FMatrix4x4& b, FMatrix4x4& result) {
    result = a * b;
}

void FMatrix4x4::AxisAngle(const FVector& axis, FP angle, FMatrix4x4& result) {
    result = AngleAxis(angle, axis);
}

void FMatrix4x4::TRS(const FVector& translation, const FQuaternion& rotation, const FVector& scale,
                     FMatrix4x4& matrix) {
    matrix = TRS(translation, rotation, scale);
}

}  // namespace QELM::Engine::Common::FixedPointMath
