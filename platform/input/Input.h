#pragma once

#include <span>
#include <string>
#include <variant>

#include "platform/input/InputEvent.h"

namespace Platform {

/// A finger on the screen. It is listed for the last time in the frame in which it lifts.
struct Touch {
    int FingerId = 0;
    TouchPhase Phase = TouchPhase::Began;
    Vector2 Position;
    /// Movement since the last frame.
    Vector2 Delta;
};

/// One step of typing: characters, or a key that went down or repeated.
using Keystroke = std::variant<std::string, Key>;

/// The keyboard, the mouse and the touch screen as they stand in the current frame. Positions are
/// screen pixels from the bottom left. Main thread only.
namespace Input {

/// The pointer id of the mouse. A finger's is its `FingerId`, which is never negative.
inline constexpr int MousePointer = -1;

bool IsHeld(Key key);
bool WentDown(Key key);
bool WentUp(Key key);

bool IsHeld(MouseButton button);
bool WentDown(MouseButton button);
bool WentUp(MouseButton button);

/// Whether any key or mouse button is held.
bool IsAnyHeld();

Vector2 MousePosition();

/// Wheel notches turned in this frame.
Vector2 ScrollDelta();

/// The fingers, in the order in which they came down.
std::span<const Touch> Touches();

/// What was typed in this frame, in order.
std::span<const Keystroke> Keystrokes();

/// Whether a widget lay under the pointer when the frame began. The answer stands for the whole
/// frame, so a click that closes a menu does not also land on the world behind it.
bool IsPointerOverUi(int pointerId = MousePointer);
void MarkPointerOverUi(int pointerId);

/// True unless the device says otherwise.
bool IsMousePresent();
void SetMousePresent(bool present);

/// False until the device says otherwise or a touch arrives.
bool IsTouchSupported();
void SetTouchSupported(bool supported);

/// Whether the first finger also moves the mouse and holds its left button. On at the start.
bool TouchesActAsMouse();
void SetTouchesActAsMouse(bool enabled);

/// Whether something is taking text, so that a device without keys should show its keyboard.
bool IsTextWanted();
void SetTextWanted(bool wanted);

/// Adds an event for the next `BeginFrame`.
void Queue(InputEvent event);

/// Applies the queued events in order. Nothing changes twice in a frame: a release that follows
/// its press waits for the next frame, and so does everything behind it.
void BeginFrame();

/// Back to the state at start-up.
void Reset();

}  // namespace Input
}  // namespace Platform
