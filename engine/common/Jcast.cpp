/*
 * Turns JSON nodes into numbers, text, vectors and ranges. The number readers share ReadNumber,
 * which switches on the node's kind, and the fixed-size array readers go through ReadArray, which
 * calls a number reader for each element. A node of the wrong kind is logged and gives a
 * value-initialized result; the readers that take a key throw instead when the node around the key
 * is no object.
 */
#include "engine/common/Jcast.h"

#include <array>
#include <cmath>
#include <limits>
#include <tuple>

#include "platform/core/Errors.h"
#include "platform/core/Log.h"

namespace QELM::Engine::Common::Jcast {
namespace {

using Platform::Json;
using Platform::JsonKind;

void ReportKind(const Json& node, std::string_view target) {
    Platform::Log::Error("Jcast error: Invalid JsonType <{0}> to cast to {1}.",
                         ToString(Platform::KindOf(node)), target);
}

template <typename Number>
Number FromReal(float real) {
    if constexpr (std::is_same_v<Number, bool>) {
        // Zero and the smallest denormal of either sign read as false, and so does NaN, since it
        // fails the comparison.
        return std::abs(real) > std::numeric_limits<float>::denorm_min();
    } else if constexpr (std::is_integral_v<Number>) {
        return FixedPointMath::SaturatingCast<Number>(real);
    } else {
        return real;
    }
}

template <typename Number>
Number ReadNumber(const Json& node, std::string_view target) {
    switch (Platform::KindOf(node)) {
        case JsonKind::Int:
        // A plain cast that keeps the low bits: 4294967301 read as int32 gives 5. For bool,
        // anything but 0 is true.
        case JsonKind::Long: return static_cast<Number>(node.get<int64_t>());
        // The detour through float costs digits even for a double: 0.1 comes out as about
        // 0.1000000015.
        case JsonKind::Float: return FromReal<Number>(node.get<float>());
        case JsonKind::Boolean: return node.get<bool>();
        default: ReportKind(node, target); return {};
    }
}

template <typename Result, size_t Length, typename Element>
Result ReadArray(const Json& node, std::string_view target, Element (*readElement)(const Json&)) {
    if (!node.is_array()) {
        ReportKind(node, target);
        return {};
    }
    // There is no partial result: three elements for an FVector4 give the same value as a node
    // that is no array.
    if (node.size() != Length) {
        Platform::Log::Error("Jcast error: Invalid array size to cast to {1}. Given {0}",
                             node.size(), target);
        return {};
    }
    std::array<Element, Length> elements;
    for (size_t i = 0; i < Length; ++i) {
        elements[i] = readElement(node[i]);
    }
    // Elements fill the members in declaration order, so [1, 5] for a range gives Min 1 and Max 5.
    return std::apply([](auto... values) { return Result{values...}; }, elements);
}

const Json* OptionalMember(const Json& node, std::string_view key) {
    // A missing member is normal and gives null, but a node that cannot hold members is an error
    // for the caller to handle.
    if (!node.is_object()) {
        throw Platform::InvalidCastError(
            fmt::format("Cannot read <{}>: expected a JSON object, found {}.", key,
                        ToString(Platform::KindOf(node))));
    }
    return Platform::FindMember(node, key);
}

}  // namespace

uint8_t Byte(const Json& node) {
    // Reads an int32 first and keeps its low eight bits: 300 gives 44 and -1 gives 255.
    return static_cast<uint8_t>(ReadNumber<int32_t>(node, "byte"));
}

int32_t Int32(const Json& node) {
    return ReadNumber<int32_t>(node, "int32");
}

uint32_t Uint32(const Json& node) {
    return ReadNumber<uint32_t>(node, "uint32");
}

int64_t Int64(const Json& node) {
    return ReadNumber<int64_t>(node, "long");
}

uint64_t Uint64(const Json& node) {
    return ReadNumber<uint64_t>(node, "ulong");
}

float Float(const Json& node) {
    return ReadNumber<float>(node, "float");
}

double Double(const Json& node) {
    return ReadNumber<double>(node, "double");
}

bool Bool(const Json& node) {
    return ReadNumber<bool>(node, "bool");
}

FixedPointMath::FP FP(const Json& node) {
    // The integer 16777217 becomes 16777216 here, as a float has 24 significant bits.
    return ReadNumber<float>(node, "FP");
}

std::string String(const Json& node) {
    if (!node.is_string()) {
        ReportKind(node, "string");
        return {};
    }
    return node.get<std::string>();
}

int32_t Int32(const Json& node, std::string_view key, int32_t defaultValue) {
    const Json* member = OptionalMember(node, key);
    // The default covers only an absent member. One of the wrong kind logs an error and reads as
    // 0, whatever the default.
    return member ? Int32(*member) : defaultValue;
}

std::string String(const Json& node, std::string_view key, std::string_view defaultValue) {
    const Json* member = OptionalMember(node, key);
    return member ? String(*member) : std::string(defaultValue);
}

FixedPointMath::FP FP(const Json& node, std::string_view key, FixedPointMath::FP defaultValue) {
    const Json* member = OptionalMember(node, key);
    return member ? FP(*member) : defaultValue;
}

FixedPointMath::FVector2 FVector2(const Json& node) {
    return ReadArray<FixedPointMath::FVector2, 2>(node, "FVector2", FP);
}

FixedPointMath::FVector FVector(const Json& node) {
    return ReadArray<FixedPointMath::FVector, 3>(node, "FVector3", FP);
}

FixedPointMath::FVector4 FVector4(const Json& node) {
    return ReadArray<FixedPointMath::FVector4, 4>(node, "FVector4", FP);
}

FixedPointMath::FQuaternion FQuaternion(const Json& node) {
    // The array holds x, y, z and w in that order. Error lines name FVector4, the reader that does
    // the work.
    const auto [x, y, z, w] = FVector4(node);
    return {x, y, z, w};
}

Common::FRangeInterval FRangeInterval(const Json& node) {
    return ReadArray<Common::FRangeInterval, 2>(node, "FRangeInterval", FP);
}

RangeInterval<int> IntRangeInterval(const Json& node) {
    return ReadArray<RangeInterval<int>, 2>(node, "RangeInterval<int>", Int32);
}

Platform::Vector2 Vector2(const Json& node) {
    return ReadArray<Platform::Vector2, 2>(node, "Vector2", Float);
}

Platform::Vector3 Vector3(const Json& node) {
    return ReadArray<Platform::Vector3, 3>(node, "Vector3", Float);
}

Platform::Vector4 Vector4(const Json& node) {
    return ReadArray<Platform::Vector4, 4>(node, "Vector4", Float);
}

std::optional<std::vector<FixedPointMath::FP>> FpList(const Json& node, int maxCount) {
    if (!node.is_array()) {
        ReportKind(node, "FP list");
        return std::nullopt;
    }
    // With five elements, a maxCount of 3 gives three, 8 gives five and 0 gives an empty list,
    // which callers can tell from the nullopt of a wrong kind.
    std::vector<FixedPointMath::FP> list(
        maxCount < 0 ? node.size() : std::min(node.size(), static_cast<size_t>(maxCount)));
    for (size_t i = 0; i < list.size(); ++i) {
        // A bad element logs an error and stays in the list as zero, so the others keep their
        // positions.
        list[i] = FP(node[i]);
    }
    return list;
}

}  // namespace QELM::Engine::Common::Jcast
