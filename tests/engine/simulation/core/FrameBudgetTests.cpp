/*
 * Checks the limits on the work that one frame may do. Code spends from a counter for its kind of
 * work, the counters start again with each frame, and the first to pass its limit stops the battle
 * for good, with a logged reason. Blame objects on the stack say who is at work, so the reason can
 * name the innermost one. A failed memory allocation ends in the same kind of stop through a check
 * of its own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/simulation/core/FrameBudget.h"
#include "platform/core/MemoryAccount.h"
#include "tests/support/LogCapture.h"

namespace QELM::Engine {
namespace {

using Kind = FrameBudget::Kind;
using testing::ElementsAre;

// Blame takes an untyped pointer together with a function that turns it into a name. In these
// tests the pointer is the name itself.
std::string Named(const void* name) {
    return static_cast<const char*>(name);
}

int64_t LimitOf(Kind kind) {
    return FrameBudget::Limits[static_cast<size_t>(kind)];
}

TEST(FrameBudget, TheFirstCountPastItsLimitStopsOnceAndNamesTheInnermostCulprit) {
    const struct {
        Kind kind;
        const char* reason;
    } cases[] = {
        {Kind::Units,
         "More than 20000 units were made in one frame (the last by inner), so the battle is "
         "stopped."},
        {Kind::Triggers,
         "More than 500000 triggers ran in one frame (the last was inner), so the battle is "
         "stopped."},
        {Kind::Actions,
         "More than 500000 actions were queued in one frame (the last by inner), so the battle "
         "is stopped."},
        {Kind::Effects,
         "More than 1000000 effects were applied in one frame (the last was inner), so the "
         "battle is stopped."},
        {Kind::Instructions,
         "More than 200000000 script instructions ran in one frame (the last in inner), so the "
         "battle is stopped."},
        {Kind::Timers,
         "More than 20000 timers were made in one frame (the last by inner), so the battle is "
         "stopped."},
        {Kind::Searched,
         "More than 20000000 units were searched in one frame (the last by inner), so the battle "
         "is stopped."},
    };
    for (const auto& c : cases) {
        const Tests::LogCapture logged;
        int stops = 0;
        FrameBudget budget([&] { ++stops; });
        const FrameBudget::Blame outer(budget, {"outer", Named});
        {
            const FrameBudget::Blame inner(budget, {"inner", Named});
            // For units this spends 19999, the next line reaches 20000, and the one after it is
            // the first past the limit.
            ASSERT_TRUE(budget.Spend(c.kind, LimitOf(c.kind) - 1));
            ASSERT_TRUE(budget.Spend(c.kind)) << "the limit itself may be reached";
            EXPECT_FALSE(budget.Spend(c.kind));
        }
        // Inner is out of scope by now and outer is the one at work, but the reason must keep the
        // name from the moment of the stop.
        EXPECT_FALSE(budget.Spend(c.kind));
        EXPECT_FALSE(budget.Spend(Kind::Units)) << "nothing more is done once stopped";
        // Three spends were refused in all, and the callback may run for the first alone.
        EXPECT_EQ(stops, 1);
        EXPECT_EQ(budget.Reason(), c.reason);
        EXPECT_THAT(logged.Errors(), ElementsAre(c.reason));
    }
}

TEST(FrameBudget, CountsStartAgainEachFrameButAStopStays) {
    FrameBudget budget;
    for (int frame = 0; frame < 3; ++frame) {
        budget.BeginFrame();
        for (int unit = 0; unit < LimitOf(Kind::Units); ++unit) {
            ASSERT_TRUE(budget.Spend(Kind::Units));
        }
    }
    budget.BeginFrame();
    // A peak is the most that one frame has spent, so three full frames leave 20000 and not 60000.
    // There is one entry for each kind, in the order of the kinds.
    EXPECT_THAT(budget.Peaks(), ElementsAre(LimitOf(Kind::Units), 0, 0, 0, 0, 0, 0));

    budget.Spend(Kind::Triggers);
    // Runs one past the limit. No Blame is alive here, so the reason leaves out the part in
    // brackets.
    for (int action = 0; action <= LimitOf(Kind::Actions); ++action) {
        budget.Spend(Kind::Actions);
    }
    EXPECT_THAT(budget.Reason(), testing::StartsWith("More than 500000 actions were queued in one "
                                                     "frame, so"));
    budget.BeginFrame();
    // A new frame clears the counts but not the stop.
    EXPECT_TRUE(budget.Stopped());
    EXPECT_FALSE(budget.Spend(Kind::Triggers));
}

TEST(FrameBudget, FollowingAGroupCountsEachOfItsUpdatesAsAFrame) {
    Platform::Ecs::SystemGroup frames;
    FrameBudget budget;
    budget.FollowFrames(frames);
    for (int frame = 0; frame < 3; ++frame) {
        // The update stands in for BeginFrame. Without the link to the group, the second round
        // would go past the limit with its first unit.
        frames.Update();
        for (int unit = 0; unit < LimitOf(Kind::Units); ++unit) {
            ASSERT_TRUE(budget.Spend(Kind::Units));
        }
    }
    // Between two updates, as a tap on the HUD is, still counts toward the last one.
    const Tests::LogCapture logged;
    // The third frame has already spent its 20000, so a single unit more is too many until the
    // next update.
    EXPECT_FALSE(budget.Spend(Kind::Units));
    EXPECT_TRUE(budget.Stopped());
    EXPECT_THAT(logged.Errors(), testing::SizeIs(1));
}

// The size asked for decides the wording: a request as large as the whole ceiling is put down to
// the level, while one of 1 MiB is put down to the game.
TEST(FrameBudget, AFailedAllocationStopsTheBattleBlamingTheLevelOnlyWhenItAskedPastTheBudget) {
    namespace Memory = Platform::Memory;
    const struct {
        size_t asked;
        const char* reason;
    } cases[] = {
        {Memory::Ceiling,
         "The battle needs more than the 512 MiB of memory that a level may hold while making "
         "a grunt (in inner), so the battle is stopped."},
        {Memory::MiB,
         "The game could not get the memory that it asked for while making a grunt (in inner), "
         "so the battle is stopped."},
    };
    for (const auto& c : cases) {
        const Tests::LogCapture logged;
        FrameBudget budget;
        // The noted failure belongs to the process and not to a budget, so it is cleared before
        // and after, or the next case would begin with the last one's failure.
        Memory::ClearFailure();
        {
            const FrameBudget::Blame inner(budget, {"inner", Named});
            const Memory::Making label("while making a grunt");
            Memory::NoteFailure(c.asked);
            // Checked while both the blame and the label are alive, since the reason takes a part
            // from each.
            EXPECT_FALSE(budget.CheckMemory());
        }
        Memory::ClearFailure();
        EXPECT_EQ(budget.Reason(), c.reason);
    }
}

}  // namespace
}  // namespace QELM::Engine
