/*
 * Works four-component vectors mostly as an FVector for x, y and z plus a separate w, so the first
 * three follow FVector's arithmetic. Subscripting goes through one table of member pointers, and
 * the matrix transforms all end in the overload that takes a full vector. Every operation but Swap
 * and the forms with a result parameter returns a new value.
 */
#include "math/FVector4.h"

#include <utility>

#include "math/ComponentText.h"
#include "math/FMatrix4x4.h"
#include "platform/core/Errors.h"

namespace QELM::Engine::Common::FixedPointMath {
namespace {

// Gives a pointer to member rather than a reference, so the const and the mutable subscript share
// one range check and one mapping.
FP FVector4::*AxisAt(int index) {
    switch (index) {
        case 0: return &FVector4::x;
        case 1: return &FVector4::y;
        case 2: return &FVector4::z;
        case 3: return &FVector4::w;
        default:
            throw Platform::ArgumentOutOfRangeError(
                "The index is out of range. Allowed values are 0, 1, 2 or 3.", "index");
    }
}

}  // namespace

void FVector4::Swap(FVector4& a, FVector4& b) {
    std::swap(a, b);
}

FP& FVector4::operator[](int index) {
    return this->*AxisAt(index);
}

FP FVector4::operator[](int index) const {
    return this->*AxisAt(index);
}

FVector4 FVector4::normalized() const {
    // Takes one reciprocal and scales by it, so rounding can differ from dividing by the
    // magnitude.
    return *this * (FP::One / magnitude());
}

FVector4 FVector4::Add(const FVector4& a, const FVector4& b) {
    return {a.xyz() + b.xyz(), a.w + b.w};
}

FVector4 FVector4::Subtract(const FVector4& a, const FVector4& b) {
    return {a.xyz() - b.xyz(), a.w - b.w};
}

FVector4 FVector4::Multiply(const FVector4& v, FP s) {
    return {v.xyz() * s, v.w * s};
}

FVector4 FVector4::Divide(const FVector4& v, FP s) {
    // The first three components round as FVector's division does, while w is divided directly.
    return {v.xyz() / s, v.w / s};
}

FVector4 FVector4::Negate(const FVector4& value) {
    return {-value.xyz(), -value.w};
}

FVector4 FVector4::Abs(const FVector4& v) {
    return {FVector::Abs(v.xyz()), FP::Abs(v.w)};
}

FVector4 FVector4::Scale(const FVector4& a, const FVector4& b) {
    return {FVector::Scale(a.xyz(), b.xyz()), a.w * b.w};
}

FVector4 FVector4::Min(const FVector4& a, const FVector4& b) {
    return {FVector::Min(a.xyz(), b.xyz()), FMath::Min(a.w, b.w)};
}

FVector4 FVector4::Max(const FVector4& a, const FVector4& b) {
    return {FVector::Max(a.xyz(), b.xyz()), FMath::Max(a.w, b.w)};
}

FVector4 FVector4::ClampMagnitude(const FVector4& vector, FP maxLength) {
    // Comparing squares spares the root for vectors already short enough, which come back
    // unchanged. With (3, 0, 4, 0) and a limit of 2, 25 exceeds 4, so the result is about (1.2, 0,
    // 1.6, 0).
    return vector.sqrMagnitude() > maxLength * maxLength ? vector.normalized() * maxLength : vector;
}

FP FVector4::Dot(const FVector4& a, const FVector4& b) {
    return FVector::Dot(a.xyz(), b.xyz()) + a.w * b.w;
}

FP FVector4::Distance(const FVector4& v1, const FVector4& v2) {
    return (v1 - v2).magnitude();
}

FVector4 FVector4::Lerp(const FVector4& from, const FVector4& to, FP percent) {
    return from + (to - from) * percent;
}

FVector4 FVector4::Transform(const FVector4& v, const FMatrix4x4& m) {
    // Each component is the dot product of v with one row. A first row of (1, 0, 0, 5) takes (2,
    // 0, 0, 1) to an x of 7, and with a w of zero the 5 would drop out.
    return {Dot(v, {m.M11, m.M12, m.M13, m.M14}), Dot(v, {m.M21, m.M22, m.M23, m.M24}),
            Dot(v, {m.M31, m.M32, m.M33, m.M34}), Dot(v, {m.M41, m.M42, m.M43, m.M44})};
}

FVector4 FVector4::Transform(const FVector& p, const FMatrix4x4& m) {
    return Transform(p.ToFVector4(), m);
}

void FVector4::Transform(const FVector4& v, const FMatrix4x4& m, FVector4& result) {
    result = Transform(v, m);
}

void FVector4::Transform(const FVector& p, const FMatrix4x4& m, FVector4& result) {
    result = Transform(p, m);
}

int FVector4::GetHashCode() const {
    return xyz().GetHashCode() ^ w.GetHashCode();
}

std::string FVector4::ToString() const {
    return ComponentText({x, y, z, w});
}

}  // namespace QELM::Engine::Common::FixedPointMath
