/*
 * Pins the fixed-point numbers and their maths to exact raw values, where one is 2^32, and checks
 * the results against wider integers or double-precision functions. Tables of cases go through
 * ExpectRaws, which compares bits, so a change in rounding by a single step fails. Loops add
 * random values from fixed seeds, which makes a failure repeatable. Ordinary sums and products
 * wrap, while division and conversion from reals saturate, and several tests depend on that
 * difference.
 */
#include <random>

#include "tests/math/Support.h"

namespace QELM::Engine::Common::FixedPointMath {
namespace {

static_assert(sizeof(FP) == 8 && std::is_trivially_copyable_v<FP> && FP().Raw() == 0);
// A 64-bit integer might be meant as raw bits or as a whole number, so neither type converts
// silently.
static_assert(!std::is_convertible_v<int64_t, FP> && !std::is_convertible_v<size_t, FP>);
static_assert(!std::is_convertible_v<FP, float> && !std::is_convertible_v<FP, int>);

// This is INT64_MIN, two steps below FP::MinValue, and is used to reach the overflow edges.
constexpr FP Lowest = Raw(FP::MIN_VALUE);
constexpr FP Pi = FMath::Pi;

// A plain number in the first place converts to FP implicitly, so such a row tests the conversion
// itself.
struct Case {
    FP actual;
    int64_t expected;
};

void ExpectRaws(std::initializer_list<Case> cases) {
    int index = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual.Raw(), c.expected) << "case " << index;
        ++index;
    }
}

/// Raw values of every size and both signs.
FP AnyValue(std::mt19937_64& random) {
    // The signed shift by 0 to 63 bits spreads the sizes evenly; unshifted words would nearly all
    // be huge. At 63 only 0 or -1 is left.
    const auto bits = static_cast<int64_t>(random());
    return Raw(bits >> (random() % 64));
}

TEST(FP, ConstantsHaveTheirExactBits) {
    ExpectRaws({{FP::Deg2Rad, 74961321},
                {FP::Rad2Deg, 246083499217},
                {FP::EN2, 42949673},
                {FP::Epsilon, 4294967},
                {FP::EN4, 429497},
                {FP::EN6, 4295},
                {FP::EN8, 43},
                {FP::MaxValue, INT64_MAX - 1},
                {FP::MinValue, INT64_MIN + 2}});
}

// 0.1 * 2^32 is 429496729.6, which conversion cuts to 429496729, while the division One / 10
// rounds it to 429496730.
TEST(FP, RealsConvertByTruncatingAndSaturating) {
    ExpectRaws({{0.1, 429496729},
                {0.1f, 429496736},
                {FP::One / 10, 429496730},
                {-4e-10f, -1},
                {1e30f, INT64_MAX},
                {-1e30f, INT64_MIN},
                {2147483648.0, INT64_MAX},
                {-2147483648.0, INT64_MIN},
                {std::nanf(""), 0},
                {INT32_MIN, INT64_MIN}});
    // Going back to an integer floors instead of truncating, so -0.25 becomes -1.
    EXPECT_EQ(FP(-0.25).AsInt(), -1);
    EXPECT_EQ(static_cast<int64_t>(FP(-0.5)), -1);
    // Through a double this would round twice, down to 2^28.
    EXPECT_EQ(Raw((int64_t{1} << 60) + (int64_t{1} << 36) + 1).AsFloat(), 0x1.000002p28f);
}

// A product drops its low bits by flooring, so half of raw -1 is -1 and not 0. 65536 * 65536 needs
// raw 2^64, which wraps to 0. INT64_MIN has no positive twin, so its negation and Abs give
// INT64_MAX - 1.
TEST(FP, SumsAndProductsWrapWhileNegationSaturates) {
    ExpectRaws({{FP::MaxValue + Raw(2), INT64_MIN},
                {Lowest - Raw(1), INT64_MAX},
                {Raw(-1) * FP::Half, -1},
                {Raw(1) * -FP::Half, -1},
                {FP::Epsilon * 1000, 4294967000},
                {FP(65536) * 65536, 0},
                {-Lowest, INT64_MAX - 1},
                {FP::Abs(Lowest), INT64_MAX - 1},
                {FP::Abs(Lowest + Raw(1)), INT64_MAX}});
}

