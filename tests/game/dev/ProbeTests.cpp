/*
 * Opens the development probe scenes, feeds them log lines and touches, and compares the texts
 * they show. Log lines and input reach the screen only as frames run, so the tests call RunFrames
 * or RunUntil before reading. The last test needs no scene and asks a probe directly for its
 * positions.
 */
#include <thread>

#include "game/dev/probes/AnimationFinishTest.h"
#include "game/dev/probes/LogViewer.h"
#include "tests/game/dev/ToolTest.h"

namespace QELM::TarnWick {
namespace {

using testing::Contains;
using testing::ContainsRegex;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

using Probes = ToolTest;

TEST_F(Probes, TheLogViewerKeepsTheLastHundredDistinctLinesOfTheMainThread) {
    Open("TouchTest");
    const auto lines = [] { return TextsBelow("Log/View/Content"); };
    Log::Info("first");
    Log::Warning("second");
    Log::Info("first");
    // The thread is joined before any frame runs, so its line is missing because of where it was
    // logged, not because it came late.
    std::jthread([] { Log::Info("elsewhere"); }).join();
    RunFrames();
    EXPECT_THAT(lines(), ElementsAre("second", "first"));

    // These 99 lines push out "first", the oldest, so logging it again is no repeat and puts it on
    // top. That pushes out "second", and 1 + 99 lines remain.
    for (int i = 0; i < 99; ++i) {
        Log::Info("line {}", i);
    }
    Log::Info("first");
    RunFrames();
    SceneObject::FindComponent<LogViewer>()->SetEnabled(false);
    Log::Info("unheard");
    SceneObject::FindComponent<LogViewer>()->SetEnabled(true);
    RunFrames();
    ASSERT_EQ(lines().size(), 100);
    EXPECT_EQ(lines().front(), "first");
    EXPECT_EQ(lines().back(), "line 0");
}

TEST_F(Probes, ATouchIsLoggedWithWhatLiesUnderIt) {
    Open("TouchTest");
    Play({Platform::TouchEvent{0, Platform::TouchPhase::Began, {640, 200}},
          Platform::TouchEvent{1, Platform::TouchPhase::Began, {640, 650}}});
    RunFrames();
    const auto lines = TextsBelow("Log/View/Content");
    EXPECT_THAT(lines, Contains(StartsWith(
                           "Touch Began, (640.0, 200.0), finger: 0, onUi: False, onUi2: False, ")));
    EXPECT_THAT(
        lines,
        Contains(StartsWith("Touch Began, (640.0, 650.0), finger: 1, onUi: True, onUi2: True, ")));
}

TEST_F(Probes, TheMonitorShowsABattlesFrameRates) {
    Open("BattleMonitor");
    const auto isLive = testing::Matches(ContainsRegex("Mono FPS: 64\nECS  FPS: [1-9]"));
    EXPECT_TRUE(RunUntil([&] { return isLive(TextOf("Monitor/Stats")); }))
        << TextOf("Monitor/Stats");
    EXPECT_THAT(TextOf("Monitor/Stats"), StartsWith("Resolution: 1280 x 720 @ "));
    EXPECT_THAT(TextsBelow("Log/View/Content"), testing::Not(IsEmpty()));
}

TEST_F(Probes, AnimationsFillTheGroundByDiagonals) {
    AnimationFinishTest test;
    // The sum x + z grows from 0 to 3, one diagonal after another, and x climbs from 0 within
    // each.
    for (const Platform::Vector3& cell :
         {Platform::Vector3(0), {0, 0, 1}, {1, 0, 0}, {0, 0, 2}, {1, 0, 1}, {2, 0, 0}, {0, 0, 3}}) {
        EXPECT_EQ(test.NextPosition(), cell);
    }
}

}  // namespace
}  // namespace QELM::TarnWick
