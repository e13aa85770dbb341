#pragma once

#include "platform/ui/Widget.h"
#include "platform/ui/events/Listeners.h"

/// Turns the frame's input into events for widgets, and tells `Input::IsPointerOverUi` its answer.
namespace Platform::Ui::EventSystem {

/// Whether there is a canvas for pointers to be over.
bool Exists();

/// The frontmost widget that stops a pointer at that screen point; null when there is none.
Widget* HitTest(Vector2 point);

/// The component that gets the keystrokes, which must be a FocusListener. A press on anything
/// else takes the focus from it.
Component* Focus();
void SetFocus(Component* component);

/// The frame loop calls these.
void Update();
void Reset();

}  // namespace Platform::Ui::EventSystem
