/*
 * Makes the fixed-point scalar, vectors and quaternion printable with fmt by formatting their
 * ToString text as a string. Each specialization only inherits the shared formatter, so another
 * type needs just a ToString and a specialization like these.
 */
#pragma once

#include <fmt/format.h>

#include "math/FQuaternion.h"
#include "math/FVector4.h"

namespace QELM::Engine::Common::FixedPointMath {

/// Lets log lines and fmt::format take a value that has a ToString.
struct TextFormatter : fmt::formatter<std::string> {
    // The inherited parse has already read the format specification, so width and alignment apply
    // to the whole text, not to each component.
    auto format(const auto& value, fmt::format_context& context) const {
        return formatter<std::string>::format(value.ToString(), context);
    }
};

}  // namespace QELM::Engine::Common::FixedPointMath

template <>
struct fmt::formatter<QELM::Engine::Common::FixedPointMath::FP>
    : QELM::Engine::Common::FixedPointMath::TextFormatter {};

template <>
struct fmt::formatter<QELM::Engine::Common::FixedPointMath::FVector2>
    : QELM::Engine::Common::FixedPointMath::TextFormatter {};

template <>
struct fmt::formatter<QELM::Engine::Common::FixedPointMath::FVector>
    : QELM::Engine::Common::FixedPointMath::TextFormatter {};

template <>
struct fmt::formatter<QELM::Engine::Common::FixedPointMath::FVector4>
    : QELM::Engine::Common::FixedPointMath::TextFormatter {};

template <>
struct fmt::formatter<QELM::Engine::Common::FixedPointMath::FQuaternion>
    : QELM::Engine::Common::FixedPointMath::TextFormatter {};
