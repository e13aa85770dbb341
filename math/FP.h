#pragma once

#include <cmath>
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <type_traits>

#include "math/SaturatingCast.h"

namespace QELM::Engine::Common::FixedPointMath {

/// The simulation's number: 32 integer and 32 fraction bits, with the same results on every
/// machine. Sums and products wrap, quotients saturate, and dividing by zero gives -1.
///
/// Products round down, so regrouping a formula or moving a sign can change its last bit.
class FP {
public:
    static constexpr int NUM_BITS = 64;
    static constexpr int FRACTIONAL_PLACES = 32;

    // Raw values, for use with FromRaw.
    static constexpr int64_t ONE = int64_t{1} << FRACTIONAL_PLACES;
    static constexpr int64_t HALF = ONE / 2;
    static constexpr int64_t TEN = 10 * ONE;
    static constexpr int64_t PI = 0x3243F6A88;
    static constexpr int64_t PI_OVER_2 = 0x1921FB544;
    static constexpr int64_t PI_TIMES_2 = 0x6487ED511;
    static constexpr int64_t LN2 = 0xB17217F7;
    static constexpr int64_t LOG2MAX = 31 * ONE;
    static constexpr int64_t LOG2MIN = -32 * ONE;
    static constexpr int64_t MAX_VALUE = INT64_MAX;
    static constexpr int64_t MIN_VALUE = INT64_MIN;

    static const FP Zero, One, Half;
    static const FP PiTimes2, Deg2Rad, Rad2Deg;
    static const FP Ln2, Log2Max, Log2Min;

    /// Where saturating operations stop. PositiveInfinity lies one step above MaxValue.
    static const FP MaxValue, MinValue, PositiveInfinity;

    /// ENn is the value nearest to ten to the minus n; Epsilon is EN3.
    static const FP EN2, EN3, EN4, EN6, EN8, Epsilon;

    constexpr FP() = default;
    constexpr FP(int value) : _serializedValue(value * ONE) {}

    /// Truncates toward zero and saturates; NaN gives zero. FP(0.1), FP(0.1f) and One / 10 are
    /// three different numbers. Wider integers do not convert: they could be meant as raw values.
    constexpr FP(float value) : FP(static_cast<double>(value)) {}
    constexpr FP(double value) : _serializedValue(SaturatingCast<int64_t>(value * ONE)) {}

    static constexpr FP FromRaw(int64_t raw) {
        FP result;
        result._serializedValue = raw;
        return result;
    }

    /// The number times 2^32.
    constexpr int64_t Raw() const { return _serializedValue; }

    /// Rounds down: -0.25 gives -1.
    constexpr int AsInt() const { return static_cast<int>(_serializedValue >> FRACTIONAL_PLACES); }
    constexpr float AsFloat() const { return static_cast<float>(_serializedValue) * 0x1p-32f; }
    constexpr double AsDouble() const { return static_cast<double>(_serializedValue) * 0x1p-32; }
    constexpr explicit operator int() const { return AsInt(); }
    constexpr explicit operator int64_t() const { return AsInt(); }
    constexpr explicit operator float() const { return AsFloat(); }

    friend constexpr FP operator+(FP x, FP y) { return FromBits(x.Bits() + y.Bits()); }
    friend constexpr FP operator-(FP x, FP y) { return FromBits(x.Bits() - y.Bits()); }

    friend constexpr FP operator*(FP x, FP y) {
        const __int128 product = static_cast<__int128>(x._serializedValue) * y._serializedValue;
        return FromRaw(static_cast<int64_t>(product >> FRACTIONAL_PLACES));
    }

    /// Rounds to the nearest step, ties away from zero.
    friend constexpr FP operator/(FP x, FP y) {
        const uint64_t dividend = x.Magnitude();
        const uint64_t divisor = y.Magnitude();
        const bool negative = (x._serializedValue ^ y._serializedValue) < 0;
        if (dividend >> (FRACTIONAL_PLACES - 1) >= divisor) [[unlikely]] {
            return divisor == 0 ? FP(-1) : FromRaw(negative ? -SaturatedRaw : SaturatedRaw);
        }
        const auto scaled = static_cast<unsigned __int128>(dividend) << FRACTIONAL_PLACES;
        const uint64_t quotient = NarrowQuotient(scaled + divisor / 2, divisor);
        return FromBits(negative ? -quotient : quotient);
    }

    constexpr FP operator-() const {
        return FromRaw(_serializedValue == MIN_VALUE ? SaturatedRaw : -_serializedValue);
    }

    constexpr FP& operator+=(FP other) { return *this = *this + other; }
    constexpr FP& operator-=(FP other) { return *this = *this - other; }
    constexpr FP& operator*=(FP other) { return *this = *this * other; }
    constexpr FP& operator/=(FP other) { return *this = *this / other; }

    friend constexpr bool operator==(FP, FP) = default;
    friend constexpr std::strong_ordering operator<=>(FP, FP) = default;
    constexpr bool Equals(FP other) const { return *this == other; }

    /// -1, 0 or 1 as this number is below, at or above `other`.
    constexpr int CompareTo(FP other) const { return (*this > other) - (*this < other); }

