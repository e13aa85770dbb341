/*
 * Reads fixed-point vectors and quaternions from lists in game data, and reads and writes the
 * single FP. Each list entry goes through the FP reader, so raw records and plain numbers can mix
 * in one list.
 */
#include "math/FixedPointValues.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <tuple>

namespace QELM::Engine::Common::FixedPointMath {
namespace {

template <typename Vector>
Vector ParseComponents(const Platform::Value& value) {
    std::array<FP, sizeof(Vector) / sizeof(FP)> components;
    // Checked before the transform, which writes one component per entry and would run past the
    // array on a longer list.
    if (!value.Is(Platform::Value::Kind::List) || value.AsList().size() != components.size()) {
        value.Reject(fmt::format("a list of {} numbers", components.size()));
    }
    std::ranges::transform(value.AsList(), components.begin(), [](const Platform::Value& part) {
        return Platform::FromValue<FP>(part);
    });
    return std::make_from_tuple<Vector>(components);
}

}  // namespace

FVector2 ParseFVector2(const Platform::Value& value) {
    return ParseComponents<FVector2>(value);
}

FVector ParseFVector(const Platform::Value& value) {
    return ParseComponents<FVector>(value);
}

FVector4 ParseFVector4(const Platform::Value& value) {
    return ParseComponents<FVector4>(value);
}

FQuaternion ParseFQuaternion(const Platform::Value& value) {
    return ParseComponents<FQuaternion>(value);
}

}  // namespace QELM::Engine::Common::FixedPointMath

namespace Platform {
namespace {

using FixedPointMath::FP;

// Shared by Write and Read; data saved under another name would miss the exact path.
constexpr char RawMember[] = "_serializedValue";

}  // namespace

Value ValueTraits<FP>::Write(FP source) {
    return Value(Value::Record{{RawMember, source.Raw()}});
}

void ValueTraits<FP>::Read(const Value& value, FP& target, const Resolver&) {
    const Value* raw = value.Find(RawMember);
    // The raw integer is restored without passing through a float.
    target = raw ? FP::FromRaw(raw->AsInteger()) : FP(static_cast<float>(value.AsReal()));
}

}  // namespace Platform
