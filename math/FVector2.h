#pragma once

#include "math/FMath.h"

namespace QELM::Engine::Common::FixedPointMath {

struct FVector;

/// A fixed-point vector on the ground plane: x is the world's x, and y the world's z.
struct FVector2 {
    FP x, y;

    static const FVector2 zero, one, right, left, up, down;

    constexpr FVector2() = default;
    constexpr FVector2(FP x, FP y) : x(x), y(y) {}

    /// The world position on the ground.
    FVector x0y() const;

    constexpr FP sqrMagnitude() const { return Dot(*this, *this); }
    FP magnitude() const { return FP::Sqrt(sqrMagnitude()); }

    /// The zero vector stays zero.
    FVector2 normalized() const { return *this / magnitude(); }

    static constexpr FP Dot(FVector2 a, FVector2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr FP DistanceSquared(FVector2 a, FVector2 b) { return (a - b).sqrMagnitude(); }
    static FP Distance(FVector2 a, FVector2 b) { return (a - b).magnitude(); }

    /// The amount is clamped to [0, 1], unlike that of the longer vectors.
    static constexpr FVector2 Lerp(FVector2 value1, FVector2 value2, FP amount) {
        return {FMath::Lerp(value1.x, value2.x, amount), FMath::Lerp(value1.y, value2.y, amount)};
    }

    friend constexpr FVector2 operator+(FVector2 a, FVector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr FVector2 operator-(FVector2 a, FVector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr FVector2 operator*(FVector2 v, FP s) { return {v.x * s, v.y * s}; }
    friend constexpr FVector2 operator*(FP s, FVector2 v) { return v * s; }

    /// The dot product.
    friend constexpr FP operator*(FVector2 a, FVector2 b) { return Dot(a, b); }

    /// Multiplies by the reciprocal, which rounds differently from dividing each component.
    friend constexpr FVector2 operator/(FVector2 v, FP d) { return v * (FP::One / d); }

    constexpr FVector2 operator-() const { return {-x, -y}; }
    constexpr FVector2& operator+=(FVector2 other) { return *this = *this + other; }
    constexpr FVector2& operator-=(FVector2 other) { return *this = *this - other; }
    constexpr FVector2& operator*=(FP s) { return *this = *this * s; }
    constexpr FVector2& operator/=(FP d) { return *this = *this / d; }

    constexpr bool operator==(const FVector2&) const = default;
    constexpr bool Equals(FVector2 other) const { return *this == other; }
    constexpr int GetHashCode() const { return (x + y).AsInt(); }

    /// As "(1.5, -2.0)".
    std::string ToString() const;
};

inline constexpr FVector2 FVector2::zero{0, 0};
inline constexpr FVector2 FVector2::one{1, 1};
inline constexpr FVector2 FVector2::right{1, 0};
inline constexpr FVector2 FVector2::left{-1, 0};
inline constexpr FVector2 FVector2::up{0, 1};
inline constexpr FVector2 FVector2::down{0, -1};

std::ostream& operator<<(std::ostream& stream, FVector2 vector);

}  // namespace QELM::Engine::Common::FixedPointMath
