/*
 * Pins down the conventions of the geometry code with small worked cases: the handedness and order
 * of rotations, neutral answers for degenerate input, damping, ray tests, splines and whole random
 * numbers. Near compares vectors within a tolerance; comparisons with EXPECT_EQ ask for exact
 * values.
 */
#include <gtest/gtest.h>

#include "platform/geometry/BezierSpline.h"
#include "platform/geometry/Color.h"
#include "platform/geometry/Random.h"
#include "platform/geometry/Shapes.h"

namespace Platform {
namespace {

// Takes the computed value first, since that is the one printed on failure. Angles in degrees are
// held to the same tolerance.
testing::AssertionResult Near(const Vector3& a, const Vector3& b) {
    if (Distance(a, b) < 2e-3f) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << a.x << ", " << a.y << ", " << a.z;
}

TEST(Rotation, IsLeftHandedAndRollsFirst) {
    EXPECT_TRUE(Near(Euler(0, 90, 0) * Direction::Forward, Direction::Right));
    EXPECT_TRUE(Near(Euler(90, 0, 0) * Direction::Forward, Direction::Down));
    // Roll takes right to up, pitch takes up to forward, and yaw takes forward back to right. In
    // the reverse order the result would be left.
    EXPECT_TRUE(Near(Euler(90, 90, 90) * Direction::Right, Direction::Right));
    EXPECT_TRUE(Near(Cross(Direction::Up, Direction::Forward), Direction::Right));
    EXPECT_TRUE(Near(LookRotation({1, 0, 0}) * Direction::Right, Direction::Back));
    // The target is not of unit length and runs along the up axis, where up cannot settle the
    // roll.
    EXPECT_TRUE(Near(LookRotation({0, 2, 0}) * Direction::Forward, Direction::Up));
}

TEST(Rotation, EulerAnglesReadBackWhatWasSet) {
    // Angles must come back between 0 and 360, so 300 may not turn into -60. At a pitch of 90 yaw
    // and roll turn about the same axis, and the whole turn is expected in yaw.
    for (const Vector3& angles : {Vector3(51, 0, 0), {10, 200, 30}, {300, 120, 350}, {90, 40, 0}}) {
        EXPECT_TRUE(Near(EulerAngles(Euler(angles)), angles));
    }
}

TEST(Geometry, DegenerateInputGivesNeutralAnswers) {
    EXPECT_EQ(Normalized(Vector3(1e-6f)), Vector3(0));
    EXPECT_EQ(Normalized(FromXyzw(0, 0, 0, 0)), IdentityRotation);
    EXPECT_EQ(LookRotation(Vector3(0)), IdentityRotation);
    // The factor 5 is clamped to 1; without that the answer would be 10.
    EXPECT_EQ(Lerp(Vector2(0), Vector2(2), 5), Vector2(2));
    // Converting NaN or a float beyond the range of int is undefined in C++, so both need an
    // answer of their own.
    EXPECT_EQ(FloorToInt(NAN), 0);
    EXPECT_EQ(CeilToInt(1e20f), INT_MAX);
    EXPECT_EQ(Color::Parse("#12345g"), std::nullopt);
}

TEST(Geometry, SmoothDampArrivesWithoutOvershooting) {
    // At 40 units a second one frame covers about 0.67, so unchecked the second frame would pass
    // the target at 1.
    Vector2 position(0), velocity(40, 0);
    for (int frame = 0; frame < 120; ++frame) {
        position = SmoothDamp(position, Vector2(1, 0), velocity, 0.2f, 1 / 60.0f);
        ASSERT_LE(position.x, 1);
    }
    EXPECT_NEAR(position.x, 1, 1e-4);
}

TEST(Bounds, FollowsATransformationAndStopsRays) {
    // The quarter turn swaps width and depth, so the box reaches from -1 to 1 in x and from 8 to
    // 12 in z. A ray at x = 1.5 would have hit it unturned.
    const Bounds box = Bounds::FromCenter({}, {4, 2, 2})
                           .Transformed(Compose({0, 0, 10}, Euler(0, 90, 0), Vector3(1)));
    EXPECT_NEAR(box.Intersect({{0, 0, 0}, Direction::Forward}).value(), 8, 1e-4);
    EXPECT_FALSE(box.Intersect({{1.5f, 0, 0}, Direction::Forward}));
    EXPECT_FALSE(box.Intersect({{0, 0, 0}, Direction::Back}));
}

TEST(BezierSpline, SharesItsParameterBetweenSegments) {
    const BezierSpline spline{
        {{.Position = {0, 0, 0}}, {.Position = {3, 0, 0}}, {.Position = {6, 0, 2}}}};
    // Two segments share the range from 0 to 1, so 0.25 is the middle of the first. A parameter of
    // 2 ends at the last point.
    EXPECT_TRUE(Near(spline.PointAt(0.25f), {1.5f, 0, 0}));
    EXPECT_TRUE(Near(spline.PointAt(2), {6, 0, 2}));
    // At the joint the tangent is the first segment's step, (3, 0, 0), neither scaled to unit
    // length nor mixed with the second's (3, 0, 2).
    EXPECT_TRUE(Near(spline.TangentAt(0.5f), {3, 0, 0}));
}

TEST(Random, WholeNumbersCoverTheirHalfOpenRange) {
    Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        seen.insert(random.Range(-1, 2));
    }
    EXPECT_EQ(seen, (std::set{-1, 0, 1}));
    // An empty range gives its lower bound.
    EXPECT_EQ(random.Range(5, 5), 5);
}

}  // namespace
}  // namespace Platform
