/*
 * Gives the math tests raw access to fixed-point values, a comparison within a tolerance that is
 * built on it, and a matcher for range errors.
 */
#pragma once

#include <gmock/gmock.h>

#include <bit>
#include <vector>

#include "math/FMatrix4x4.h"
#include "platform/core/Errors.h"

namespace QELM::Engine::Common::FixedPointMath {

using Raws = std::vector<int64_t>;

constexpr FP Raw(int64_t raw) {
    return FP::FromRaw(raw);
}

/// The raw components of a vector, quaternion or matrix, in order.
template <typename T>
Raws RawsOf(const T& value) {
    // The cast compiles only if T is trivially copyable and exactly as large as the array; a
    // quaternion becomes four integers.
    const auto raws = std::bit_cast<std::array<int64_t, sizeof(T) / sizeof(FP)>>(value);
    return {raws.begin(), raws.end()};
}

// The tolerance holds for each component by itself, and a difference equal to it passes. T is
// deduced from both values, so a plain 90 beside an FP has to be written FP(90).
template <typename T>
testing::AssertionResult Near(const T& actual, const T& expected, FP tolerance) {
    const Raws a = RawsOf(actual);
    const Raws b = RawsOf(expected);
    for (size_t i = 0; i < a.size(); ++i) {
        if (FMath::Distance(Raw(a[i]), Raw(b[i])) > tolerance) {
            return testing::AssertionFailure()
                   << "component " << i << " is " << Raw(a[i]) << ", not " << Raw(b[i]);
        }
    }
    return testing::AssertionSuccess();
}

/// The text, and the name of the argument that the error blames.
inline auto ThrowsOutOfRange(const char* text, const char* argument) {
    using Error = Platform::ArgumentOutOfRangeError;
    // Each of the two matchers calls the function for itself, so it must throw the same way when
    // run twice.
    return testing::AllOf(
        testing::ThrowsMessage<Error>(testing::StrEq(text)),
        testing::Throws<Error>(testing::Property(&Error::ArgumentName, testing::StrEq(argument))));
}

}  // namespace QELM::Engine::Common::FixedPointMath
