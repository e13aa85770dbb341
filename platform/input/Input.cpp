/*
 * Turns a stream of device events into one steady picture of the input per frame. `Queue` only
 * appends to a list; `BeginFrame` clears the marks of the last frame, applies events from the
 * front until one refuses, and then lets a finger drive the mouse. The queries read the same
 * shared `State`, so keys, buttons and touches keep their answers until the next `BeginFrame` or
 * `Reset`.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <deque>
#include <optional>
#include <vector>

namespace Platform::Input {

namespace {

// `Held` outlasts the frame, while `Changed` tells only of the current one.
struct Switch {
    bool Held = false;
    bool Changed = false;

    /// Returns false, and does nothing, when this would be the frame's second change.
    bool Set(bool held) {
        // Auto-repeat ends here: the repeated press counts as applied but leaves `Changed` alone,
        // so `WentDown` does not report it again.
        if (held == Held) {
            return true;
        }
        if (Changed) {
            return false;
        }
        Held = held;
        Changed = true;
        return true;
    }
};

bool HasLifted(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

/// Each `Apply` returns false when its event has to wait for the next frame.
struct State {
    std::deque<InputEvent> Pending;
    // `Other` is the last key, so its number plus one is the size, and a key's number is its
    // index.
    std::array<Switch, size_t(Key::Other) + 1> Keys;
    std::array<Switch, size_t(MouseButton::Middle) + 1> Buttons;
    Vector2 Mouse;
    Vector2 Scroll;
    std::vector<Touch> Touches;
    std::vector<Keystroke> Keystrokes;
    std::vector<int> PointersOverUi;
    std::optional<int> MouseFinger;
    bool MousePresent = true;
    bool TouchSupported = false;
    bool TouchesActAsMouse = true;
    bool TextWanted = false;

    void ForgetLastFrame() {
        for (Switch& key : Keys) {
            key.Changed = false;
        }
        for (Switch& button : Buttons) {
            button.Changed = false;
        }
        // A lifted finger stays listed through the frame that reports it. Only from here on can
        // its id begin a new touch.
        std::erase_if(Touches, [](const Touch& touch) { return HasLifted(touch.Phase); });
        for (Touch& touch : Touches) {
            // Leaving `Began` behind is also what lets `Apply` take the finger's next event.
            touch.Phase = TouchPhase::Stationary;
            touch.Delta = {};
        }
        Scroll = {};
        Keystrokes.clear();
        PointersOverUi.clear();
    }

    bool Apply(const KeyEvent& event) {
        if (!Keys[size_t(event.Code)].Set(event.Down)) {
            return false;
        }
        // Repeats get this far too, so a held key goes on typing.
        if (event.Down) {
            Keystrokes.emplace_back(event.Code);
        }
        return true;
    }

    bool Apply(const MouseButtonEvent& event) {
        return Buttons[size_t(event.Button)].Set(event.Down);
    }

    bool Apply(const MouseMoveEvent& event) {
        // A press or release is seen at the place where it happened.
        if (event.Position != Mouse && std::ranges::any_of(Buttons, &Switch::Changed)) {
            // After a click at (10, 10), a move to (50, 50) waits a frame. A move to the place
            // where the mouse already is passes.
            return false;
        }
        Mouse = event.Position;
        return true;
    }

    bool Apply(const WheelEvent& event) {
        Scroll += event.Delta;
        return true;
    }

    bool Apply(const TextEvent& event) {
        Keystrokes.emplace_back(event.Text);
        return true;
    }

    bool Apply(const TouchEvent& event) {
        TouchSupported = true;
        const auto touch = std::ranges::find(Touches, event.FingerId, &Touch::FingerId);
        if (touch == Touches.end()) {
            // An unknown finger that does not begin is dropped, yet counts as applied: a refusal
            // would be repeated in each frame and block the queue for good.
            if (event.Phase == TouchPhase::Began) {
                Touches.push_back({event.FingerId, TouchPhase::Began, event.Position});
            }
            return true;
        }
        // When a tap's start and end arrive together, the end waits, so the finger is seen as
        // `Began` for one whole frame.
        if (touch->Phase == TouchPhase::Began || HasLifted(touch->Phase)) {
            return false;
        }
        // Several moves add up: from x = 10 to 12 and then to 15 gives a delta of 5.
        touch->Delta += event.Position - touch->Position;
        touch->Position = event.Position;
        touch->Phase = HasLifted(event.Phase) ? event.Phase : TouchPhase::Moved;
        return true;
    }

    void MoveMouseWithFinger() {
        Switch& left = Buttons[size_t(MouseButton::Left)];
        // A finger is taken on only in its first frame and at the front of the list. One that is
        // left over when the first finger lifts does not inherit the mouse.
        if (!MouseFinger && TouchesActAsMouse && !Touches.empty() &&
            Touches.front().Phase == TouchPhase::Began) {
            MouseFinger = Touches.front().FingerId;
        }
        if (!MouseFinger) {
            return;
        }
        // The finger is sure to be listed: it stays until the end of the frame in which it lifts,
        // and `MouseFinger` is reset in that same frame.
        const Touch& touch = *std::ranges::find(Touches, *MouseFinger, &Touch::FingerId);
        // Switching the emulation off in mid-touch also ends up here as a release of the left
        // button.
        const bool held = TouchesActAsMouse && !HasLifted(touch.Phase);
        Mouse = touch.Position;
        // Assigned directly, because `Set` could refuse. A change that an event has already made
        // in this frame stays marked.
        left = {.Held = held, .Changed = left.Changed || held != left.Held};
        if (!held) {
            MouseFinger.reset();
        }
    }
};

State& Current() {
    static State state;
    return state;
}

const Switch& SwitchOf(Key key) {
    return Current().Keys[size_t(key)];
}

const Switch& SwitchOf(MouseButton button) {
    return Current().Buttons[size_t(button)];
}

}  // namespace

bool IsHeld(Key key) {
    return SwitchOf(key).Held;
}

// With at most one change in a frame, `Changed` and the final `Held` together tell the direction.
bool WentDown(Key key) {
    return SwitchOf(key).Changed && IsHeld(key);
}

bool WentUp(Key key) {
    return SwitchOf(key).Changed && !IsHeld(key);
}

bool IsHeld(MouseButton button) {
    return SwitchOf(button).Held;
}

bool WentDown(MouseButton button) {
    return SwitchOf(button).Changed && IsHeld(button);
}

bool WentUp(MouseButton button) {
    return SwitchOf(button).Changed && !IsHeld(button);
}

bool IsAnyHeld() {
    return std::ranges::any_of(Current().Keys, &Switch::Held) ||
           std::ranges::any_of(Current().Buttons, &Switch::Held);
}

Vector2 MousePosition() {
    return Current().Mouse;
}

Vector2 ScrollDelta() {
    return Current().Scroll;
}

// The span looks into the live list, so take it anew after `BeginFrame` or `Reset`.
std::span<const Touch> Touches() {
    return Current().Touches;
}

std::span<const Keystroke> Keystrokes() {
    return Current().Keystrokes;
}

bool IsPointerOverUi(int pointerId) {
    return std::ranges::count(Current().PointersOverUi, pointerId) > 0;
}

// `BeginFrame` clears the marks, so they have to be set after it, in each frame anew.
void MarkPointerOverUi(int pointerId) {
    Current().PointersOverUi.push_back(pointerId);
}

bool IsMousePresent() {
    return Current().MousePresent;
}

void SetMousePresent(bool present) {
    Current().MousePresent = present;
}

bool IsTouchSupported() {
    return Current().TouchSupported;
}

void SetTouchSupported(bool supported) {
    Current().TouchSupported = supported;
}

bool TouchesActAsMouse() {
    return Current().TouchesActAsMouse;
}

void SetTouchesActAsMouse(bool enabled) {
    Current().TouchesActAsMouse = enabled;
}

bool IsTextWanted() {
    return Current().TextWanted;
}

void SetTextWanted(bool wanted) {
    Current().TextWanted = wanted;
}

void Queue(InputEvent event) {
    Current().Pending.push_back(std::move(event));
}

void BeginFrame() {
    State& state = Current();
    state.ForgetLastFrame();
    const auto apply = [&](const auto& event) { return state.Apply(event); };
    // The event that refuses stays at the front and is the first to be tried in the next frame,
    // which keeps the order.
    while (!state.Pending.empty() && std::visit(apply, state.Pending.front())) {
        state.Pending.pop_front();
    }
    state.MoveMouseWithFinger();
}

void Reset() {
    // This also drops events that are still queued, and puts the flags back to their defaults.
    Current() = {};
}

}  // namespace Platform::Input
