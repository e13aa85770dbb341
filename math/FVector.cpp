/*
 * Holds the vector operations that go beyond inline arithmetic: indexing, limits, projection,
 * angles, matrix products and text. ProjectOnPlane rests on Project and SignedAngle on Angle, so a
 * change to the edge cases of one shows in the other. The matrix forms that write a result mostly
 * pass on to those that return one.
 */
#include "math/FVector.h"

#include <ostream>
#include <utility>

#include "math/ComponentText.h"
#include "math/FMatrix4x4.h"
#include "platform/core/Errors.h"

namespace QELM::Engine::Common::FixedPointMath {
namespace {

// A pointer to member lets both index operators share one range check.
FP FVector::*ComponentAt(int index) {
    switch (index) {
        case 0: return &FVector::x;
        case 1: return &FVector::y;
        case 2: return &FVector::z;
        default:
            throw Platform::ArgumentOutOfRangeError(
                "The index is out of range. Allowed values are 0, 1, or 2.", "index");
    }
}

}  // namespace

void FVector::Swap(FVector& vector1, FVector& vector2) {
    std::swap(vector1, vector2);
}

FP& FVector::operator[](int index) {
    return this->*ComponentAt(index);
}

FP FVector::operator[](int index) const {
    return this->*ComponentAt(index);
}

FVector4 FVector::ToFVector4() const {
    return {*this, FP::One};
}

FVector FVector::Abs(const FVector& other) {
    return {FP::Abs(other.x), FP::Abs(other.y), FP::Abs(other.z)};
}

FVector FVector::Min(const FVector& a, const FVector& b) {
    return {FMath::Min(a.x, b.x), FMath::Min(a.y, b.y), FMath::Min(a.z, b.z)};
}

FVector FVector::Max(const FVector& a, const FVector& b) {
    return {FMath::Max(a.x, b.x), FMath::Max(a.y, b.y), FMath::Max(a.z, b.z)};
}

FVector FVector::ClampMagnitude(const FVector& vector, FP maxLength) {
    // Comparing squares leaves the root to vectors that are too long. (3, 4, 0) with a limit of
    // 2.5 has 25 > 6.25 and becomes about (1.5, 2, 0).
    return vector.sqrMagnitude() > maxLength * maxLength ? vector.normalized() * maxLength : vector;
}

FVector FVector::Project(const FVector& vector, const FVector& onNormal) {
    const FP sqrLength = onNormal.sqrMagnitude();
    // Dividing by the squared length spares normalizing the normal: (3, 4, 0) onto (2, 0, 0) gives
    // (2, 0, 0) * 6 / 4 = (3, 0, 0).
    return sqrLength < FMath::Epsilon ? zero : onNormal * Dot(vector, onNormal) / sqrLength;
}

FVector FVector::ProjectOnPlane(const FVector& vector, const FVector& planeNormal) {
    return vector - Project(vector, planeNormal);
}

FP FVector::Angle(const FVector& from, const FVector& to) {
    const FP cosine = Dot(from.normalized(), to.normalized());
    // Rounding can take the cosine just past 1, hence the clamp. A zero vector has a cosine of 0
    // and so gives about 90 degrees.
    return FMath::Acos(FMath::Clamp(cosine, -FP::One, FP::One)) * FMath::Rad2Deg;
}

FP FVector::SignedAngle(const FVector& from, const FVector& to, const FVector& axis) {
    // The triple product tells the side: from right to up is about 90 around forward and -90
    // around back.
    return Angle(from, to) * FMath::Sign(Dot(axis, Cross(from.normalized(), to.normalized())));
}

FVector FVector::Transform(const FVector& position, const FMatrix& matrix) {
    return matrix.Right() * position.x + matrix.Up() * position.y + matrix.Backward() * position.z;
}

FVector4 FVector::Transform4x4(const FVector& v, const FMatrix4x4& matrix) {
    return FVector4::Transform(v, FMatrix4x4::Transpose(matrix));
}

void FVector::Transform(const FVector& position, const FMatrix& matrix, FVector& result) {
    result = Transform(position, matrix);
}

void FVector::Transform(const FVector& v, const FMatrix4x4& matrix, FVector& result) {
    // The w is dropped, and nothing is divided by it.
    result = Transform4x4(v, matrix).xyz();
}

void FVector::Transform(const FVector& v, const FMatrix4x4& matrix, FVector4& result) {
    result = Transform4x4(v, matrix);
}

void FVector::TransposedTransform(const FVector& position, const FMatrix& matrix, FVector& result) {
    result = FMatrix::TransformTranspose(position, matrix);
}

int FVector::GetHashCode() const {
    // Equal vectors hash alike, but so do reorderings such as (1, 2, 3) and (3, 2, 1).
    return x.GetHashCode() ^ y.GetHashCode() ^ z.GetHashCode();
}

std::string FVector::ToString() const {
    return ComponentText({x, y, z});
}

std::string FVector::ToString(std::string_view format) const {
    return ComponentText({x, y, z}, format);
}

std::ostream& operator<<(std::ostream& stream, const FVector& vector) {
    return stream << "(" << vector.x << ", " << vector.y << ", " << vector.z << ")";
}

}  // namespace QELM::Engine::Common::FixedPointMath
