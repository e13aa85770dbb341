/*
 * Checks a heap for libraries against two limits, its own and that of the whole account, and that
 * a refusal is put down to the right one.
 */
#include <gtest/gtest.h>

#include "platform/core/LibraryHeap.h"
#include "platform/core/MemoryAccount.h"

namespace Platform::Memory {
namespace {

// The note of a failure is shared state, so it is cleared on both sides of a test.
class LibraryHeapTest : public testing::Test {
protected:
    void SetUp() override { ClearFailure(); }
    void TearDown() override { ClearFailure(); }
};

TEST_F(LibraryHeapTest, CountsItsBlocksAndRefusesPastItsOwnLimitAsTheFilesFault) {
    const size_t before = InUse();
    LibraryHeap heap(MiB);
    void* block = heap.Take(600 << 10);
    ASSERT_NE(block, nullptr);
    EXPECT_GE(InUse() - before, size_t{600 << 10});
    EXPECT_EQ(heap.Held(), InUse() - before);

    // Twice 600 KiB is past the heap's 1024.
    EXPECT_EQ(heap.Take(600 << 10), nullptr);
    EXPECT_EQ(heap.Resize(block, 2 * MiB), nullptr);
    EXPECT_TRUE(heap.Refused());
    EXPECT_FALSE(AllocationFailed());

    // The refused Resize left the old block valid. 900 KiB fits now because it replaces the 600
    // and is not added to them.
    block = heap.Resize(block, 900 << 10);
    ASSERT_NE(block, nullptr);
    EXPECT_GE(heap.Peak(), size_t{900 << 10});
    heap.Give(block);
    EXPECT_EQ(InUse(), before);
    EXPECT_EQ(heap.Held(), 0u);
}

TEST_F(LibraryHeapTest, RefusesPastTheAccountsCeilingAsTheLevelsFault) {
    // Leaves 1000 bytes under the ceiling, so the account refuses long before the heap's own
    // limit.
    const size_t filled = Ceiling - InUse() - 1000;
    Charge(filled);
    LibraryHeap heap(Ceiling);
    void* block = heap.Take(MiB);
    Release(filled);
    EXPECT_EQ(block, nullptr);
    EXPECT_FALSE(heap.Refused());
    EXPECT_TRUE(AllocationFailed());
    EXPECT_TRUE(PastBudget());
}

}  // namespace
}  // namespace Platform::Memory
