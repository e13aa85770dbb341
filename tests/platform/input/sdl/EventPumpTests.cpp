/*
 * Sends SDL events through an EventPump and checks what reaches Input, along with the cursor and
 * scripted input. Tests need an open Screen for device positions, then a pump, and RunFrames to
 * carry the events across.
 */
#include <SDL.h>
#include <gmock/gmock.h>

#include "platform/input/Input.h"
#include "platform/input/sdl/EventPump.h"
#include "platform/render/Screen.h"
#include "tests/support/SceneTest.h"

namespace Platform {
namespace {

class EventPumpTest : public Tests::SceneTest {
protected:
    // Input and Screen outlive a test, so one is cleared before it and the other closed after it.
    EventPumpTest() { Input::Reset(); }
    ~EventPumpTest() override { Screen::Close(); }

    // SDL copies the event into its own queue, so the local copy may go. A result of 1 means it
    // was queued; 0 means a filter dropped it.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }
};

TEST_F(EventPumpTest, DeviceEventsArriveWithTheOriginAtTheBottomLeft) {
    Screen::Open(DisplayMode::Offscreen);
    const EventPump pump;
    // Otherwise the finger pushed below would also act as the mouse and move the position that is
    // checked.
    Input::SetTouchesActAsMouse(false);
    Push({.button = {.type = SDL_MOUSEBUTTONDOWN,
                     .button = SDL_BUTTON_RIGHT,
                     .state = SDL_PRESSED,
                     .x = 10,
                     .y = 0}});
    Push({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_w}}});
    Push({.tfinger = {.type = SDL_FINGERDOWN, .fingerId = -7000000000, .x = 0.5f, .y = 0.25f}});
    RunFrames();
    EXPECT_TRUE(Input::WentDown(MouseButton::Right));
    // SDL counts y downwards from the top. On a screen 720 high, the centre of pixel (10, 0) is
    // therefore (10.5, 719.5).
    EXPECT_LT(Distance(Input::MousePosition(), Vector2(10.5f, 719.5f)), 0.01f);
    EXPECT_TRUE(Input::WentDown(Key::W));
    ASSERT_EQ(Input::Touches().size(), 1u);
    // SDL's finger ids are 64 bits wide and can be any number, here one too large for 32 bits;
    // Input hands out a small one instead.
    EXPECT_EQ(Input::Touches()[0].FingerId, 0);
    // SDL gives touches as fractions of the window: half of 1280 is 640, and a quarter down from
    // the top leaves three quarters of 720, which is 540.
    EXPECT_EQ(Input::Touches()[0].Position, Vector2(640, 540));

    Push({.type = SDL_QUIT});
    RunFrames();
    EXPECT_TRUE(FrameLoop::QuitRequested());
}

TEST_F(EventPumpTest, AMissingCursorIsReportedOnce) {
    Screen::Open(DisplayMode::Offscreen);
    const EventPump pump;
    // Switching away and back asks for the missing file twice, yet one error may be logged.
    for (const char* image : {"Assets/Absent.png", "", "Assets/Absent.png", ""}) {
        Cursor::Set({image});
        RunFrames();
    }
    EXPECT_THAT(Logged.Errors(), testing::ElementsAre(testing::HasSubstr("Assets/Absent.png")));
}

TEST_F(EventPumpTest, AScriptPlaysWithoutAnyDevice) {
    // Frames of a script count from 1, so the first RunFrames shows nothing and the second presses
    // the key.
    const EventPump pump(InputScript::Parse(R"([{"frame": 2, "key": "Home"}])", "test"));
    RunFrames();
    EXPECT_FALSE(Input::IsHeld(Key::Home));
    RunFrames();
    EXPECT_TRUE(Input::WentDown(Key::Home));
}

}  // namespace
}  // namespace Platform
