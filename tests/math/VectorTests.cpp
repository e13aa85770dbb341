/*
 * Checks the vectors of two, three and four components, their conversions to and from the
 * platform's float types, and their passage through stored values. Many expectations are exact,
 * because the three sizes round, divide and clamp differently, and code that relies on one of them
 * would change its results if they were made alike.
 */
#include "math/FixedMathVexaExtensions.h"
#include "math/FixedPointValues.h"
#include "math/Formatters.h"
#include "tests/math/Support.h"

namespace QELM::Engine::Common::FixedPointMath {
namespace {

TEST(FVector, NormalizesThroughOneReciprocal) {
    EXPECT_EQ(FVector(3, 4, 0).magnitude(), 5);
    // The reciprocal of 5 is 858993459 raw, cut off from 858993459.2, and 3 and 4 times that are
    // the two values here.
    EXPECT_EQ(RawsOf(FVector(3, 4, 0).normalized()), (Raws{2576980377, 3435973836, 0}));
    EXPECT_EQ(FVector::zero.normalized(), FVector::zero);
    // The square of one raw unit rounds to 0, so the length is 0 too. The expected sign fits a
    // reciprocal of zero that is -1; the zero vector stays as it is.
    EXPECT_EQ(FVector(Raw(1), 0, 0).normalized(), FVector(Raw(-1), 0, 0));
    EXPECT_EQ(FVector::ClampMagnitude({3, 4, 0}, 5), FVector(3, 4, 0));
    EXPECT_EQ(FVector::ClampMagnitude({0, 8, 0}, 2), FVector(0, 2, 0));
    // 46341 squared is 2147488281, just past the 2^31 that the whole part can hold; 46340 squared
    // would still fit.
    EXPECT_THROW(FVector(46341, 0, 0).magnitude(), Platform::ArgumentOutOfRangeError);
}

TEST(FVector, ProductsProjectionsAndAngles) {
    EXPECT_EQ(FVector::right % FVector::up, FVector::forward);
    EXPECT_EQ(FVector(1, 2, 3) * FVector(4, 5, 6), 32);
    EXPECT_EQ(FVector::Project({1, 2, 3}, {0.01, 0, 0}), FVector::zero);
    EXPECT_EQ(FVector::ProjectOnPlane({1, 2, 3}, {0, 5, 0}), FVector(1, 0, 3));
    // A right angle is 386547056640 raw, so the result is one unit short of -90.
    EXPECT_EQ(FVector::SignedAngle(FVector::right, FVector::forward, FVector::up),
              Raw(-386547056639));
    // Opposite vectors have a zero cross product and so no side of the axis to take a sign from:
    // the result is 0, not 180.
    EXPECT_EQ(FVector::SignedAngle(FVector::right, FVector::left, FVector::up), 0);

    FVector v(1, 2, 3);
    // The result overwrites an operand. Had x been stored as -3 before y was worked out, y would
    // be 3 * 4 + 3 * 6 and not 6.
    FVector::Cross(v, {4, 5, 6}, v);
    EXPECT_EQ(v, FVector(-3, 6, -3));
}

TEST(Vectors, ComponentsByNameAndIndex) {
    FVector v(1, 2, 3);
    EXPECT_EQ(v.xz().x0y(), v.x0z());
    EXPECT_EQ(v.ToFVector2(), FVector2(1, 2));
    v.SetXz({5, 6});
    v[1] = 7;
    EXPECT_EQ(v, FVector(5, 7, 6));
    EXPECT_THAT(
        [&] { v[3]; },
        ThrowsOutOfRange("The index is out of range. Allowed values are 0, 1, or 2.", "index"));

    FVector4 w = v.ToFVector4();
    w.SetYz({8, 9});
    EXPECT_EQ(FVector4(w[0], w[1], w[2], w[3]), FVector4(5, 8, 9, 1));
    EXPECT_THAT(
        [&] { w[-1]; },
        ThrowsOutOfRange("The index is out of range. Allowed values are 0, 1, 2 or 3.", "index"));
}

TEST(Vectors, TheThreeSizesDifferInDividingClampingAndTolerance) {
    // Two components are multiplied by the reciprocal, -1 for zero, and so keep their sizes; the
    // larger vectors give -1 in each component.
    EXPECT_EQ(FVector2(1, 2) / 0, FVector2(-1, -2));
    EXPECT_EQ(FVector(1, 2, 3) / 0, FVector(-1));
    EXPECT_EQ(FVector4(1, 2, 3, 4) / 0, FVector4(-1));
    // A third is 1431655765 raw, and three times that is one unit below ONE. FVector4 divides each
    // component and gets exactly 1.
    EXPECT_EQ((FVector2(3, 3) / 3).x, Raw(FP::ONE - 1));
    EXPECT_EQ(FVector4(3) / 3, FVector4::one);

    EXPECT_EQ(FVector2::Lerp(FVector2::zero, FVector2::one, 2), FVector2::one);
    EXPECT_EQ(FVector::Lerp(FVector::zero, FVector::one, 2), FVector(2));
    EXPECT_EQ(FVector4::Lerp(FVector4::zero, FVector4::one, 2), FVector4(2));

    EXPECT_FALSE(FVector(0.03, 0, 0).IsNearlyZero());
    EXPECT_TRUE(FVector4(0.03, 0, 0, 0).IsNearlyZero());
    EXPECT_FALSE(FVector4(0, 0, 0, 0.04).IsNearlyZero());
}

TEST(Vectors, TextAndHash) {
    EXPECT_EQ(fmt::format("{} {}", FVector(1, 0.5, -2.3), FVector2(1.5, -2)),
              "(1.0, 0.5, -2.3) (1.5, -2.0)");
    EXPECT_EQ(FVector(1, 0.5, -2.3).ToString("0.00"), "(1.00, 0.50, -2.30)");
    // The values fit a sum rounded down: 1.5 + 1.75 is 3.25 and gives 3, where cutting each first
    // would give 2, and -0.5 gives -1.
    EXPECT_EQ(FVector2(1.5, 1.75).GetHashCode(), 3);
    EXPECT_EQ(FVector2(-0.5, 0).GetHashCode(), -1);
    EXPECT_EQ(FVector4(1, 2, 4, 8).GetHashCode(), 15);
}

TEST(FloatConversions, TruncateAndKeepComponentOrder) {
    const Platform::Vector3 v(0.1f, 2.5f, -3);
    // The float nearest to 0.1 is 429496736 raw exactly. The small ones are about 1.7 units from
    // zero and are cut towards it on both sides.
    EXPECT_EQ(RawsOf(ToFVector(Platform::Vector3(0.1f, -4e-10f, 4e-10f))),
              (Raws{429496736, -1, 1}));
    EXPECT_EQ(ToVector(ToFVector(v)), v);
    EXPECT_EQ(ToFVector2(v), FVector2(0.1f, 2.5f));
    EXPECT_EQ(ToFQuaternion(Platform::FromXyzw(1, 2, 3, 4)), FQuaternion(1, 2, 3, 4));
    EXPECT_EQ(ToQuaternion(FQuaternion(1, 2, 3, 4)), Platform::FromXyzw(1, 2, 3, 4));
    EXPECT_EQ(PerpendicularClockwise({1, 2}), FVector2(2, -1));
    EXPECT_EQ(PerpendicularCounterClockwise({1, 2}), FVector2(-2, 1));
}

TEST(FloatConversions, FixedAndFloatRotationsTurnTheSameWay) {
    const FVector turned = FQuaternion::Euler(20, 50, 70) * FVector(1, 2, 3);
    const Platform::Quaternion rotation = Platform::Euler(20, 50, 70);
    EXPECT_TRUE(Near(turned, ToFVector(rotation * Platform::Vector3(1, 2, 3)), 0.001));
    EXPECT_TRUE(Near(turned, FVector::Transform({1, 2, 3}, ToFMatrix(rotation)), 0.001));
}

TEST(FixedPointValues, PassThroughFieldTablesExactly) {
    const auto read = [](std::string_view json) {
        return Platform::FromValue<FVector>(Platform::Value::FromJson(Platform::ParseJson(json)));
    };
    const Platform::Json stored = Platform::ToValue(FP::MaxValue).ToJson();
    // This integer is far beyond 2^53, where a double would lose its last digits, so it has to
    // travel as an integer.
    EXPECT_EQ(stored.dump(), R"({"_serializedValue":9223372036854775806})");
    // Plain numbers and the table mix in one list, and 0.1 arrives with the bits of the float, not
    // of the double.
    EXPECT_EQ(read("[2, 0.1, " + stored.dump() + "]"), FVector(2, 0.1f, FP::MaxValue));
    EXPECT_EQ(Platform::FromValue<FVector>(Platform::ToValue(FVector::MinValue)),
              FVector::MinValue);
    EXPECT_THROW(read("[1, 2]"), Platform::InvalidCastError);
    EXPECT_THROW(read(R"([1, 2, "3"])"), Platform::InvalidCastError);
}

}  // namespace
}  // namespace QELM::Engine::Common::FixedPointMath
