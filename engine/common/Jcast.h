#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/common/RangeInterval.h"
#include "math/FQuaternion.h"
#include "math/FVector4.h"
#include "platform/core/Json.h"
#include "platform/geometry/Vector.h"

/// Typed reads of JSON nodes. A node of the wrong kind or size logs an error and reads as zero or
/// empty, so that loading goes on. Reals have single precision.
///
/// The readers are named after their types, which therefore need qualifying in here.
namespace QELM::Engine::Common::Jcast {

// These take any number or boolean. Integers keep their low bits; reals are cut toward zero and
// stop at the ends of the range.
uint8_t Byte(const Platform::Json& node);
int32_t Int32(const Platform::Json& node);
uint32_t Uint32(const Platform::Json& node);
int64_t Int64(const Platform::Json& node);
uint64_t Uint64(const Platform::Json& node);
float Float(const Platform::Json& node);
double Double(const Platform::Json& node);
bool Bool(const Platform::Json& node);

/// Goes through a float, even for an integer.
FixedPointMath::FP FP(const Platform::Json& node);

std::string String(const Platform::Json& node);

// A member, or quietly the default when there is none. The node must be an object.
int32_t Int32(const Platform::Json& node, std::string_view key, int32_t defaultValue);
std::string String(const Platform::Json& node, std::string_view key, std::string_view defaultValue);
FixedPointMath::FP FP(const Platform::Json& node, std::string_view key,
                      FixedPointMath::FP defaultValue);

// Arrays of exactly the type's length. A bad element spoils only itself.
FixedPointMath::FVector2 FVector2(const Platform::Json& node);
FixedPointMath::FVector FVector(const Platform::Json& node);
FixedPointMath::FVector4 FVector4(const Platform::Json& node);
FixedPointMath::FQuaternion FQuaternion(const Platform::Json& node);
Common::FRangeInterval FRangeInterval(const Platform::Json& node);
RangeInterval<int> IntRangeInterval(const Platform::Json& node);
Platform::Vector2 Vector2(const Platform::Json& node);
Platform::Vector3 Vector3(const Platform::Json& node);
Platform::Vector4 Vector4(const Platform::Json& node);

/// The first `maxCount` elements, or all when that is negative; nothing when the node is no array.
std::optional<std::vector<FixedPointMath::FP>> FpList(const Platform::Json& node,
                                                      int maxCount = -1);

}  // namespace QELM::Engine::Common::Jcast

namespace QELM::Engine {
namespace Jcast = Common::Jcast;
}
