/*
 * Works out interpolation, smoothing, angle, power and logarithm functions in fixed-point
 * arithmetic. Both SmoothDamp overloads prepare their limits and leave the step to Damp,
 * MoveTowardsAngle reduces to MoveTowards, and Pow goes through Log2 and Pow2. Nothing is kept
 * between calls, so a smoothed velocity lives with the caller.
 */
#include "math/FMath.h"

#include <bit>

#include "platform/core/Errors.h"

namespace QELM::Engine::Common::FixedPointMath::FMath {
namespace {

/// A cheap stand-in for e to the minus x.
FP Decay(FP x) {
    constexpr FP Quadratic = 0.48;
    constexpr FP Cubic = 0.235;
    return FP::One / (FP::One + x + Quadratic * x * x + Cubic * x * x * x);
}

FP UsableSmoothTime(FP smoothTime) {
    // Damp divides by this time, so zero and negative values are raised to a small positive one.
    return Max(FP::EN4, smoothTime);
}

FP Damp(FP current, FP target, FP& velocity, FP smoothTime, FP maxChange, FP deltaTime) {
    const FP omega = 2 / smoothTime;
    const FP decay = Decay(omega * deltaTime);
    const FP change = Clamp(current - target, -maxChange, maxChange);
    const FP drift = (velocity + omega * change) * deltaTime;
    // From rest at 0 towards 10, with a smooth time of 1 and a step of 0.02, omega is 2, decay
    // about 0.9608, change -10 and drift -0.4, so output is 10 - 10.4 * 0.9608, about 0.008.
    const FP output = current - change + (change + drift) * decay;

    // The two sides agree when the step has passed the target: from 0 towards 10, an output of
    // 10.2 becomes 10 and the velocity drops to zero.
    const bool overshot = (target - current > 0) == (output > target);
    velocity = overshot ? FP::Zero : (velocity - omega * drift) * decay;
    return overshot ? target : output;
}

FP Pow2NonNegative(FP x) {
    if (x >= FP::Log2Max) {
        return FP::MaxValue;
    }
    // The series of e^(fraction ln 2), until its terms underflow.
    const FP fraction = x - Floor(x);
    FP sum = FP::One;
    FP term = FP::One;
    for (int i = 1; term != 0; ++i) {
        term = fraction * term * FP::Ln2 / i;
        sum += term;
    }
    // The shift multiplies by two to the whole part: for 2.5 the series gives about 1.414, and two
    // places to the left make about 5.657.
    return FP::FromRaw(sum.Raw() << x.AsInt());
}

}  // namespace

FP InverseLerp(FP value1, FP value2, FP amount) {
    return value1 == value2 ? FP::Zero : Clamp01((amount - value1) / (value2 - value1));
}

FP Barycentric(FP value1, FP value2, FP value3, FP amount1, FP amount2) {
    return value1 + (value2 - value1) * amount1 + (value3 - value1) * amount2;
}

FP Hermite(FP value1, FP tangent1, FP value2, FP tangent2, FP amount) {
    const FP squared = amount * amount;
    const FP cubed = squared * amount;
    return value1 + tangent1 * amount +
           (3 * value2 - 3 * value1 - 2 * tangent1 - tangent2) * squared +
           (2 * value1 - 2 * value2 + tangent2 + tangent1) * cubed;
}

FP SmoothStep(FP value1, FP value2, FP amount) {
    return Hermite(value1, FP::Zero, value2, FP::Zero, Clamp01(amount));
}

FP CatmullRom(FP value1, FP value2, FP value3, FP value4, FP amount) {
    const FP squared = amount * amount;
    const FP cubed = squared * amount;
    return FP::Half * (2 * value2 + (value3 - value1) * amount +
                       (2 * value1 - 5 * value2 + 4 * value3 - value4) * squared +
                       (3 * value2 - value1 - 3 * value3 + value4) * cubed);
}

FP MoveTowards(FP current, FP target, FP maxDelta) {
    const FP gap = target - current;
    return Abs(gap) <= maxDelta ? target : current + maxDelta * Sign(gap);
}

FP Repeat(FP t, FP length) {
    return t - Floor(t / length) * length;
}

FP DeltaAngle(FP current, FP target) {
    // From 350 to 10 the difference of -340 wraps to 20; from 10 to 350 it is 340, more than a
    // half turn, and becomes -20.
    const FP delta = Repeat(target - current, 360);
    return delta <= 180 ? delta : delta - 360;
}

FP MoveTowardsAngle(FP current, FP target, float maxDelta) {
    return MoveTowards(current, current + DeltaAngle(current, target), maxDelta);
}

FP SmoothDamp(FP current, FP target, FP& currentVelocity, FP smoothTime, FP maxSpeed,
              FP deltaTime) {
    const FP time = UsableSmoothTime(smoothTime);
    return Damp(current, target, currentVelocity, time, maxSpeed * time, deltaTime);
}

FP SmoothDamp(FP current, FP target, FP& currentVelocity, FP smoothTime) {
    return Damp(current, target, currentVelocity, UsableSmoothTime(smoothTime), Infinity, FP::EN2);
}

FP Pow2(FP x) {
    return x < 0 ? FP::One / Pow2NonNegative(-x) : Pow2NonNegative(x);
}

FP Log2(FP x) {
    if (x <= 0) {
        throw Platform::ArgumentOutOfRangeError("Non-positive value passed to Ln", "x");
    }
    const int highestBit = FP::NUM_BITS - 1 - std::countl_zero(static_cast<uint64_t>(x.Raw()));
    const int exponent = highestBit - FP::FRACTIONAL_PLACES;
    // Brings the highest set bit to the units place, which leaves a mantissa in [1, 2): 10 gives
    // the exponent 3 and the mantissa 1.25.
    FP mantissa = FP::FromRaw(exponent < 0 ? x.Raw() << -exponent : x.Raw() >> exponent);

    // Squaring doubles the logarithm, which brings its next binary digit before the point.
    FP result = exponent;
    for (int64_t digit = FP::HALF; digit != 0; digit >>= 1) {
        mantissa *= mantissa;
        if (mantissa >= 2) {
            mantissa *= FP::Half;
            result += FP::FromRaw(digit);
        }
    }
    return result;
}

FP Ln(FP x) {
    return Log2(x) * FP::Ln2;
}

FP Pow(FP b, FP exp) {
    // Tested first, so zero to the power of zero is one. A negative base with any other exponent
    // reaches Log2 and throws there.
    if (b == FP::One || exp == 0) {
        return FP::One;
    }
    if (b == 0) {
        return exp < 0 ? FP::MaxValue : FP::Zero;
    }
    return Pow2(exp * Log2(b));
}

}  // namespace QELM::Engine::Common::FixedPointMath::FMath
