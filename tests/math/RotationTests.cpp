/*
 * Checks the fixed-point quaternions and matrices in two ways: against long raw integers, where
 * one changed bit fails, and against geometry, within a small tolerance. Both draw on the
 * constants below and on the helpers of Support.h, which take a value apart into raw components.
 * The tests keep no state between them, so they can run in any order. Quaternion functions take
 * degrees, while those that build rotation matrices from angles take radians.
 */
#include <random>

#include "tests/math/Support.h"

// Regrouping a formula moves its last bit, and with it every recorded battle. The long raw values
// here were worked out separately in exact integers to pin the grouping down.

namespace QELM::Engine::Common::FixedPointMath {
namespace {

using Q = FQuaternion;

// Point has a length of about 3.25 and Tilt a squared length of 0.9996, so the exact bits also
// depend on whether a function normalizes its input.
constexpr FVector Point(0.7, -1.3, 2.9);
constexpr Q Tilt(0.1, -0.7, 0.3, 0.64);
constexpr FMatrix Skew{1.1, -0.3, 0.7, 0.2, 1.9, -0.6, -0.9, 0.4, 1.3};
constexpr FMatrix4x4 Skew4{1.1,  -0.3, 0.7, 0.1,  0.2, 1.9,  -0.6, 2.3,
                           -0.9, 0.4,  1.3, -1.7, 0.6, -0.8, 0.3,  1.2};

TEST(FQuaternion, KeepsItsExactBits) {
    const Q euler = Q::Euler(20, 50, 70);
    EXPECT_EQ(RawsOf(euler), (Raws{1578931098, 1076497794, 1940428494, 3320735615}));
    EXPECT_EQ(RawsOf(euler * Tilt), (Raws{3023838746, -1915192823, 1025193370, 2138797593}));
    EXPECT_EQ(RawsOf(Tilt * Point), (Raws{-7968023332, -10558747602, 4504561704}));
    EXPECT_EQ(RawsOf(Tilt.eulerAngles()), (Raws{386547056239, -243611013985, 459775379124}));
    // Degrees, and an axis brought to unit length: the last value is about 0.9397, the cosine of
    // 20, and the first 0.0736, which is sin 20 * 0.7 / 3.254.
    EXPECT_EQ(RawsOf(Q::AngleAxis(40, Point)),
              (Raws{315981490, -586822781, 1309066186, 4035878263}));
    EXPECT_EQ(RawsOf(Q::LookRotation(Point)), (Raws{870173676, 496766383, -103534232, 4175170137}));
    EXPECT_EQ(RawsOf(Q::RotateTowards(euler, Tilt, 15)),
              (Raws{1513439895, 537290763, 1973963713, 3459629723}));
    EXPECT_EQ(Q::Angle(euler, Tilt).Raw(), 520077098460);
}

// Near compares angle by angle and knows nothing of whole turns, so `read` has to be the very form
// that eulerAngles gives. A turn of 300 about y comes back as -60, and one of 120 as 60 with half
// turns about x and z, the same rotation.
TEST(FQuaternion, EulerAnglesReadBackAboutOneAxis) {
    const struct {
        FVector built, read;
    } cases[] = {{{0, 60, 0}, {0, 60, 0}},
                 {{0, 300, 0}, {0, -60, 0}},
                 {{30, 0, 0}, {30, 0, 0}},
                 {{0, 0, 45}, {0, 0, 45}},
                 {{0, 120, 0}, {-180, 60, -180}}};
    for (const auto& c : cases) {
        EXPECT_TRUE(Near(Q::Euler(c.built).eulerAngles(), c.read, 0.3)) << c.built;
    }
    EXPECT_TRUE(Near(Q::Euler(90, 0, 0).normalized().eulerAngles(), {90, 0, 0}, 0.3));
}

TEST(FQuaternion, ComesBackFromItsMatrixWhicheverComponentIsLargest) {
    // The largest component is w, x, y and z in turn, then a tie. The sign counts too: -q is the
    // same rotation as q, but Near would refuse it.
    for (const Q& raw :
         {Q(1, 2, 3, 9), Q(9, 1, 2, 3), Q(3, 9, 1, 2), Q(2, 3, 9, 1), Q(1, 1, 1, 1)}) {
        const Q q = raw.normalized();
        EXPECT_TRUE(Near(Q::CreateFromMatrix(FMatrix::CreateFromQuaternion(q)), q, FP::EN6)) << raw;
    }
}

TEST(FQuaternion, TurnsAlongTheShorterArc) {
    // A turn of 270 is about (0, 0.707, 0, -0.707). Its dot product with the identity is negative,
    // so the short way is 90 in the other direction.
    const Q left = Q::Euler(0, 270, 0);
    EXPECT_TRUE(Near(Q::Angle(Q::identity, left), FP(90), 0.3));
    EXPECT_TRUE(Near(Q::RotateTowards(Q::identity, left, 30), Q::Euler(0, -30, 0), 0.002));
    // The limit exceeds the 90 to go, so the target is reached, but with its sign turned. Lerp
    // below keeps the target's own sign and counts 7 as 1.
    EXPECT_EQ(Q::RotateTowards(Q::identity, left, 360), Q::Multiply(left, -1));
    EXPECT_TRUE(Near(Q::Slerp(Q::identity, left, 0.5), Q::Euler(0, -45, 0), 0.002));
    EXPECT_TRUE(Near(Q::Lerp(Q::identity, left, 7), left, 0.002));
    EXPECT_EQ(Q::Inverse({0, 0, 0, 2}), Q(0, 0, 0, 0.5));
    EXPECT_THROW(Q::RotateTowards({0, 0, 0, 2}, Q::identity, 1), Platform::ArgumentOutOfRangeError);
}

// The angle between two rotations is the one that the whole turn from one to the other gives,
// bit for bit, for rotations of unit length or near it, of any sign, and for those that wrap.
TEST(FQuaternion, AngleIsThatOfTheWholeTurn) {
    // From the identity to 270 about y, w is -0.707, its arccosine 135, doubled 270, and 360 - 270
    // gives 90.
    const auto plain = [](const Q& a, const Q& b) {
        const FP angle = 2 * FP::Acos((b * Q::Inverse(a)).w) * FP::Rad2Deg;
        return angle <= 180 ? angle : 360 - angle;
    };
    std::mt19937_64 random(3);
    std::uniform_int_distribution<int64_t> part(-FP::ONE, FP::ONE);
    const auto any = [&] { return Raw(part(random)); };
    std::vector<Q> rotations = {Q::identity,
                                Q(0, 0, 0, -1),
                                Q(0, 1, 0, 0),
                                Tilt,
                                Q(0, 0, 0, 0),
                                Q(Raw(FP::MIN_VALUE), 0, 0, 1),
                                Q(0, 0, Raw(FP::MAX_VALUE), 1),
                                Q::Euler(0, 270, 0),
                                Q::Euler(0, 90.001, 0)};
    // One rotation in four stays as drawn, with a length of up to 2, so that some pairs fall
    // outside the arccosine's range.
    for (int i = 0; i < 2000; ++i) {
        const Q rotation(any(), any(), any(), any());
        rotations.push_back(i % 4 == 0 ? rotation : rotation.normalized());
    }
    int thrown = 0;
    for (size_t i = 0; i < rotations.size(); ++i) {
        for (const size_t j : {i, (i + 1) % rotations.size(), (i * 7 + 3) % rotations.size()}) {
            const Q& a = rotations[i];
            const Q& b = rotations[j];
            try {
                const FP expected = plain(a, b);
                ASSERT_EQ(Q::Angle(a, b), expected) << a << " " << b;
            } catch (const Platform::ArgumentOutOfRangeError&) {
                EXPECT_THROW(Q::Angle(a, b), Platform::ArgumentOutOfRangeError) << a << " " << b;
                ++thrown;
            }
        }
    }
    EXPECT_GT(thrown, 0);
}

TEST(FQuaternion, InterpolatingBetweenEqualRotationsKeepsThem) {
    EXPECT_EQ(Q::Slerp(Q::identity, Q::identity, 0.5), Q::identity);
    EXPECT_EQ(Q::Slerp(Q::identity, {0, 0, 0, -1}, 0.5), Q::identity);
    EXPECT_EQ(Q::RotateTowards(Q::identity, Q::identity, -5), Q::identity);
}

TEST(FQuaternion, FromToRotationAlsoTurnsRightRound) {
    // Opposite vectors have a zero cross product, so it cannot supply the axis of the half turn.
    // The factor of -3 and the thousandth of Point show that length makes no difference.
    for (const FVector& from : {FVector::right, FVector::up, FVector::back, Point, Point / 1000}) {
        EXPECT_TRUE(Near(Q::FromToRotation(from, from * -3) * from, -from, FP::EN6)) << from;
    }
    EXPECT_TRUE(
        Near(Q::FromToRotation(Point, {0, 4, 0}) * Point.normalized(), FVector::up, FP::EN6));
    EXPECT_EQ(Q::FromToRotation(FVector::zero, Point), Q());
}

TEST(FMatrix, KeepsItsExactBits) {
    FMatrix inverted = Skew;
    // Input and output are one matrix here. Invert also differs from Inverse by one raw unit in
    // the eighth value, so neither can stand in for the other.
    FMatrix::Invert(inverted, inverted);
    EXPECT_EQ(Skew.Determinant().Raw(), 17824114274);
    EXPECT_EQ(RawsOf(FMatrix::Inverse(Skew)),
              (Raws{2804665391, 693404358, -1190171661, 289780926, 2131959670, 827945503,
                    1852528063, -175938419, 2225103539}));
    EXPECT_EQ(RawsOf(inverted), (Raws{2804665391, 693404358, -1190171661, 289780926, 2131959670,
                                      827945503, 1852528063, -175938420, 2225103539}));
    // Radians, and an axis used at its own length: the last value is about 3.80, which is cos 0.9
    // + 2.9 * 2.9 * (1 - cos 0.9), while a unit axis would give at most 1.
    EXPECT_EQ(RawsOf(FMatrix::AngleAxis(0.9, Point)),
              (Raws{3466128996, 8277733276, 7672768045, -11235548382, 5416336758, -3771851487,
                    -1074565113, -8481953955, 16337500232}));
    EXPECT_EQ(RawsOf(FMatrix::CreateFromQuaternion(Tilt)),
              (Raws{-687194764, 1047972018, 4105988734, -2250562862, 3435973840, -1254130452,
                    -3590592662, -2353642076, 4}));
    EXPECT_EQ(Skew4.determinant().Raw(), 28366970491);
    EXPECT_EQ(RawsOf(FMatrix4x4::Inverse(Skew4)),
              (Raws{3949208350, -72182139, -1594509943, -2449640682, 1324639784, 1439741032,
                    462355859, -2214886160, 677601696, 609971584, 2640175515, 2514669635,
                    -1260911410, 843425528, 445448332, 2698701573}));
}

TEST(FMatrix, InversesUndoTheMatrixOrMarkItSingular) {
    EXPECT_TRUE(Near(Skew * FMatrix::Inverse(Skew), FMatrix::Identity, FP::EN6));
    EXPECT_TRUE(Near(Skew4 * FMatrix4x4::Inverse(Skew4), FMatrix4x4::Identity, FP::EN6));
    // A singular matrix is marked by the greatest raw value throughout. Raws(9, x) is nine copies,
    // where Raws{9, x} would be a list of two.
    EXPECT_EQ(RawsOf(FMatrix::Inverse(FMatrix::Zero)), Raws(9, FP::MAX_VALUE));
    EXPECT_EQ(RawsOf(FMatrix4x4::Inverse(FMatrix4x4::Zero)), Raws(16, FP::MAX_VALUE));

    FMatrix inverted;
    // Invert leaves no such mark. The determinant is 0, and of the cofactors only M33's, 1 * 1, is
    // not; the expected -1 fits a quotient by zero of -1.
    FMatrix::Invert({.M11 = 1, .M22 = 1}, inverted);
    EXPECT_EQ(inverted, FMatrix{.M33 = -1});
}

TEST(FMatrix, RowsAreTheImagesOfTheAxes) {
    // The look goes along +x. Vectors are multiplied as rows, so forward picks out the third row,
    // which holds that direction; Forward() gives its opposite.
    const FMatrix look = FMatrix::CreateFromLookAt({1, 1, 1}, {5, 1, 1});
    EXPECT_EQ(FVector::Transform(FVector::forward, look), FVector::right);
    EXPECT_EQ(FMatrix::TransformTranspose(FVector::right, look), FVector::forward);
    EXPECT_EQ(look.Forward(), FVector::left);
    EXPECT_TRUE(
        Near(FMatrix::CreateRotationX(0.5), FMatrix::CreateFromYawPitchRoll(0, 0.5, 0), 0.001));
    EXPECT_TRUE(
        Near(FMatrix::CreateRotationY(0.5), FMatrix::CreateFromYawPitchRoll(0.5, 0, 0), 0.001));
    EXPECT_TRUE(
        Near(FMatrix::CreateRotationZ(0.5), FMatrix::CreateFromYawPitchRoll(0, 0, 0.5), 0.001));
    EXPECT_TRUE(Near(FMatrix::CreateRotationY(FMath::Pi / 6).eulerAngles(), {0, 30, 0}, 0.3));
}

TEST(FMatrix, DifferencesWrapAndTextIsRaw) {
    const FMatrix lowest{.M12 = Raw(FP::MIN_VALUE)};
    // The binary minus wraps, and 0 less the lowest value is the lowest again; the unary one of
    // the 4x4 matrix stops at the greatest.
    EXPECT_EQ(FMatrix::Zero - lowest, lowest);
    EXPECT_EQ((-FMatrix::ToMatrix4X4(lowest)).M12, FP::MaxValue);
    EXPECT_EQ(FMatrix::Identity.ToString(), "4294967296|0|0|0|4294967296|0|0|0|4294967296");
}

TEST(FMatrix4x4, TranslationIsAColumnAndCentrePointsAreARow) {
    // Scale, rotation, then translation: (1, 1, 1) becomes (2, 2, 2), the half turn about y makes
    // it (-2, 2, -2), and adding (1, 2, 3) gives (-1, 4, 1).
    const FMatrix4x4 placed = FMatrix4x4::TRS({1, 2, 3}, {0, 1, 0, 0}, {2, 2, 2});
    EXPECT_EQ(FVector4::Transform(FVector::one, placed), FVector4(-1, 4, 1, 1));
    for (const FMatrix4x4& m : {FMatrix4x4::RotateX(1, Point), FMatrix4x4::RotateY(1, Point),
                                FMatrix4x4::RotateZ(1, Point), FMatrix4x4::Scale(2, 3, 4, Point)}) {
        FVector centre = Point;
        FVector::Transform(centre, m, centre);
        EXPECT_TRUE(Near(centre, Point, FP::EN6)) << m.ToString();
    }
}

}  // namespace
}  // namespace QELM::Engine::Common::FixedPointMath
