/*
 * Carries the window system's events to `Input` once per frame. The constructor hooks `Update`
 * into the input phase; `Update` drains SDL's queue through `Translate`, follows the wish for
 * text, shows the cursor, adds the script's events and then starts the input frame. Positions are
 * converted on the way to screen pixels from the bottom left, while quitting, low memory and focus
 * changes bypass the input queue.
 */
#include "platform/input/sdl/EventPump.h"

#include <SDL.h>

#include <algorithm>
#include <map>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/sdl/CursorCache.h"
#include "platform/render/Screen.h"

namespace Platform {

namespace {

// Several codes may share a key: both Enter keys, and Android's back button with Escape.
Key KeyOf(SDL_Keycode code) {
    static const std::map<SDL_Keycode, Key> keys = {
        {SDLK_SPACE, Key::Space},        {SDLK_EQUALS, Key::Equals},
        {SDLK_KP_PLUS, Key::KeypadPlus}, {SDLK_RETURN, Key::Enter},
        {SDLK_KP_ENTER, Key::Enter},     {SDLK_ESCAPE, Key::Escape},
        {SDLK_AC_BACK, Key::Escape},     {SDLK_BACKSPACE, Key::Backspace},
        {SDLK_DELETE, Key::Delete},      {SDLK_TAB, Key::Tab},
        {SDLK_HOME, Key::Home},          {SDLK_END, Key::End},
        {SDLK_LEFT, Key::LeftArrow},     {SDLK_RIGHT, Key::RightArrow},
        {SDLK_UP, Key::UpArrow},         {SDLK_DOWN, Key::DownArrow},
        {SDLK_LSHIFT, Key::LeftShift},   {SDLK_RSHIFT, Key::RightShift},
        {SDLK_LCTRL, Key::LeftControl},  {SDLK_RCTRL, Key::RightControl},
        {SDLK_LALT, Key::LeftAlt},       {SDLK_RALT, Key::RightAlt}};
    // Letters run without gaps in both SDL and `Key`, so `SDLK_c` gives 2, which is `C`.
    if (code >= SDLK_a && code <= SDLK_z) {
        return static_cast<Key>(code - SDLK_a);
    }
    const auto found = keys.find(code);
    return found != keys.end() ? found->second : Key::Other;
}

/// From fractions of the window, counted from its top left.
Vector2 ScreenPoint(Vector2 fraction) {
    // On a screen of 800 by 600, (0.25, 0.25) becomes (200, 450).
    return Vector2(fraction.x, 1 - fraction.y) * Screen::Size();
}

/// A window's own units are not pixels on a dense display.
void QueueMouseMove(Uint32 windowId, int x, int y) {
    // The screen's size stands in when the id belongs to no window.
    Vector2Int size(Screen::Width(), Screen::Height());
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        SDL_GetWindowSize(window, &size.x, &size.y);
    }
    // The half aims at the middle of a unit: with window and screen both 600 high, row 0 gives
    // 599.5 and row 599 gives 0.5. The `max` prevents a division by zero.
    Input::Queue(MouseMoveEvent{ScreenPoint((Vector2(x, y) + 0.5f) / Vector2(glm::max(size, 1)))});
}

void QueueMouseButton(const SDL_MouseButtonEvent& event) {
    static const std::map<int, MouseButton> buttons = {{SDL_BUTTON_LEFT, MouseButton::Left},
                                                       {SDL_BUTTON_RIGHT, MouseButton::Right},
                                                       {SDL_BUTTON_MIDDLE, MouseButton::Middle}};
    if (const auto button = buttons.find(event.button); button != buttons.end()) {
        // The move has to come first, so that the button changes at the place of the click. Other
        // buttons queue neither event.
        QueueMouseMove(event.windowID, event.x, event.y);
        Input::Queue(MouseButtonEvent{button->second, event.state == SDL_PRESSED});
    }
}

/// On a phone this shows and hides the keyboard.
void FollowWishForText() {
    // SDL is called only when the wish and its state differ, as this runs in each frame that polls
    // SDL.
    if (Input::IsTextWanted() != (SDL_IsTextInputActive() == SDL_TRUE)) {
        Input::IsTextWanted() ? SDL_StartTextInput() : SDL_StopTextInput();
    }
}

}  // namespace