// Division by zero neither throws nor saturates: it gives -1 whatever the dividend's sign. A
// quotient too large stops at INT64_MAX - 1 or its negative, which is why Lowest / 1 comes out as
// INT64_MIN + 2.
TEST(FP, DivisionRoundsTiesAwayFromZeroAndSaturates) {
    ExpectRaws({{FP::One / 3, 1431655765},
                {FP(-1) / 3, -1431655765},
                {FP(2) / 3, 2863311531},
                {Raw(5) / 2, 3},
                {Raw(5) / -2, -3},
                {FP::One / 0, -FP::ONE},
                {FP::Zero / 0, -FP::ONE},
                {FP::MinValue / 0, -FP::ONE},
                {FP::MaxValue / FP::Half, INT64_MAX - 1},
                {Lowest / 1, INT64_MIN + 2},
                {FP::PositiveInfinity / 1, INT64_MAX},
                {Lowest / Lowest, FP::ONE}});
}

// Random pairs, and pairs about the edges: the largest quotients that do not saturate, the
// smallest divisors and dividends, and ties.
TEST(FP, DivisionAgreesWithRoundingOneExtraBit) {
    // Shifting by 33 rather than 32 keeps one extra quotient bit, and adding 1 before halving
    // rounds a tie away from zero. For Raw(5) / 2 the doubled quotient is 5, and (5 + 1) / 2 is 3.
    // A doubled size of 2^64 or more means saturation. The divisor must not be zero.
    const auto expectQuotient = [](FP x, FP y) {
        const __int128 doubled = (static_cast<__int128>(x.Raw()) << 33) / y.Raw();
        const __int128 size = doubled < 0 ? -doubled : doubled;
        const int64_t rounded =
            size >> 64 ? FP::MaxValue.Raw() : static_cast<int64_t>((size + 1) / 2);
        ASSERT_EQ((x / y).Raw(), doubled < 0 ? -rounded : rounded) << x << " / " << y;
    };
    std::mt19937_64 random(1);
    for (int i = 0; i < 100'000; ++i) {
        const FP x = AnyValue(random);
        const FP y = AnyValue(random);
        if (y != 0) {
            expectQuotient(x, y);
        }
    }
    std::vector<int64_t> edges = {1,
                                  2,
                                  3,
                                  FP::HALF,
                                  FP::ONE - 1,
                                  FP::ONE,
                                  FP::ONE + 1,
                                  INT64_MAX - 1,
                                  INT64_MAX,
                                  INT64_MIN,
                                  INT64_MIN + 1};
    // The first round adds 0 to the edges, so the loops below have to skip zero divisors.
    for (int shift = 0; shift < 63; shift += 7) {
        edges.push_back(int64_t{1} << shift);
        edges.push_back((int64_t{1} << shift) - 1);
    }
    // Walks a copy, because the pushes inside may reallocate edges and would invalidate its
    // iterators.
    for (const int64_t divisor : std::vector(edges)) {
        // Dividends of the largest quotients short of saturation, and about them.
        const auto wide = static_cast<__int128>(divisor);
        // A dividend of |divisor| * 2^31 has raw quotient 2^63, the first that does not fit, so
        // one step less is the largest that does. The 128-bit type also lets INT64_MIN be negated.
        const auto most = (wide < 0 ? -wide : wide) << 31;
        for (const __int128 dividend : {most - 1, most - 2, most / 2, most / 3 + 1}) {
            if (dividend > 0 && dividend <= INT64_MAX) {
                edges.push_back(static_cast<int64_t>(dividend));
            }
        }
    }
    for (const int64_t x : edges) {
        for (const int64_t y : edges) {
            if (y != 0) {
                expectQuotient(FP::FromRaw(x), FP::FromRaw(y));
                expectQuotient(FP::FromRaw(x), -FP::FromRaw(y));
            }
        }
    }
}

