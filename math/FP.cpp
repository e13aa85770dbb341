#include "math/FP.h"

#include <array>
#include <ostream>

#include "math/FMath.h"
#include "platform/core/Errors.h"
#include "platform/core/Text.h"

namespace QELM::Engine::Common::FixedPointMath {
namespace {

using FMath::Pi;
using FMath::PiOver2;

constexpr FP ThreeQuarterTurn = Pi + PiOver2;

/// Taylor's series to the seventh power, for angles up to a quarter turn.
FP SinSeries(FP angle) {
    constexpr FP OneSixth = FP::FromRaw(FP::ONE / 6);
    constexpr FP One120th = FP::FromRaw(FP::ONE / 120);
    constexpr FP One5040th = FP::FromRaw(FP::ONE / 5040);
    const FP square = angle * angle;
    const FP fourth = square * square;
    const FP sixth = fourth * square;
    return angle * (FP::One - square * OneSixth + fourth * One120th - sixth * One5040th);
}

/// Euler's series, for tangents from 0 to 1.
FP AtanSeries(FP z) {
    constexpr int MaxTerms = 28;
    const FP zSq = z * z;
    const FP zSqPlusOne = zSq + FP::One;
    FP dividend = 2 * zSq;
    FP divisor = 3 * zSqPlusOne;
    FP term = FP::One;
    FP sum = FP::One;
    for (int i = 0; i < MaxTerms && term != 0; ++i) {
        term *= dividend / divisor;
        sum += term;
        dividend += 2 * zSq;
        divisor += 2 * zSqPlusOne;
    }
    return sum * z / zSqPlusOne;
}

/// What `plain` gives, where values within a few steps of one come from a table that `plain`
/// itself filled, so that the answer is the same to the bit. Squares of vectors and rotations of
/// unit length land there, and they are normalised and inverted again and again. The table is
/// filled on first use so that nothing depends on the order of static initialisation.
template <auto plain>
FP NearOne(FP x) {
    constexpr int64_t Reach = 64;
    static const auto table = [] {
        std::array<FP, 2 * Reach + 1> answers{};
        for (size_t i = 0; i < answers.size(); ++i) {
            answers[i] = plain(FP::FromRaw(FP::ONE - Reach + static_cast<int64_t>(i)));
        }
        return answers;
    }();
    const uint64_t offset = static_cast<uint64_t>(x.Raw()) - (FP::ONE - Reach);
    return offset < table.size() ? table[offset] : plain(x);
}

}  // namespace

FP FP::ReciprocalRoot(FP x) {
    return NearOne<[](FP square) { return One / Sqrt(square); }>(x);
}

FP FP::Reciprocal(FP x) {
    return NearOne<[](FP divisor) { return One / divisor; }>(x);
}

FP FP::Round(FP x) {
    const FP integral = Floor(x);
    const FP fraction = x - integral;
    const bool odd = (integral.Raw() & ONE) != 0;
    return fraction > Half || (fraction == Half && odd) ? integral + One : integral;
}

FP FP::Sin(FP x) {
    FP angle = FromRaw(x.Raw() % PI_TIMES_2);
    if (angle < 0) {
        angle += PiTimes2;
    }
    if (angle > ThreeQuarterTurn) {
        return -SinSeries(PiTimes2 - angle);
    }
    if (angle > Pi) {
        return -SinSeries(angle - Pi);
    }
    return SinSeries(angle > PiOver2 ? Pi - angle : angle);
}

FP FP::Cos(FP x) {
    // Shifting toward zero cannot wrap.
    return Sin(x > 0 ? x - ThreeQuarterTurn : x + PiOver2);
}

FP FP::Atan(FP z) {
    const FP magnitude = Abs(z);
    const FP angle =
        magnitude > One ? PiOver2 - AtanSeries(One / magnitude) : AtanSeries(magnitude);
    return z < 0 ? -angle : angle;
}

FP FP::Atan2(FP y, FP x) {
    constexpr FP Correction = 28 * EN2;
    constexpr FP SquareLimit = 46340;
    if (x == 0) {
        return PiOver2 * FMath::Sign(y);
    }
    const FP z = y / x;
    if (Abs(z) < One) {
        const FP angle = z / (One + Correction * z * z);
        if (x > 0) {
            return angle;
        }
        return y < 0 ? angle - Pi : angle + Pi;
    }
    // Near the y axis the square would wrap, and the correction no longer shows beside it.
    const FP fromAxis = Abs(z) < SquareLimit ? z / (z * z + Correction) : One / z;
    const FP angle = PiOver2 - fromAxis;
    return y < 0 ? angle - Pi : angle;
}

FP FP::Asin(FP x) {
    return PiOver2 - Acos(x);
}

FP FP::Acos(FP x) {
    if (Abs(x) >= One + Epsilon) {
        throw Platform::ArgumentOutOfRangeError("Must between -FP.One and FP.One", "x");
    }
    x = FMath::Clamp(x, -One, One);
    if (x == 0) {
        return PiOver2;
    }
    const FP angle = Atan(Sqrt(One - x * x) / x);
    return x < 0 ? angle + Pi : angle;
}

std::string FP::ToString() const {
    return Platform::Text::FromFloat(AsFloat());
}

std::string FP::ToString(std::string_view format) const {
    return Platform::Text::FromFloat(AsFloat(), format);
}

void FP::ThrowNegativeRoot() {
    throw Platform::ArgumentOutOfRangeError("Negative value passed to Sqrt", "x");
}

std::ostream& operator<<(std::ostream& stream, FP value) {
    return stream << value.ToString() << " (raw " << value.Raw() << ")";
}

}  // namespace QELM::Engine::Common::FixedPointMath
