#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/LibraryHeap.h"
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

/// A check made while the level's Unit.json is read refuses it, naming that step.
void ExpectRefusalWhileReadingUnitJson() {
    try {
        const Making label("while reading Pack/Unit.json");
        Check();
        ADD_FAILURE() << "no refusal";
    } catch (const OutOfMemoryError& error) {
        EXPECT_STREQ(error.what(),
                     "The level needs more than the 512 MiB of memory that it may hold, while "
                     "reading Pack/Unit.json.");
    }
}

TEST_F(MemoryAccount, PastTheBudgetACheckNamesWhatWasBeingMade) {
    const Making outer("while reading Pack/Outer.json");
    EXPECT_NO_THROW(Check());
    const Filled full(Budget, 0);
    Charge(1);
    ExpectRefusalWhileReadingUnitJson();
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
        // Over-aligned types take another way to the C library, which must be held as well.
        constexpr auto wide = std::align_val_t{256};
        EXPECT_THROW((void)::operator new(2 * MiB, wide), std::bad_alloc);
        EXPECT_THROW((void)::operator new[](2 * MiB, wide), std::bad_alloc);
        EXPECT_EQ(::operator new(2 * MiB, wide, std::nothrow), nullptr);
    }
    // Small allocations still go through, so that the refusal can be reported.
    EXPECT_NO_THROW(std::string(1000, 'x'));
    EXPECT_TRUE(AllocationFailed());
    EXPECT_EQ(FailedWhileMaking(), "while decoding Assets/Sounds/Gale.wav");
}

/// The address sanitizer's heap, held to a limit of address space, ends the process or hangs
/// where the C library's gives back null.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool TheSystemMayRefuse = false;
#else
constexpr bool TheSystemMayRefuse = true;
#endif

/// Holds the process to `more` bytes of address space beyond what it has mapped; ends it with 2
/// where it cannot.
void LeaveAddressSpaceOf(size_t more) {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    statm >> pages;
    const rlimit limit{pages * size_t(sysconf(_SC_PAGESIZE)) + more, RLIM_INFINITY};
    if (!statm || setrlimit(RLIMIT_AS, &limit) != 0) {
        std::_Exit(2);
    }
}

/// Under a limit of address space that the C library's blocks use up, with the account at its
/// ceiling: whether both refuse more before the reserve is given up, and take it after. Ends the
/// process with 0 if so.
[[noreturn]] void TakeWhatTheReserveLeaves() {
    SetAsideTheReserve();
    LeaveAddressSpaceOf(8 * MiB);
    // Kept, as a script's strings would be.
    std::vector<void*> held;
    held.reserve(64);
    while (void* block = std::malloc(MiB)) {
        held.push_back(block);
    }
    const Filled full(AllocationCeiling());
    const bool refusedBefore = !std::malloc(Reserve / 2) && !::operator new(MiB, std::nothrow);
    GiveUpTheReserve();
    const bool takenAfter = std::malloc(Reserve / 2) && ::operator new(MiB, std::nothrow);
    std::_Exit(refusedBefore && takenAfter ? 0 : 1);
}

// In a child process, as the reserve once given up is gone for the rest of the process.
TEST_F(MemoryAccount, TheReserveGivesBackItsAddressSpaceAndLiftsTheCeilingOnceGivenUp) {
    if (!TheSystemMayRefuse) {
        GTEST_SKIP() << "the address sanitizer's heap does not live under a limit of address space";
    }
    EXPECT_EXIT(TakeWhatTheReserveLeaves(), testing::ExitedWithCode(0), "");
}

/// Asks the system, under a limit of address space, for more than it has through `ask`: whether
/// the account heard of the refusal, as the end of the run must. Ends the process with 0 if so.
[[noreturn]] void AskPastTheSystem(void (*ask)()) {
    LeaveAddressSpaceOf(16 * MiB);
    ask();
    std::_Exit(AllocationFailed() ? 0 : 1);
}