TEST(FP, RoundTakesTiesToEven) {
    const struct {
        FP value;
        int expected;
    } cases[] = {{0.5, 0},  {1.5, 2},   {2.5, 2},    {2.75, 3},
                 {-0.5, 0}, {-1.5, -2}, {-2.25, -2}, {-3.5, -4}};
    for (const auto& c : cases) {
        EXPECT_EQ(FP::Round(c.value), c.expected) << c.value;
    }
}

TEST(FP, SqrtIsTheNearestStep) {
    ExpectRaws({{FP::Sqrt(0), 0},
                {FP::Sqrt(Raw(1)), 65536},
                {FP::Sqrt(1), FP::ONE},
                {FP::Sqrt(2), 6074001000},
                {FP::Sqrt(FP::MaxValue), 199032864766430},
                {FP::Sqrt(Raw(8564558723669200691)), 191792856026576}});
    std::mt19937_64 random(2);
    for (int i = 0; i < 100'000; ++i) {
        const FP x = FP::Abs(AnyValue(random));
        // The raw root r should be within half a step of the root of x * 2^32. Multiplied by two
        // and squared, that is (2r - 1)^2 < x * 2^34 < (2r + 1)^2, which needs no rounding. Zero
        // is let off the lower bound, since (-1)^2 is not below 0.
        const __int128 twiceRoot = 2 * static_cast<__int128>(FP::Sqrt(x).Raw());
        const __int128 fourSquares = static_cast<__int128>(x.Raw()) << 34;
        ASSERT_TRUE(x == 0 || (twiceRoot - 1) * (twiceRoot - 1) < fourSquares) << x;
        ASSERT_TRUE(fourSquares < (twiceRoot + 1) * (twiceRoot + 1)) << x;
    }
    EXPECT_THAT([] { FP::Sqrt(Raw(-1)); }, ThrowsOutOfRange("Negative value passed to Sqrt", "x"));
}

TEST(FP, ReciprocalsAreOneOverTheValueAndItsRoot) {
    // Both functions must match the plain division bit for bit, including at zero, where each
    // gives -1.
    const auto expectPlain = [](FP x) {
        ASSERT_EQ(FP::ReciprocalRoot(x).Raw(), (FP::One / FP::Sqrt(x)).Raw()) << x;
        ASSERT_EQ(FP::Reciprocal(x).Raw(), (FP::One / x).Raw()) << x;
    };
    // Every square near one, well past the ends of the table, and the edges of the range.
    for (int64_t step = -4096; step <= 4096; ++step) {
        expectPlain(Raw(FP::ONE + step));
    }
    for (const FP x : {FP(0), Raw(1), FP::Half, FP(2), FP(4), FP::MaxValue, Raw(FP::ONE / 4)}) {
        expectPlain(x);
    }
    // Negative values go to Reciprocal alone, as ReciprocalRoot throws for them.
    for (const FP x : {FP(-1), Raw(-FP::ONE - 64), Lowest, Raw(FP::ONE - 65 - (1LL << 62))}) {
        ASSERT_EQ(FP::Reciprocal(x).Raw(), (FP::One / x).Raw()) << x;
    }
    std::mt19937_64 random(5);
    for (int i = 0; i < 100'000; ++i) {
        const FP any = AnyValue(random);
        ASSERT_EQ(FP::Reciprocal(any).Raw(), (FP::One / any).Raw()) << any;
        expectPlain(FP::Abs(any));
        // Squares of vectors made of unit length, as normalising gives them.
        const auto coordinate = [&] { return Raw(static_cast<int64_t>(random()) >> 24); };
        // The shift by 24 keeps each coordinate within 128 in size, so the squared length stays
        // far below the overflow limit.
        const FVector v{coordinate(), coordinate(), coordinate()};
        if (!v.IsNearlyZero()) {
            expectPlain(v.normalized().sqrMagnitude());
        }
    }
    EXPECT_THAT([] { FP::ReciprocalRoot(Raw(-1)); },
                ThrowsOutOfRange("Negative value passed to Sqrt", "x"));
}

