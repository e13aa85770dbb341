#pragma once

#include "engine/common/Types.h"

namespace QELM::Engine {

/// Ray tests. A plane holds its normal in x, y and z, and in w its distance from the origin.
namespace SelectionSystem {

inline constexpr FVector4 GroundPlane{0, 1, 0, 0};

/// Whether the plane lies ahead, at `t`. A ray that starts within `epsilon` of it misses with a `t`
/// of 0, and one that runs along it misses with the largest `t` there is.
bool RayPlane(const FVector& rayStart, const FVector& rayDir, const FVector4& plane, FP& t,
              FP epsilon);
bool RayPlane(const Vector3& rayStart, const Vector3& rayDir, const Vector4& plane, float& t,
              float epsilon);

/// `rayDir` must be of unit length. A ray that starts inside hits at its start.
bool CheckRaySphereIntersection(const FVector& rayStart, const FVector& rayDir,
                                const FVector& targetPos, FP targetRadius, FP& t,
                                FVector& intersectPoint);

}  // namespace SelectionSystem

}  // namespace QELM::Engine