// Well within the budget, so that only the system refuses. In child processes, as the limit of
// address space stays.
TEST_F(MemoryAccount, TheSystemsRefusalOfAScriptsOrALibrarysBlockIsNotedAsAFailure) {
    if (!TheSystemMayRefuse) {
        GTEST_SKIP() << "the address sanitizer's heap does not live under a limit of address space";
    }
    const struct {
        const char* what;
        void (*ask)();
    } cases[] = {
        {"a script's string",
         [] {
             Lua::State lua;
             EXPECT_THROW(lua.Run("big = string.rep('x', 64 * 1024 * 1024)"), Lua::ScriptError);
         }},
        {"a library's block", [] { EXPECT_EQ(LibraryHeap(Budget).Take(64 * MiB), nullptr); }},
        {"a library's grown block",
         [] {
             LibraryHeap heap(Budget);
             void* block = heap.Take(MiB);
             EXPECT_EQ(heap.Resize(block, 64 * MiB), nullptr);
             heap.Give(block);
         }},
    };
    for (const auto& c : cases) {
        EXPECT_EXIT(AskPastTheSystem(c.ask), testing::ExitedWithCode(0), "") << c.what;
    }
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

/// Pieces of the heap, below the size that the C library maps on its own: freed, they stay with
/// it until it is told to give them back.
constexpr size_t Piece = 100'000;
constexpr size_t Pieces = 2000;

/// Under the address sanitizer, which keeps what is freed, the resident figure says nothing.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool ResidentIsWatched = false;
#else
constexpr bool ResidentIsWatched = true;
#endif

TEST_F(MemoryAccount, WhatAScriptDropsGoesBackToTheSystemWhenItIsCollected) {
    if (!ResidentIsWatched) {
        GTEST_SKIP()
            << "the address sanitizer keeps freed memory, so the resident size says nothing";
    }
    Lua::State lua;
    const size_t before = Resident();
    ASSERT_GT(before, 0u);
    lua.Run(fmt::format("all = {{}} for i = 1, {} do all[i] = string.rep('x', {} + i) end", Pieces,
                        Piece));
    const size_t made = Resident();
    EXPECT_GT(made, before + 180 * MiB);
    // One string in 64 is kept, so the rest is freed in pieces between them.
    lua.Run("for i = 1, #all do if i % 64 ~= 0 then all[i] = nil end end collectgarbage()");
    EXPECT_LT(Resident(), before + 80 * MiB) << "of " << (made - before) / MiB << " MiB made";
}

TEST_F(MemoryAccount, WhatALibraryFreesBesideTheAccountGoesBackAtTheNextLook) {
    if (!ResidentIsWatched) {
        GTEST_SKIP()
            << "the address sanitizer keeps freed memory, so the resident size says nothing";
    }
    WatchResident();
    const size_t before = Resident();
    std::vector<void*> blocks;
    for (size_t i = 0; i < Pieces; ++i) {
        // As a C library would, which the account does not see.
        blocks.push_back(std::malloc(Piece));
        std::memset(blocks.back(), 1, Piece);
    }
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (i % 64 != 0) {
            std::free(std::exchange(blocks[i], nullptr));
        }
    }
    EXPECT_GT(Resident(), before + 150 * MiB);
    WatchResident();
    EXPECT_LT(Resident(), before + 32 * MiB);
    EXPECT_FALSE(ResidentPastCeiling());
    for (void* block : blocks) {
        std::free(block);
    }
}

TEST_F(MemoryAccount, PastTheResidentCeilingTheLevelIsPastItsBudget) {
    if (!ResidentIsWatched) {
        GTEST_SKIP()
            << "the address sanitizer keeps freed memory, so the resident size says nothing";
    }
    WatchResident(Resident() / 2);
    EXPECT_TRUE(ResidentPastCeiling());
    EXPECT_TRUE(PastBudget());
    ExpectRefusalWhileReadingUnitJson();
    // A new step is judged afresh, and the process is well below the real ceiling.
    ClearFailure();
    EXPECT_FALSE(ResidentPastCeiling());
    EXPECT_NO_THROW(Check());
}

}  // namespace
}  // namespace Platform::Memory