// These are the approximations' own bits, not the true values. Sin and Cos peak at 4294293425,
// about 0.99984, and Atan2(1, 1) is about 0.7895 where the exact angle is 0.7854. The tolerances
// of the next test allow for this.
TEST(FP, TrigonometryKeepsItsCoarseBits) {
    ExpectRaws({{FP::Sin(0), 0},
                {FP::Sin(Pi), 0},
                {FP::Sin(1), 3614078632},
                {FP::Sin(1 - 5 * FP::PiTimes2), 3614078632},
                {FP::Sin(-FMath::PiOver2), -4294293425},
                {FP::Cos(0), 4294293425},
                {FP::Cos(Pi), -4294293425},
                {FP::Atan(0), 0},
                {FP::Atan(1), 3373259411},
                {FP::Atan2(1, 1), 3391075653},
                {FP::Atan2(1, -1), 10101962051},
                {FP::Atan2(-1, -1), -10101962051},
                {FP::Atan2(0, -1), FP::PI},
                {FP::Atan2(0, 0), 0},
                {FP::Atan2(-1, 0), -FP::PI_OVER_2},
                {FP::Acos(1), 0},
                {FP::Acos(-1), FP::PI},
                {FP::Acos(0.5), 4497679239},
                {FP::Acos(1.0005), 0},
                {FP::Asin(-1.0005), -FP::PI_OVER_2}});
    // Acos and Asin accept a small excess, so 1.0005 counts as 1 above, but a whole Epsilon, about
    // 0.001, is refused.
    for (const FP x : {1 + FP::Epsilon, -1 - FP::Epsilon, Lowest}) {
        EXPECT_THAT([=] { FP::Acos(x); }, ThrowsOutOfRange("Must between -FP.One and FP.One", "x"));
    }
}

TEST(FP, TrigonometryHoldsAllRoundTheCircle) {
    for (double angle = -7; angle < 7; angle += 0.01) {
        const double sine = std::sin(angle);
        const double cosine = std::cos(angle);
        ASSERT_NEAR(FP::Sin(angle).AsDouble(), sine, 2e-4) << angle;
        ASSERT_NEAR(FP::Cos(angle).AsDouble(), cosine, 2e-4) << angle;
        ASSERT_NEAR(FP::Atan(angle).AsDouble(), std::atan(angle), 1e-7) << angle;
        ASSERT_NEAR(FP::Atan2(sine, cosine).AsDouble(), std::atan2(sine, cosine), 5e-3) << angle;
    }
}

TEST(FP, Atan2StaysSoundBesideTheYAxis) {
    // The quotient y / x is huge here. 46341 squared just passes 2^31, where FP ends, and 46339
    // squared just fits, so both sides of an overflowing square are tried.
    for (const FP x : {Raw(1), Raw(-1), Raw(5000), FP::One / 46341, FP::One / -46339}) {
        for (const int y : {1, -1}) {
            EXPECT_NEAR(FP::Atan2(y, x).AsDouble(), std::atan2(y, x.AsDouble()), 1e-8) << x;
        }
    }
}

TEST(FP, TextOrderAndHash) {
    EXPECT_EQ(FP(120).ToString(), "120");
    EXPECT_EQ((FP::One / 3).ToString(), "0.3333333");
    EXPECT_EQ(FP(-2.5).ToString("0.00"), "-2.50");
    EXPECT_EQ(Lowest.CompareTo(FP::MaxValue), -1);
    // The hash is the exclusive or of the two halves: 5 and 3 give 6.
    EXPECT_EQ(Raw(0x0000000500000003).GetHashCode(), 6);
}

// With reversed limits Clamp tests the lower one first: 5 is below 10 and gives 10, while 15
// passes that test and is cut to 0. Lerp limits its fraction to 0 through 1, and InverseLerp gives
// 0 for equal ends.
TEST(FMath, ClampsAndInterpolates) {
    ExpectRaws({{FMath::Clamp(5, 10, 0), FP::TEN},
                {FMath::Clamp(15, 10, 0), 0},
                {FMath::Lerp(0, 10, 2), FP::TEN},
                {FMath::Lerp(0, 10, -1), 0},
                {FMath::InverseLerp(3, 3, 7), 0},
                {FMath::InverseLerp(6, 2, 4), FP::HALF},
                {FMath::Ceiling(-0.5), 0},
                {FMath::Ceiling(Raw(1)), FP::ONE},
                {FMath::Barycentric(1, 5, 15, 0.5, 0.5), FP::TEN},
                {FMath::Hermite(0.3, 7, 10, -0.1, 1), FP::TEN},
                {FMath::SmoothStep(0, 64, 0.25), FP::TEN},
                {FMath::Hermite(0.3, 7, 10, -0.1, 0.7), 35908074079},
                {FMath::CatmullRom(0.3, 7, 10, -0.1, 0.7), 43720190095}});
}

