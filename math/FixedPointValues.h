#pragma once

#include "math/FQuaternion.h"
#include "math/FVector4.h"
#include "platform/core/ValueTraits.h"

// Lets field tables hold the fixed-point types.

namespace QELM::Engine::Common::FixedPointMath {

/// From a list of the components, each spelt as an FP.
FVector2 ParseFVector2(const Platform::Value& value);
FVector ParseFVector(const Platform::Value& value);
FVector4 ParseFVector4(const Platform::Value& value);
FQuaternion ParseFQuaternion(const Platform::Value& value);

}  // namespace QELM::Engine::Common::FixedPointMath

namespace Platform {

namespace FixedPointMath = QELM::Engine::Common::FixedPointMath;

/// Travels exactly, as {"_serializedValue": raw}. A file may also give a plain number, which goes
/// through a float like every other number in game data.
template <>
struct ValueTraits<FixedPointMath::FP> {
    static Value Write(FixedPointMath::FP source);
    static void Read(const Value& value, FixedPointMath::FP& target, const Resolver&);
};

template <>
struct ValueTraits<FixedPointMath::FVector2>
    : BoxedTraits<FixedPointMath::FVector2, FixedPointMath::ParseFVector2> {};
template <>
struct ValueTraits<FixedPointMath::FVector>
    : BoxedTraits<FixedPointMath::FVector, FixedPointMath::ParseFVector> {};
template <>
struct ValueTraits<FixedPointMath::FVector4>
    : BoxedTraits<FixedPointMath::FVector4, FixedPointMath::ParseFVector4> {};
template <>
struct ValueTraits<FixedPointMath::FQuaternion>
    : BoxedTraits<FixedPointMath::FQuaternion, FixedPointMath::ParseFQuaternion> {};

}  // namespace Platform
