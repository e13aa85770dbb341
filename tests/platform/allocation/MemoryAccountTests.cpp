#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/core/MemoryAccount.h"
#include "platform/lua/State.h"

namespace Platform::Memory {
namespace {

/// Takes the account up to `left` bytes short of `limit` while it lives, as a level that holds
/// that much would.
class Filled {
public:
    explicit Filled(size_t limit, size_t left = 0) : m_bytes(limit - left - InUse()) {
        Charge(m_bytes);
    }
    ~Filled() { Release(m_bytes); }
    Filled(const Filled&) = delete;
    Filled& operator=(const Filled&) = delete;

private:
    size_t m_bytes;
};

class MemoryAccount : public testing::Test {
protected:
    void SetUp() override { ClearFailure(); }
    void TearDown() override { ClearFailure(); }
};

TEST_F(MemoryAccount, CountsWhatIsHeldByTheSizesReallySetAside) {
    const size_t before = InUse();
    auto block = std::make_unique<char[]>(3 * MiB);
    auto aligned = std::make_unique<std::vector<std::byte>>(MiB);
    struct alignas(256) Wide {
        std::byte bytes[256];
    };
    auto wide = std::make_unique<Wide[]>(1024);
    EXPECT_GE(InUse() - before, 4 * MiB + 256 * 1024);
    EXPECT_LT(InUse() - before, 4 * MiB + 256 * 1024 + 64 * 1024);
    block.reset();
    aligned.reset();
    wide.reset();
    EXPECT_EQ(InUse(), before);
}

TEST_F(MemoryAccount, PastTheBudgetACheckNamesWhatWasBeingMade) {
    const Making outer("while reading Pack/Outer.json");
    EXPECT_NO_THROW(Check());
    const Filled full(Budget, 0);
    Charge(1);
    try {
        const Making inner("while reading Pack/Unit.json");
        Check();
        ADD_FAILURE() << "no refusal";
    } catch (const OutOfMemoryError& error) {
        EXPECT_STREQ(error.what(),
                     "The level needs more than the 512 MiB of memory that it may hold, while "
                     "reading Pack/Unit.json.");
    }
    Release(1);
    EXPECT_NO_THROW(Check());
    EXPECT_EQ(Making::Current(), "while reading Pack/Outer.json");
    EXPECT_GE(Held.Peak(), Budget + 1);
}

TEST_F(MemoryAccount, AnAllocationPastTheCeilingFailsAndNotesWhatWasBeingMade) {
    const Filled nearly(Ceiling, MiB);
    {
        const Making label("while decoding Assets/Sounds/Gale.wav");
        EXPECT_THROW((void)std::make_unique<char[]>(2 * MiB), std::bad_alloc);
        EXPECT_EQ(::operator new(2 * MiB, std::nothrow), nullptr);
    }
    // Small allocations still go through, so that the refusal can be reported.
    EXPECT_NO_THROW(std::string(1000, 'x'));
    EXPECT_TRUE(AllocationFailed());
    EXPECT_EQ(FailedWhileMaking(), "while decoding Assets/Sounds/Gale.wav");
}

TEST_F(MemoryAccount, AFailedAllocationIsTheLevelsWhenItAskedPastTheBudgetElseTheSystems) {
    const Making label("while reading Pack/Unit.json");
    // One request far past what is left, with the account low: the level's excess, though
    // nothing of it was ever held.
    EXPECT_THROW((void)::operator new(Ceiling + MiB), std::bad_alloc);
    EXPECT_EQ(RefusalText(FailedWhileMaking()),
              "The level needs more than the 512 MiB of memory that it may hold, while reading "
              "Pack/Unit.json.");
    // A failure well within the budget is a limit of the process.
    ClearFailure();
    NoteFailure(MiB);
    EXPECT_EQ(RefusalText(FailedWhileMaking()),
              "The game could not get the memory that it asked for, while reading "
              "Pack/Unit.json.");
}

TEST_F(MemoryAccount, TheScriptsDataIsCountedAndRefusedPastTheBudget) {
    Lua::State lua;
    const size_t before = InUse();
    lua.Run("big = string.rep('x', 8 * 1024 * 1024)");
    EXPECT_GE(InUse() - before, 8 * MiB);
    lua.Run("big = nil collectgarbage()");
    EXPECT_LT(InUse(), before + MiB);
    EXPECT_FALSE(AllocationFailed());

    const Filled full(Budget, MiB);
    EXPECT_THROW(lua.Run("big = string.rep('x', 4 * 1024 * 1024)"), Lua::ScriptError);
    EXPECT_TRUE(AllocationFailed());
}

}  // namespace
}  // namespace Platform::Memory