// From 10 to 350 the short way is -20, so a step of 3 leads down to 7. An exact half turn comes
// out as +180, and Repeat with length 0 returns its input.
TEST(FMath, AnglesGoTheShortWayRound) {
    EXPECT_EQ(FMath::DeltaAngle(0, 270), -90);
    EXPECT_EQ(FMath::DeltaAngle(0, 540), 180);
    EXPECT_EQ(FMath::DeltaAngle(10, -10), -20);
    EXPECT_EQ(FMath::Repeat(-1, 360), 359);
    EXPECT_EQ(FMath::Repeat(7, 0), 7);
    EXPECT_EQ(FMath::MoveTowards(0, 2, 3), 2);
    EXPECT_EQ(FMath::MoveTowardsAngle(10, 350, 3), 7);
}

// Powers of fractions or of bases other than two are approximate: Pow(3, 2) is 32 raw steps short
// of 9. A zero base has its own results, but a negative one throws even for a whole exponent.
TEST(FMath, PowersAndLogarithms) {
    ExpectRaws({{FMath::Pow2(0), FP::ONE},
                {FMath::Pow2(1), 2 * FP::ONE},
                {FMath::Pow2(-1), FP::HALF},
                {FMath::Pow2(-2), 0x40000000},
                {FMath::Pow2(0.5), 6074000998},
                {FMath::Pow2(31), INT64_MAX - 1},
                {FMath::Pow2(-31), 2},
                {FMath::Log2(1), 0},
                {FMath::Log2(Raw(1)), FP::LOG2MIN},
                {FMath::Log2(3), 6807362105},
                {FMath::Ln(2), 2977044471},
                {FMath::Pow(2, 10), 1024 * FP::ONE},
                {FMath::Pow(3, 2), 38654705632},
                {FMath::Pow(0, -1), INT64_MAX - 1},
                {FMath::Pow(0, 0), FP::ONE},
                {FMath::Pow(0, 2), 0}});
    EXPECT_THAT([] { FMath::Log2(0); }, ThrowsOutOfRange("Non-positive value passed to Ln", "x"));
    EXPECT_THAT([] { FMath::Pow(-2, 2); },
                ThrowsOutOfRange("Non-positive value passed to Ln", "x"));
}

TEST(FMath, SmoothDampApproachesWithoutOvershooting) {
    FP velocity = 0.7;
    const FP next = FMath::SmoothDamp(1, 10, velocity, 0.3, 4, 0.1);
    ExpectRaws({{next, 5197204154}, {velocity, 12263176001}});

    // This speed would carry the value past 2, so the result stops exactly on the target and the
    // velocity is cleared.
    velocity = 1000;
    EXPECT_EQ(FMath::SmoothDamp(1, 2, velocity, 1, 100), 2);
    EXPECT_EQ(velocity, 0);
    // With a zero time step, 0 / 0 would give a velocity of -1 under FP division; 0 is expected.
    EXPECT_EQ(FMath::SmoothDamp(2, 2, velocity, 1, 100, 0), 2);
    EXPECT_EQ(velocity, 0);

    // With no limit on the speed, a long smoothing time must not wrap the limit on the change.
    FP limitedVelocity = 0;
    // The calls above left velocity at 0, so both runs start from rest and differ only in their
    // speed limit.
    EXPECT_EQ(FMath::SmoothDamp(0, 100, velocity, 2),
              FMath::SmoothDamp(0, 100, limitedVelocity, 2, 1000));
    EXPECT_GT(velocity, 0);
}

}  // namespace
}  // namespace QELM::Engine::Common::FixedPointMath
