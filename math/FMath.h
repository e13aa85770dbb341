#pragma once

#include "math/FP.h"

/// Scalar functions on fixed-point numbers. Angles are radians unless a function says otherwise.
namespace QELM::Engine::Common::FixedPointMath::FMath {

inline constexpr FP Pi = FP::FromRaw(FP::PI);
inline constexpr FP PiOver2 = FP::FromRaw(FP::PI_OVER_2);
inline constexpr FP Deg2Rad = FP::Deg2Rad;
inline constexpr FP Rad2Deg = FP::Rad2Deg;
inline constexpr FP Epsilon = FP::Epsilon;
inline constexpr FP Infinity = FP::MaxValue;

// clang-format off
inline FP Sqrt(FP number) { return FP::Sqrt(number); }
inline FP Sin(FP value) { return FP::Sin(value); }
inline FP Cos(FP value) { return FP::Cos(value); }
inline FP Asin(FP value) { return FP::Asin(value); }
inline FP Acos(FP value) { return FP::Acos(value); }
inline FP Atan(FP value) { return FP::Atan(value); }
inline FP Atan2(FP y, FP x) { return FP::Atan2(y, x); }
inline FP Round(FP value) { return FP::Round(value); }
constexpr FP Abs(FP value) { return FP::Abs(value); }
constexpr FP Floor(FP value) { return FP::Floor(value); }

constexpr FP Ceiling(FP value) { return Floor(value + FP::FromRaw(FP::ONE - 1)); }
constexpr int Sign(FP value) { return value.CompareTo(FP::Zero); }
constexpr FP Min(FP val1, FP val2) { return val1 < val2 ? val1 : val2; }
constexpr FP Max(FP val1, FP val2) { return val1 > val2 ? val1 : val2; }
constexpr FP Max(FP val1, FP val2, FP val3) { return Max(Max(val1, val2), val3); }
constexpr FP Distance(FP value1, FP value2) { return Abs(value1 - value2); }
// clang-format on

/// The lower bound is tested first, which decides when the bounds are crossed.
constexpr FP Clamp(FP value, FP min, FP max) {
    return value < min ? min : Min(value, max);
}

constexpr FP Clamp01(FP value) {
    return Clamp(value, FP::Zero, FP::One);
}

/// The amount is clamped to [0, 1].
constexpr FP Lerp(FP value1, FP value2, FP amount) {
    return value1 + (value2 - value1) * Clamp01(amount);
}

/// How far `amount` lies from the first value to the second, in [0, 1]; zero when they are equal.
FP InverseLerp(FP value1, FP value2, FP amount);

FP Barycentric(FP value1, FP value2, FP value3, FP amount1, FP amount2);
FP Hermite(FP value1, FP tangent1, FP value2, FP tangent2, FP amount);

/// Eases in and out; the amount is clamped to [0, 1].
FP SmoothStep(FP value1, FP value2, FP amount);

/// The spline through four values, between the second and the third.
FP CatmullRom(FP value1, FP value2, FP value3, FP value4, FP amount);

FP MoveTowards(FP current, FP target, FP maxDelta);

/// Wraps `t` into [0, length). A length of zero leaves it as it is.
FP Repeat(FP t, FP length);

/// The shortest turn from one angle to another, in degrees within (-180, 180].
FP DeltaAngle(FP current, FP target);

/// MoveTowards for degrees, the short way round.
FP MoveTowardsAngle(FP current, FP target, float maxDelta);

/// One step of a critically damped approach that takes about `smoothTime` seconds and never
/// overshoots. The caller keeps `currentVelocity` from step to step.
FP SmoothDamp(FP current, FP target, FP& currentVelocity, FP smoothTime, FP maxSpeed,
              FP deltaTime = FP::EN2);

/// The same with no limit on the speed, over a hundredth of a second.
FP SmoothDamp(FP current, FP target, FP& currentVelocity, FP smoothTime);

/// Two to the power of x, saturating from 31 up.
FP Pow2(FP x);

/// These throw an ArgumentOutOfRangeError unless x is positive; so does Pow for a negative base.
FP Log2(FP x);
FP Ln(FP x);
FP Pow(FP b, FP exp);

}  // namespace QELM::Engine::Common::FixedPointMath::FMath
