/*
 * Holds a color as four floats, with componentwise arithmetic, named constants and blending. The
 * operators do not clamp, so results may leave the range from 0 to 1. Lerp limits t and hands over
 * to LerpUnclamped, which is built from the operators.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/geometry/Vector.h"

namespace Platform {

/// Channels from 0 to 1, as displayed (no gamma conversion); alpha is not premultiplied.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    static const Color White, Black, Clear, Gray, Red, Green, Blue, Yellow, Cyan, Magenta;

    // The bytes are not checked: 255 gives exactly 1, and 256 slightly more.
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

    /// Reads "#RRGGBB" or "#RRGGBBAA".
    static std::optional<Color> Parse(std::string_view text);

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Vector4 ToVector() const { return {r, g, b, a}; }

    // Alpha takes part too: the sum of two opaque colors has alpha 2, their difference alpha 0.
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha as well; WithAlpha can put the old one back.
    constexpr Color operator*(float factor) const {
        return {r * factor, g * factor, b * factor, a * factor};
    }
    constexpr bool operator==(const Color&) const = default;
};

// Defined outside the struct, because Color is still incomplete within its own body.
inline constexpr Color Color::White{1, 1, 1};
inline constexpr Color Color::Black{0, 0, 0};
inline constexpr Color Color::Clear{0, 0, 0, 0};
inline constexpr Color Color::Gray{0.5f, 0.5f, 0.5f};
inline constexpr Color Color::Red{1, 0, 0};
inline constexpr Color Color::Green{0, 1, 0};
inline constexpr Color Color::Blue{0, 0, 1};
inline constexpr Color Color::Yellow{1, 1, 0};
inline constexpr Color Color::Cyan{0, 1, 1};
inline constexpr Color Color::Magenta{1, 0, 1};

// Alpha is blended like the rest: Clear to White at 0.25 gives 0.25 in all four channels.
constexpr Color LerpUnclamped(const Color& from, const Color& to, float t) {
    return from + (to - from) * t;
}

constexpr Color Lerp(const Color& from, const Color& to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

}  // namespace Platform
