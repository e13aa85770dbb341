/*
 * Holds the random generator to the word sequence of std::mt19937 and to fixed results for bounded
 * and fractional draws. Most expected values follow from the first words of seed 5489, so the
 * order of calls within a test matters.
 */
#include <random>

#include "math/FRandom.h"
#include "tests/math/Support.h"

namespace QELM::Engine::Common::FixedPointMath {
namespace {

TEST(FRandom, GivesTheStandardTwistersWords) {
    for (const int seed : {0, 5489, -1}) {
        FRandom random = FRandom::New(seed);
        std::mt19937 standard(seed);
        // 2000 draws pass through the 624-word state more than three times.
        for (int i = 0; i < 2000; ++i) {
            ASSERT_EQ(random.genrand_int32(), standard()) << "seed " << seed << ", draw " << i;
        }
    }
}

TEST(FRandom, SeedsFromAnArray) {
    FRandom random(std::vector{0x123, 0x234, 0x345, 0x456});
    EXPECT_EQ(random.genrand_int32(), 1067595299u);
    // The refused empty array must leave the state alone, so the next draw is still the second
    // word.
    EXPECT_THROW(random.Initialize(std::vector<int>()), Platform::ArgumentError);
    EXPECT_EQ(random.genrand_int32(), 955945823u);
}

TEST(FRandom, IntegerBoundsAreInclusiveInEitherOrder) {
    FRandom random(5489);
    // Equal integer bounds use up no word: the next call still gets the first one, 3499211612,
    // whose remainder by 11 is 6, giving 3.
    EXPECT_EQ(random.Next(5, 5), 5);
    EXPECT_EQ(random.Next(7, -3), -3 + static_cast<int>(3499211612u % 11));
    EXPECT_EQ(random.Next(INT32_MIN, INT32_MAX), INT32_MIN + 581869302);
    EXPECT_EQ(random.Next(), 3890346734u / 2);
}

TEST(FRandom, RealBoundsDrawInThousandths) {
    // The first fractions of this seed are 0.8147, 0.1355, 0.9058, 0.8350 and 0.1270.
    FRandom random(5489);
    // Unlike the integer form, equal real bounds do consume a draw, so the next line uses 0.1355.
    EXPECT_EQ(random.Next(0.5f, 0.5f), FP::Half);
    EXPECT_EQ(random.Next(FP(0.3), FP(0.1)), FP(127) / 1000);
    EXPECT_EQ(random.Next(-1.0f, 0.0f), FP(-94) / 1000);
    EXPECT_EQ(random.Next(std::nanf(""), 1.0f), FP(835) / 1000);
    EXPECT_EQ(random.Next(-1e30f, 1e30f), FP(INT32_MIN) / 1000);
}

TEST(FRandom, FractionsScaleTheWords) {
    EXPECT_EQ(FRandom(5489).NextFP(), Raw(3499211614));
    EXPECT_EQ(FRandom(5489).NextDouble(), 3499211612 / 4294967296.0);
    EXPECT_DOUBLE_EQ(FRandom(5489).Next53BitRes(), 0.8147236863931789);
}

TEST(FRandom, TheSharedGeneratorStartsFromOneWithOrWithoutInit) {
    FRandom expected(1);
    const FVector point{expected.NextFP(), expected.NextFP(), expected.NextFP()};
    EXPECT_EQ(FRandom::insideUnitSphere(), point);
    FRandom::Init();
    EXPECT_EQ(FRandom::value(), point.x);
    // Restores the shared state for later tests.
    FRandom::Init();
}

}  // namespace
}  // namespace QELM::Engine::Common::FixedPointMath
