/*
 * Checks the fixed-size value types: that their layout stays plain enough to copy byte by byte,
 * that indices are held to the slots, and what remains in them after Reset or Clear.
 */
#include <gmock/gmock.h>

#include "engine/common/BlittableArray8.h"
#include "engine/common/BlittableArrayWrapper32.h"
#include "engine/common/Types.h"
#include "tests/support/LogCapture.h"

namespace QELM::Engine::Common {
namespace {

static_assert(sizeof(Bool) == 1 && Bool(true) == Bool(true) && !Bool());
// Four bytes of int plus the flag, padded to the alignment of int, make eight.
static_assert(sizeof(BlittableNullable<int>) == 8);
static_assert(std::is_trivially_copyable_v<BlittableNullable<BlittableArrayWrapper32<Bool>>>);

auto ThrowsOutOfRange(const char* text) {
    return testing::ThrowsMessage<Platform::ArgumentOutOfRangeError>(testing::StrEq(text));
}

TEST(BlittableNullable, HoldsAValueOnlyByConversion) {
    BlittableNullable<int> link;
    // Writing the value directly does not set the flag, so the link still counts as null. Only
    // assigning a plain value, as with 42 below, sets both.
    link.Value = 7;
    EXPECT_EQ(link.ToString(), "null");
    link = 42;
    EXPECT_EQ(link.ToString(), "42");
    link.Reset();
    EXPECT_FALSE(link.HasValue());
    EXPECT_EQ(link.Value, 0);
    EXPECT_EQ(BlittableNullable<Bool>(true).ToString(), "True");
}

TEST(BlittableArray8, RejectsIndicesOutsideItsSlots) {
    BlittableArray8<int> array;
    array[7] = 3;
    EXPECT_EQ(array[0] + array[7], 3);
    EXPECT_THAT([&] { array[8]; }, ThrowsOutOfRange("Index 8 is out of range [0, 8)"));
    EXPECT_THAT([&] { array[-1]; }, ThrowsOutOfRange("Index -1 is out of range [0, 8)"));
}

TEST(BlittableArrayWrapper32, FillsUpAndKeepsItsSlotsWhenCleared) {
    const Tests::LogCapture log;
    BlittableArrayWrapper32<int> list;
    for (int i = 0; i < 32; ++i) {
        ASSERT_TRUE(list.Add(i));
    }
    EXPECT_FALSE(list.Add(32));
    EXPECT_THAT(log.Warnings(), testing::ElementsAre(""));
    EXPECT_TRUE(list.RemoveBack());
    EXPECT_EQ(list.Count(), 31);

    list.Clear();
    EXPECT_FALSE(list.RemoveBack());
    // Clear resets the count but leaves the slots, so the last value is still readable. Indexing
    // is checked against the capacity of 32, not against the count.
    EXPECT_EQ(list[31], 31);
    EXPECT_THAT(
        [&] { list[32]; },
        ThrowsOutOfRange("Blittable array wrapper getter index must be within [0,31]. Given 32"));
    EXPECT_THAT(
        [&] { list.Set(-1, 0); },
        ThrowsOutOfRange("Blittable array wrapper setter index must be within [0,31]. Given -1"));
}

}  // namespace
}  // namespace QELM::Engine::Common
