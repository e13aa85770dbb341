/*
 * Checks how queued device events turn into the input state of successive frames. Events go
 * through Input::Queue and take effect at Input::BeginFrame, which holds some back so that each
 * change can be seen for a frame; many tests therefore call Frame with no events, to let the rest
 * of the queue through. Scripts enter the same way, through InputScript::Feed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Errors.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"

namespace Platform {
namespace {

class InputTest : public testing::Test {
protected:
    // Input is one state for the whole process, so it is cleared before each test; otherwise held
    // buttons and waiting events would leak into the next.
    InputTest() { Input::Reset(); }

    // Queues the events in order and then begins one frame. With an empty list it just moves on to
    // what is still waiting.
    static void Frame(std::initializer_list<InputEvent> events = {}) {
        for (const InputEvent& event : events) {
            Input::Queue(event);
        }
        Input::BeginFrame();
    }
};

TEST_F(InputTest, AClickInsideOneFrameIsSpreadOverTwoAndStaysWhereItHappened) {
    Frame({MouseMoveEvent{{10, 20}}, MouseButtonEvent{MouseButton::Left, true},
           MouseButtonEvent{MouseButton::Left, false}, MouseMoveEvent{{99, 99}}});
    // The release waits for the next frame, since a press and a release in the same one would hide
    // the click from code that asks whether the button is held.
    EXPECT_TRUE(Input::WentDown(MouseButton::Left));
    EXPECT_FALSE(Input::WentUp(MouseButton::Left));
    EXPECT_TRUE(Input::IsAnyHeld());

    Frame();
    EXPECT_TRUE(Input::WentUp(MouseButton::Left));
    // The later move to (99, 99) must stay behind the release in the queue, or the click would end
    // somewhere else.
    EXPECT_EQ(Input::MousePosition(), Vector2(10, 20));

    Frame();
    EXPECT_FALSE(Input::WentUp(MouseButton::Left));
    EXPECT_EQ(Input::MousePosition(), Vector2(99, 99));
}

TEST_F(InputTest, AutoRepeatTypesButIsNoNewPress) {
    Frame({KeyEvent{Key::Backspace, true}, TextEvent{"é"}});
    EXPECT_TRUE(Input::WentDown(Key::Backspace));
    ASSERT_EQ(Input::Keystrokes().size(), 2u);
    // The accented letter takes more than one byte in UTF-8 but counts as a single keystroke,
    // listed after the Backspace.
    EXPECT_EQ(Input::Keystrokes()[1], Keystroke("é"));

    // A second key down without a key up between them is a repeat: it types again, but the key was
    // already held.
    Frame({KeyEvent{Key::Backspace, true}});
    EXPECT_FALSE(Input::WentDown(Key::Backspace));
    EXPECT_TRUE(Input::IsHeld(Key::Backspace));
    EXPECT_EQ(Input::Keystrokes().size(), 1u);
}

TEST_F(InputTest, ATouchShowsEveryPhaseForAFrame) {
    Frame({TouchEvent{3, TouchPhase::Began, {1, 1}}, TouchEvent{3, TouchPhase::Moved, {2, 1}},
           TouchEvent{3, TouchPhase::Moved, {5, 3}}});
    // Both moves wait, so the first frame shows the touch where it began.
    EXPECT_EQ(Input::Touches()[0].Phase, TouchPhase::Began);
    EXPECT_EQ(Input::Touches()[0].Position, Vector2(1, 1));

    Frame();
    EXPECT_EQ(Input::Touches()[0].Phase, TouchPhase::Moved);
    // The two waiting moves are merged into one step, from (1, 1) to (5, 3).
    EXPECT_EQ(Input::Touches()[0].Delta, Vector2(4, 2));

    Frame();
    EXPECT_EQ(Input::Touches()[0].Phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::Touches()[0].Delta, Vector2(0, 0));

    // The same finger lifts and lands again in one batch. The new touch waits a frame, so the end
    // of the old one is seen and the finger is listed once.
    Frame({TouchEvent{3, TouchPhase::Ended, {5, 3}}, TouchEvent{3, TouchPhase::Began, {7, 7}}});
    ASSERT_EQ(Input::Touches().size(), 1u);
    EXPECT_EQ(Input::Touches()[0].Phase, TouchPhase::Ended);

    Frame();
    EXPECT_EQ(Input::Touches()[0].Phase, TouchPhase::Began);
}

TEST_F(InputTest, TheFirstFingerActsAsTheMouseUntilThatIsSwitchedOff) {
    Frame({TouchEvent{0, TouchPhase::Began, {4, 5}}, TouchEvent{1, TouchPhase::Began, {9, 9}}});
    EXPECT_TRUE(Input::WentDown(MouseButton::Left));
    // The second finger lands too, but does not pull the mouse to (9, 9).
    EXPECT_EQ(Input::MousePosition(), Vector2(4, 5));

    // The left button is held by the finger at this point, so switching off has to release it; the
    // finger itself is still down.
    Input::SetTouchesActAsMouse(false);
    Frame();
    EXPECT_TRUE(Input::WentUp(MouseButton::Left));

    Frame({TouchEvent{0, TouchPhase::Ended}, TouchEvent{1, TouchPhase::Ended}});
    Frame({TouchEvent{0, TouchPhase::Began}});
    EXPECT_FALSE(Input::IsHeld(MouseButton::Left));
}

TEST_F(InputTest, AScriptPlaysItsEntriesInTheirFrames) {
    // The entries are not in order of frame, so each must be found by its number and not by its
    // place in the list.
    const auto script = InputScript::Parse(R"([{"frame": 2, "key": "KeypadPlus"},
        {"frame": 1, "click": [3, 4], "button": "Right"}, {"frame": 2, "wheel": -2}])",
                                           "test");

    // Feed puts the events of that frame into the queue, so it has to come before the frame
    // begins.
    script.Feed(1);
    Frame();
    EXPECT_TRUE(Input::WentDown(MouseButton::Right));
    EXPECT_EQ(Input::MousePosition(), Vector2(3, 4));
    EXPECT_FALSE(Input::IsHeld(Key::KeypadPlus));

    script.Feed(2);
    Frame();
    // Script 1 gave the click whole; its release was held back a frame like that of a real click
    // and arrives along with the entries for frame 2.
    EXPECT_TRUE(Input::WentUp(MouseButton::Right));
    EXPECT_TRUE(Input::WentDown(Key::KeypadPlus));
    EXPECT_EQ(Input::ScrollDelta().y, -2);
}

TEST_F(InputTest, ABadScriptSaysWhatAndWhere) {
    // Pairs a faulty script with a part of the message it must give. Entries are counted from 1,
    // and the third case puts a good entry before the bad one to prove that the number follows the
    // fault.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({})", "a.json: an input file is a list"},
        {R"([{"key": "A"}])", "a.json: entry 1: \"frame\""},
        {R"([{"frame": 1, "key": "A"}, {"frame": 1, "key": "Hme"}])",
         "entry 2: \"Hme\" is not a key"},
        {R"([{"frame": 1, "clik": [1, 2]}])", "\"clik\" is not an action"},
        {R"([{"frame": 1, "tap": [1]}])", "[1] is not a point"},
        {R"([{"frame": 1, "tap": [1, 2], "finger": -1}])", "-1 is not a finger"},
        {R"([{"frame": 1}])", "exactly one action"},
    };
    for (const auto& c : cases) {
        EXPECT_THAT([&] { InputScript::Parse(c.text, "a.json"); },
                    testing::ThrowsMessage<FormatError>(testing::HasSubstr(c.message)));
    }
}

}  // namespace
}  // namespace Platform
