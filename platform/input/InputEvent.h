#pragma once

#include <string>
#include <variant>

#include "platform/geometry/Vector.h"
#include "platform/input/Key.h"

namespace Platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// A key going down or up. Going down again while held is the keyboard's auto-repeat.
struct KeyEvent {
    Key Code = Key::Other;
    bool Down = false;
};

struct MouseButtonEvent {
    MouseButton Button = MouseButton::Left;
    bool Down = false;
};

struct MouseMoveEvent {
    Vector2 Position;
};

/// In notches; positive y is away from the player.
struct WheelEvent {
    Vector2 Delta;
};

struct TouchEvent {
    int FingerId = 0;
    TouchPhase Phase = TouchPhase::Began;
    Vector2 Position;
};

/// Typed characters, as UTF-8.
struct TextEvent {
    std::string Text;
};

/// What a device or an input file reports. Positions are screen pixels from the bottom left.
using InputEvent =
    std::variant<KeyEvent, MouseButtonEvent, MouseMoveEvent, WheelEvent, TouchEvent, TextEvent>;

}  // namespace Platform
