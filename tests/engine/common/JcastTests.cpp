/*
 * Reads small JSON texts through the Jcast converters and checks their edge cases. Node parses a
 * literal into the value that a converter takes, and a LogCapture that lives through the calls
 * shows whether a conversion was quiet or logged an error. The failed conversions here give a
 * zero, empty or absent value instead of throwing, apart from a keyed read on an array.
 */
#include <gmock/gmock.h>

#include "engine/common/Jcast.h"
#include "engine/common/Types.h"
#include "tests/support/LogCapture.h"

namespace QELM::Engine {
namespace {

using testing::ElementsAre;

Platform::Json Node(std::string_view text) {
    return Platform::ParseJson(text);
}

TEST(Jcast, NumbersAndBooleansConvertQuietly) {
    const Tests::LogCapture log;
    EXPECT_EQ(Jcast::Int32(Node("-3.9")), -3);
    EXPECT_EQ(Jcast::Int32(Node("1e30")), INT32_MAX);
    // A byte wraps where Int32 stops at its limit: 300.5 is cut to 300, and 300 - 256 = 44.
    EXPECT_EQ(Jcast::Byte(Node("300.5")), 44);
    // An integer keeps its low bits, so 2^32 + 5 gives 5, while the negative real below stops at
    // 0.
    EXPECT_EQ(Jcast::Uint32(Node("4294967301")), 5u);
    EXPECT_EQ(Jcast::Uint32(Node("-2.5")), 0u);
    EXPECT_EQ(Jcast::Uint64(Node("-1")), UINT64_MAX);
    EXPECT_EQ(Jcast::Int64(Node("true")), 1);
    EXPECT_TRUE(Jcast::Bool(Node("4294967296")));
    EXPECT_TRUE(Jcast::Bool(Node("-0.25")));
    EXPECT_FALSE(Jcast::Bool(Node("1e-45")));
    EXPECT_EQ(Jcast::FP(Node("true")), 1);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(Jcast, RealsAndFixedPointHaveSinglePrecision) {
    // The real goes through a float first: 0.1f times 2^32 is 429496736, where 0.1 itself would
    // give 429496729.
    EXPECT_EQ(Jcast::FP(Node("0.1")).Raw(), 429496736);
    EXPECT_EQ(Jcast::FP(Node("16777217")), 16777216);
    EXPECT_EQ(Jcast::Double(Node("0.1")), static_cast<double>(0.1f));
    EXPECT_EQ(Jcast::Double(Node("16777217")), 16777217);
}

TEST(Jcast, AWrongKindOrSizeIsLoggedAndReadsAsZero) {
    const Tests::LogCapture log;
    EXPECT_EQ(Jcast::String(Node("2")), "");
    EXPECT_EQ(Jcast::Int64(Node("null")), 0);
    EXPECT_EQ(Jcast::FVector(Node("[1, 2]")), FVector::zero);
    EXPECT_EQ(Jcast::FQuaternion(Node("{}")), FQuaternion(0, 0, 0, 0));
    // A bad element becomes zero alone, so the 2 beside it survives.
    EXPECT_EQ(Jcast::FVector2(Node(R"(["1", 2])")), FVector2(0, 2));
    EXPECT_EQ(Jcast::FpList(Node("5.0")), std::nullopt);
    EXPECT_THAT(log.Errors(),
                ElementsAre("Jcast error: Invalid JsonType <Int> to cast to string.",
                            "Jcast error: Invalid JsonType <None> to cast to long.",
                            "Jcast error: Invalid array size to cast to FVector3. Given 2",
                            "Jcast error: Invalid JsonType <Object> to cast to FVector4.",
                            "Jcast error: Invalid JsonType <String> to cast to FP.",
                            "Jcast error: Invalid JsonType <Float> to cast to FP list."));
}

TEST(Jcast, ArraysKeepTheirOrder) {
    EXPECT_EQ(Jcast::FQuaternion(Node("[1, 2, 3, 4]")), FQuaternion(1, 2, 3, 4));
    EXPECT_EQ(Jcast::Vector3(Node("[1, 2.5, 3]")), Vector3(1, 2.5f, 3));
    // The bounds are cut to integers but not sorted, so the larger one stays first.
    EXPECT_EQ(Jcast::IntRangeInterval(Node("[5.5, 2]")), (RangeInterval<int>{5, 2}));
    EXPECT_THAT(*Jcast::FpList(Node("[1, 2, 3]"), 2), ElementsAre(1, 2));
    EXPECT_THAT(*Jcast::FpList(Node("[1, 2, 3]"), -1), ElementsAre(1, 2, 3));
}

TEST(Jcast, OnlyAMissingKeyGivesTheDefault) {
    const Tests::LogCapture log;
    const Platform::Json unit = Node(R"({"Speed": 2.5, "Name": null})");
    EXPECT_EQ(Jcast::FP(unit, "Speed", 9), 2.5);
    EXPECT_EQ(Jcast::Int32(unit, "Team", 7), 7);
    EXPECT_TRUE(log.Lines().empty());
    // The key is present, so its null is converted and "Grunt" goes unused.
    EXPECT_EQ(Jcast::String(unit, "Name", "Grunt"), "");
    EXPECT_THROW(Jcast::Int32(Node("[]"), "Team", 7), Platform::InvalidCastError);
}

}  // namespace
}  // namespace QELM::Engine
