#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

namespace Platform {

inline constexpr float Pi = std::numbers::pi_v<float>;
inline constexpr float DegreesToRadians = Pi / 180;
inline constexpr float RadiansToDegrees = 180 / Pi;

/// Unlike std::clamp this is defined for low > high: the lower bound is tested first.
template <typename Number>
constexpr Number Clamp(Number value, Number low, Number high) {
    return value < low ? low : value > high ? high : value;
}

constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

constexpr float LerpUnclamped(float from, float to, float t) {
    return from + (to - from) * t;
}

constexpr float Lerp(float from, float to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

/// Where `value` lies between the two, from 0 to 1; 0 when they are equal.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

/// `value` wrapped into [0, length].
inline float Repeat(float value, float length) {
    return Clamp(value - std::floor(value / length) * length, 0.0f, length);
}

inline bool Approximately(float a, float b) {
    return std::abs(a - b) <= 1e-6f * std::max(std::abs(a), std::abs(b));
}

/// Conversions that are defined for every float: they saturate, and NaN gives 0.
constexpr int TruncateToInt(float value) {
    constexpr float Limit = 2147483648.0f;
    return value >= Limit    ? INT_MAX
           : value <= -Limit ? INT_MIN
           : value == value  ? static_cast<int>(value)
                             : 0;
}

inline int FloorToInt(float value) {
    return TruncateToInt(std::floor(value));
}

inline int CeilToInt(float value) {
    return TruncateToInt(std::ceil(value));
}

/// Halves go to the even neighbour.
inline int RoundToInt(float value) {
    return TruncateToInt(std::nearbyint(value));
}

}  // namespace Platform
