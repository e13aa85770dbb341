#pragma once

#include "platform/input/Input.h"

namespace Platform::Ui {

/// The mouse or a finger, in screen pixels.
struct Pointer {
    int Id = Input::MousePointer;
    Vector2 Position;
    /// For drags: the movement since the last step, or since the press.
    Vector2 Delta;
};

/// For components. Events go to the enabled listeners of one object: the nearest, at or above the
/// widget under the pointer, that has any.
class PointerListener {
public:
    /// Only the mouse hovers.
    virtual void OnHover(bool /*isOver*/) {}
    virtual void OnPointerDown(const Pointer&) {}
    /// Follows every press: on its release anywhere, or when it turns into a drag.
    virtual void OnPointerUp(const Pointer&) {}
    /// After OnPointerUp, when the release is over the object that was pressed.
    virtual void OnPointerClick(const Pointer&) {}

protected:
    ~PointerListener() = default;
};

/// Found in the same way, but apart from pointer listeners: a list can be dragged by its buttons.
class DragListener {
public:
    virtual void OnDrag(const Pointer&) = 0;
    virtual void OnDragEnd() = 0;
    virtual void OnWheel(Vector2 notches) = 0;

protected:
    ~DragListener() = default;
};

/// For the component that has the keyboard.
class FocusListener {
public:
    virtual void OnKeystroke(const Keystroke&) = 0;
    virtual void OnFocusLost() = 0;

protected:
    ~FocusListener() = default;
};

}  // namespace Platform::Ui