EventPump::EventPump(InputScript script)
    : m_script(std::move(script)), m_hook(Phase::Input, [this] { Update(); }) {
    // Input does its own emulation, which the game can switch off.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Without video there is no cache, and `Update` takes that as the sign not to poll SDL; the
    // script alone then feeds the input. Video therefore has to be initialised before the pump is
    // built.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        m_cursors = std::make_unique<CursorCache>();
    }
    // Not by its touch devices: a laptop lists its pad among them, and must keep its wheel zoom.
    if (std::string_view(SDL_GetPlatform()) == "Android") {
        Input::SetTouchSupported(true);
        Input::SetMousePresent(false);
    }
}

// Defined where `CursorCache` is a complete type, which deleting one requires.
EventPump::~EventPump() = default;

void EventPump::Update() {
    if (m_cursors) {
        for (SDL_Event event; SDL_PollEvent(&event);) {
            Translate(event);
        }
        FollowWishForText();
        m_cursors->Show(Cursor::Current());
    }
    // The script's events queue up behind the device's, and before `BeginFrame`, so that they can
    // count in this very frame.
    m_script.Feed(Time::FrameCount());
    Input::BeginFrame();
}

void EventPump::Translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat arrives as `SDL_KEYDOWN` too and is passed on as it is; `Input` tells it
            // apart.
            return Input::Queue(KeyEvent{KeyOf(event.key.keysym.sym), event.type == SDL_KEYDOWN});
        case SDL_TEXTINPUT: return Input::Queue(TextEvent{event.text.text});
        case SDL_MOUSEMOTION:
            return QueueMouseMove(event.motion.windowID, event.motion.x, event.motion.y);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return QueueMouseButton(event.button);
        case SDL_MOUSEWHEEL:
            return Input::Queue(WheelEvent{{event.wheel.preciseX, event.wheel.preciseY}});
        case SDL_FINGERDOWN: return TranslateFinger(event.tfinger, TouchPhase::Began);
        case SDL_FINGERMOTION: return TranslateFinger(event.tfinger, TouchPhase::Moved);
        case SDL_FINGERUP: return TranslateFinger(event.tfinger, TouchPhase::Ended);
        case SDL_APP_LOWMEMORY: return LowMemory();
        case SDL_QUIT: return FrameLoop::RequestQuit();
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                FocusChanged(event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
            }
    }
}

void EventPump::TranslateFinger(const SDL_TouchFingerEvent& event, TouchPhase phase) {
    // The types above `DIRECT` are pads whose touches are not places on the screen.
    if (SDL_GetTouchDeviceType(event.touchId) > SDL_TOUCH_DEVICE_DIRECT) {
        return;
    }
    // A finger's place in `m_fingers` becomes its `FingerId`, which keeps the numbers small
    // whatever ids SDL hands out.
    auto finger = std::ranges::find(m_fingers, std::optional<int64_t>(event.fingerId));
    if (finger == m_fingers.end()) {
        if (phase != TouchPhase::Began) {
            // A finger whose start was not seen has no number, so its moves and its end are
            // dropped.
            return;
        }
        // The lowest free number is used again: when finger 0 lifts while 1 stays down, the next
        // one to land becomes 0.
        finger = std::ranges::find(m_fingers, std::optional<int64_t>());
        if (finger == m_fingers.end()) {
            finger = m_fingers.emplace(finger);
        }
    }
    *finger = phase == TouchPhase::Ended ? std::nullopt : std::optional<int64_t>(event.fingerId);
    // The slot of a lifted finger is emptied but not erased, so the other fingers keep their
    // numbers. If a new finger takes the number in the same frame, `Input` holds its start back
    // until the lifted one has left the list.
    Input::Queue(
        TouchEvent{int(finger - m_fingers.begin()), phase, ScreenPoint({event.x, event.y})});
}

}  // namespace Platform
