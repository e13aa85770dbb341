/*
 * Converts vectors, quaternions and rotation matrices between fixed point and floats, one
 * component at a time. Matrices have no direct path: both directions pass through a quaternion.
 */
#include "math/FixedMathVexaExtensions.h"

namespace QELM::Engine::Common::FixedPointMath {
// Being inline, the namespace lets callers in the enclosing one use these functions without naming
// it.
inline namespace FixedMathVexaExtensions {

FVector ToFVector(const Platform::Vector3& v) {
    return {v.x, v.y, v.z};
}

FVector ToFVector(const Platform::Vector2& v) {
    return {v.x, v.y, 0};
}

FVector2 ToFVector2(const Platform::Vector3& v) {
    return {v.x, v.y};
}

FVector2 ToFVector2(const Platform::Vector2& v) {
    return {v.x, v.y};
}

FQuaternion ToFQuaternion(const Platform::Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}

FMatrix ToFMatrix(const Platform::Quaternion& q) {
    return FMatrix::CreateFromQuaternion(ToFQuaternion(q));
}

Platform::Vector3 ToVector(const FVector& v) {
    return {v.x.AsFloat(), v.y.AsFloat(), v.z.AsFloat()};
}

Platform::Vector2 ToVector2(FVector2 v) {
    return {v.x.AsFloat(), v.y.AsFloat()};
}

Platform::Quaternion ToQuaternion(const FQuaternion& q) {
    return Platform::FromXyzw(q.x.AsFloat(), q.y.AsFloat(), q.z.AsFloat(), q.w.AsFloat());
}

// Only what a quaternion can express survives, so the matrix should be a pure rotation.
Platform::Quaternion ToQuaternion(const FMatrix& m) {
    return ToQuaternion(FQuaternion::CreateFromMatrix(m));
}

Platform::Vector3 ToFloat3(const FVector& v) {
    return ToVector(v);
}

Platform::Quaternion ToVexaMathQuaternion(const FQuaternion& q) {
    return ToQuaternion(q);
}

// Clockwise with x to the right and y up: (0, 1) becomes (1, 0). Applying it twice negates the
// vector.
FVector2 PerpendicularClockwise(FVector2 v) {
    return {v.y, -v.x};
}

FVector2 PerpendicularCounterClockwise(FVector2 v) {
    return {-v.y, v.x};
}

}  // namespace FixedMathVexaExtensions
}  // namespace QELM::Engine::Common::FixedPointMath
