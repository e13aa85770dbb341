/*
 * Checks how real frame time becomes game time: through speeds set by the HUD, a script or the
 * developer's keys, through pauses, and through a cap on long frames. Each test changes one of
 * these, steps the battle and reads the clock.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/simulation/core/InputSystem.h"
#include "tests/engine/simulation/Keyboard.h"

namespace QELM::Engine {
namespace {

using Platform::Key;

class Clock : public testing::Test {
protected:
    // A power of two is exact in a float, so the speeds below can be compared for equality.
    Clock() { battle.FrameSeconds = 1.0f / 64; }

    /// The next frame's game time, in frames of real time.
    float NextSpeed() {
        battle.Step();
        return clock.DeltaTime() / battle.FrameSeconds;
    }

    Battle battle{"{}"};
    InputSystem& clock = battle.System<InputSystem>();
};

TEST_F(Clock, AScriptedSpeedReplacesTheHudsAndLongFramesAreCapped) {
    clock.SetFastForwardTimeScale(2);
    EXPECT_EQ(NextSpeed(), 2);
    clock.SetSimulationTimeScale(0.5f);
    EXPECT_EQ(NextSpeed(), 0.5f);
    Press(battle, Key::W);
    // The key multiplies whichever speed is in force by 1.5: 0.5 becomes 0.75, and the HUD's 2
    // becomes 3 once the script lets go.
    EXPECT_EQ(NextSpeed(), 0.75f);
    clock.ClearSimulationTimeScale();
    EXPECT_EQ(NextSpeed(), 3);
    battle.FrameSeconds = 0.2f;
    battle.Step();
    // 0.2 seconds at a speed of 3 would be 0.6.
    EXPECT_EQ(clock.DeltaTime(), 0.0625f);
}

TEST_F(Clock, AStepLiftsTheDevelopersPauseForOneFrameButNotTheHuds) {
    DebugSwitches::Current().DebugPauseFlag = true;
    battle.Step(3);
    EXPECT_EQ(clock.GameTime(), 0);
    Press(battle, Key::N);
    battle.Step(3);
    // One frame of 15.625 ms, cut to whole milliseconds, although three were stepped.
    EXPECT_EQ(clock.GetTimeInMilliseconds(), 15);

    Press(battle, Key::P);
    EXPECT_EQ(NextSpeed(), 1);
    clock.SystemPause();
    Press(battle, Key::N);
    EXPECT_EQ(clock.DeltaTime(), 0);
    clock.SystemResume();
    EXPECT_EQ(NextSpeed(), 1);
}

TEST_F(Clock, ShiftMakesTheGoldAndSpeedKeysStronger) {
    Press(battle, Key::Equals);
    Platform::Input::Queue(Platform::KeyEvent{Key::RightShift, true});
    Press(battle, Key::KeypadPlus);
    Press(battle, Key::S);
    // 100 from the plain key and 1000 with shift held.
    EXPECT_EQ(battle.Gold(), FP(1100));
    EXPECT_FLOAT_EQ(clock.TimeScale(), 0.1f);
}

TEST_F(Clock, TheFrameRatesOfTheFirstThreeSecondsAreLeftOut) {
    battle.Run(10);
    // One sample a second, so 10 - 3 = 7.
    EXPECT_EQ(clock.FpsStats(), (std::map<int, int>{{64, 7}}));
}

}  // namespace
}  // namespace QELM::Engine