    constexpr int GetHashCode() const { return static_cast<int>(Bits() ^ (Bits() >> 32)); }

    static constexpr FP Abs(FP x) { return x._serializedValue < 0 ? -x : x; }
    static constexpr FP Floor(FP x) { return FromRaw(x._serializedValue & -ONE); }

    /// The nearest whole number, ties to the even one.
    static FP Round(FP x);

    /// The nearest value to the root. Throws an ArgumentOutOfRangeError below zero.
    static FP Sqrt(FP x);

    /// One / Sqrt(x) and One / x, bit for bit. Vectors and rotations are often normalised and
    /// inverted when already of unit length, so values within a few steps of one take their answer
    /// from a table filled by that very sum, and skip the root and the division.
    static FP ReciprocalRoot(FP x);
    static FP Reciprocal(FP x);

    // Angles are radians. The approximations are coarse, and game data is tuned to them: Cos(0)
    // is 0.99984, and Atan2 is off by up to 0.005.
    static FP Sin(FP x);
    static FP Cos(FP x);
    static FP Atan(FP z);
    static FP Atan2(FP y, FP x);

    /// These forgive an argument less than Epsilon beyond -1 or 1, and throw an
    /// ArgumentOutOfRangeError for one further out.
    static FP Asin(FP x);
    static FP Acos(FP x);

    /// The text of AsFloat(), in the general form or in a numeric format such as "0.00" or "f1".
    std::string ToString() const;
    std::string ToString(std::string_view format) const;

private:
    static constexpr int64_t SaturatedRaw = MAX_VALUE - 1;

    // Only unsigned arithmetic is allowed to wrap.
    constexpr uint64_t Bits() const { return static_cast<uint64_t>(_serializedValue); }
    static constexpr FP FromBits(uint64_t bits) { return FromRaw(static_cast<int64_t>(bits)); }
    constexpr uint64_t Magnitude() const { return _serializedValue < 0 ? -Bits() : Bits(); }

    /// The quotient, rounded down, of a dividend by a divisor that leaves one that fits 64 bits.
    /// Division keeps to that: a dividend below 2^31 divisors, so scaled below 2^63 of them, and
    /// half a divisor added, is below 2^64 of them. So the processor's divide of 128 bits by 64,
    /// which gives the same quotient, serves, where the compiler would call its general division
    /// of 128 bits out of line.
    static constexpr uint64_t NarrowQuotient(unsigned __int128 dividend, uint64_t divisor) {
#if defined(__x86_64__) && defined(__GNUC__)
        if (!std::is_constant_evaluated()) {
            uint64_t quotient;
            uint64_t remainder;
            asm("divq %[divisor]"
                : "=a"(quotient), "=d"(remainder)
                : "a"(static_cast<uint64_t>(dividend)),
                  "d"(static_cast<uint64_t>(dividend >> 64)), [divisor] "rm"(divisor)
                : "cc");
            return quotient;
        }
#endif
        return static_cast<uint64_t>(dividend / divisor);
    }

    [[noreturn]] static void ThrowNegativeRoot();

    int64_t _serializedValue = 0;
};

inline constexpr FP FP::Zero = 0;
inline constexpr FP FP::One = FromRaw(ONE);
inline constexpr FP FP::Half = FromRaw(HALF);
inline constexpr FP FP::PiTimes2 = FromRaw(PI_TIMES_2);
inline constexpr FP FP::Deg2Rad = FromRaw(PI) / 180;
inline constexpr FP FP::Rad2Deg = 180 / FromRaw(PI);
inline constexpr FP FP::Ln2 = FromRaw(LN2);
inline constexpr FP FP::Log2Max = FromRaw(LOG2MAX);
inline constexpr FP FP::Log2Min = FromRaw(LOG2MIN);
inline constexpr FP FP::MaxValue = FromRaw(SaturatedRaw);
inline constexpr FP FP::MinValue = FromRaw(-SaturatedRaw);
inline constexpr FP FP::PositiveInfinity = FromRaw(MAX_VALUE);
inline constexpr FP FP::EN2 = One / 100;
inline constexpr FP FP::EN3 = One / 1'000;
inline constexpr FP FP::EN4 = One / 10'000;
inline constexpr FP FP::EN6 = One / 1'000'000;
inline constexpr FP FP::EN8 = One / 100'000'000;
inline constexpr FP FP::Epsilon = EN3;

inline FP FP::Sqrt(FP x) {
    if (x._serializedValue < 0) [[unlikely]] {
        ThrowNegativeRoot();
    }
    // The processor's root is within a tenth of a step, so the answer is its whole part or the
    // next step up. The remainder tells which; it is small enough to survive the wrapping.
    const auto root =
        static_cast<int64_t>(std::sqrt(static_cast<double>(x._serializedValue)) * 0x1p16);
    const auto square = static_cast<uint64_t>(root) * static_cast<uint64_t>(root);
    const auto remainder = static_cast<int64_t>((x.Bits() << FRACTIONAL_PLACES) - square);
    return FromRaw(root + (remainder > root));
}

/// Shows the raw value too, since neighbouring numbers have the same text.
std::ostream& operator<<(std::ostream& stream, FP value);

}  // namespace QELM::Engine::Common::FixedPointMath
