#pragma once

#include "math/FMatrix.h"
#include "platform/geometry/Quaternion.h"

namespace QELM::Engine::Common::FixedPointMath {

/// The crossing between the simulation's fixed point and the platform's floats. Floats come in
/// truncated toward zero, and nothing is normalized on the way.
inline namespace FixedMathVexaExtensions {

FVector ToFVector(const Platform::Vector3& v);

/// z is zero.
FVector ToFVector(const Platform::Vector2& v);

/// Takes x and y, not the position on the ground.
FVector2 ToFVector2(const Platform::Vector3& v);
FVector2 ToFVector2(const Platform::Vector2& v);
FQuaternion ToFQuaternion(const Platform::Quaternion& q);
FMatrix ToFMatrix(const Platform::Quaternion& q);

Platform::Vector3 ToVector(const FVector& v);
Platform::Vector2 ToVector2(FVector2 v);
Platform::Quaternion ToQuaternion(const FQuaternion& q);
Platform::Quaternion ToQuaternion(const FMatrix& m);

/// The same as ToVector and ToQuaternion: scenes and float math share their types.
Platform::Vector3 ToFloat3(const FVector& v);
Platform::Quaternion ToVexaMathQuaternion(const FQuaternion& q);

FVector2 PerpendicularClockwise(FVector2 v);
FVector2 PerpendicularCounterClockwise(FVector2 v);

}  // namespace FixedMathVexaExtensions
}  // namespace QELM::Engine::Common::FixedPointMath
