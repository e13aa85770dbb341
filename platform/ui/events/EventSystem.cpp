/*
 * Update reads the mouse, then the fingers, then the keyboard, and sends what happened to listener
 * components. Each pointer is hit-tested by Probe and handed to Track, which keeps a Press for its
 * id from Begin through Drag to End. The press remembers its targets, so later events go to the
 * objects chosen at the start, wherever the pointer is by then. Hover, focus and presses live in
 * one shared state, which Reset empties without sending any event.
 */
#include "platform/ui/events/EventSystem.h"

#include <map>
#include <utility>

#include "platform/core/Log.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"

namespace Platform::Ui::EventSystem {

namespace {

/// How far a press may wander and still be a click, as a fraction of the screen's height.
constexpr float DragThreshold = 1.0f / 72;

// Pressed and Draggable are looked up separately and may be different objects. Pressed becomes
// null once the press turns into a drag.
struct Press {
    Vector2 Start;
    Vector2 Last;
    Handle<SceneObject> Pressed;
    Handle<SceneObject> Draggable;
    bool IsDragging = false;
};

struct State {
    /// By pointer id.
    std::map<int, Press> Presses;
    Handle<SceneObject> Hovered;
    Handle<Component> Focused;
} state;

template <typename Listener>
std::vector<Handle<Component>> ListenersOn(const SceneObject& object) {
    // A list of handles rather than a walk over the components themselves, so that a handler may
    // add or remove components while Send is going through it.
    std::vector<Handle<Component>> listeners;
    for (const auto& component : object.Components()) {
        if (component->IsActiveAndEnabled() && dynamic_cast<Listener*>(component.get())) {
            listeners.push_back(component.get());
        }
    }
    return listeners;
}

template <typename Listener>
SceneObject* NearestWith(const Widget* widget) {
    for (const Transform* at = widget ? &widget->GetTransform() : nullptr; at; at = at->Parent()) {
        if (!ListenersOn<Listener>(at->Owner()).empty()) {
            return &at->Owner();
        }
    }
    return nullptr;
}

// The parameter types are taken from the event alone; type_identity_t keeps the arguments out of
// the deduction, where a Pointer would clash with const Pointer&.
template <typename Listener, typename... Parameters>
void Send(const SceneObject* object, void (Listener::*event)(Parameters...),
          std::type_identity_t<Parameters>... arguments) {
    if (!object) {
        return;
    }
    for (const Handle<Component>& component : ListenersOn<Listener>(*object)) {
        // Looked up again just before the call, as an earlier handler may have done away with this
        // component.
        if (auto* listener = dynamic_cast<Listener*>(component.Get())) {
            Log::Guard([&] { (listener->*event)(arguments...); });
        }
    }
}

void Begin(const Pointer& pointer, const Widget* hit) {
    const Press press{pointer.Position, pointer.Position, NearestWith<PointerListener>(hit),
                      NearestWith<DragListener>(hit)};
    state.Presses[pointer.Id] = press;
    // Done before OnPointerDown, so that a handler which sets the focus does not lose it again. A
    // press on nothing has a null target and drops the focus too.
    if (state.Focused && &state.Focused->Owner() != press.Pressed.Get()) {
        SetFocus(nullptr);
    }
    Send(press.Pressed, &PointerListener::OnPointerDown, pointer);
}

void Drag(Press& press, Pointer pointer) {
    // On a screen 1080 high the press has to wander more than 15 pixels. Without a Draggable it
    // never becomes a drag and can still end as a click, however far it went.
    if (!press.IsDragging && press.Draggable &&
        Distance(press.Start, pointer.Position) > DragThreshold * Screen::Height()) {
        press.IsDragging = true;
        // Emptying Pressed here keeps End from sending a second OnPointerUp, or a click after a
        // drag.
        Send(std::exchange(press.Pressed, nullptr), &PointerListener::OnPointerUp, pointer);
    }
    if (press.IsDragging) {
        // Last still holds the starting point at the first step, so the first Delta includes the
        // distance covered before the threshold was passed.
        pointer.Delta = pointer.Position - std::exchange(press.Last, pointer.Position);
        Send(press.Draggable, &DragListener::OnDrag, pointer);
    }
}

void End(const Press& press, const Pointer& pointer, const Widget* hit) {
    // Settled before OnPointerUp, whose handler may change what lies under the pointer. After a
    // drag both sides may be null and match, but Send does nothing for a null object.
    const bool isClick = press.Pressed.Get() == NearestWith<PointerListener>(hit);
    Send(press.Pressed, &PointerListener::OnPointerUp, pointer);
    if (isClick) {
        Send(press.Pressed, &PointerListener::OnPointerClick, pointer);
    }
    if (press.IsDragging) {
        Send(press.Draggable, &DragListener::OnDragEnd);
    }
}

void Track(const Pointer& pointer, TouchPhase phase, const Widget* hit) {
    if (phase == TouchPhase::Began) {
        Begin(pointer, hit);
        return;
    }
    const auto press = state.Presses.find(pointer.Id);
    // The mouse reports Ended in every frame in which its button is up, so without a press there
    // is nothing to do.
    if (press == state.Presses.end()) {
        return;
    }
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
        // Taken out of the map before any handler runs. A cancelled touch passes no hit, so its
        // target gets OnPointerUp but no click.
        End(state.Presses.extract(press).mapped(), pointer,
            phase == TouchPhase::Ended ? hit : nullptr);
    } else {
        Drag(press->second, pointer);
    }
}

Handle<Widget> Probe(const Pointer& pointer) {
    Widget* hit = HitTest(pointer.Position);
    if (hit) {
        Input::MarkPointerOverUi(pointer.Id);
    }
    return hit;
}

void Hover(SceneObject* object) {
    if (object != state.Hovered.Get()) {
        // The new object is stored first, then the old one is told that the pointer left, and last
        // the new one that it arrived.
        Send(std::exchange(state.Hovered, object), &PointerListener::OnHover, false);
        Send(state.Hovered, &PointerListener::OnHover, true);
    }
}

void UpdateMouse() {
    const Pointer mouse{Input::MousePointer, Input::MousePosition()};
    // Kept as a handle because the hover and wheel handlers run before Track uses it.
    const Handle<Widget> hit = Probe(mouse);
    // While fingers are down the mouse may be no more than their echo.
    const bool isEcho = !Input::Touches().empty();
    Hover(Input::IsMousePresent() && !isEcho ? NearestWith<PointerListener>(hit) : nullptr);
    if (Input::ScrollDelta() != Vector2(0)) {
        Send(NearestWith<DragListener>(hit), &DragListener::OnWheel, Input::ScrollDelta());
    }
    // An echoed button press counts as Moved while held, and Track ignores that, as no press was
    // begun for it.
    const TouchPhase phase = Input::WentDown(MouseButton::Left) && !isEcho ? TouchPhase::Began
                             : Input::IsHeld(MouseButton::Left)            ? TouchPhase::Moved
                                                                           : TouchPhase::Ended;
    Track(mouse, phase, hit);
}

void UpdateKeyboard() {
    if (state.Focused && !state.Focused->IsActiveAndEnabled()) {
        SetFocus(nullptr);
    }
    for (const Keystroke& keystroke : Input::Keystrokes()) {
        // The focus is asked for anew with each keystroke: when a handler moves it, the remaining
        // keys go to the new holder.
        if (auto* listener = dynamic_cast<FocusListener*>(Focus())) {
            listener->OnKeystroke(keystroke);
        }
    }
    Input::SetTextWanted(Focus() != nullptr);
}

bool Covers(const Widget& widget, const DrawState& state, Vector2 point) {
    if (!widget.StopsPointer()) {
        return false;
    }
    // Has no value when the widget's plane has shrunk to a line or point, and then nothing is
    // covered.
    const std::optional<Vector2> local = state.Place.ToLocal(point);
    return local && widget.GetRect().LocalRect().Contains(*local);
}

/// Whether anything under these settings could stop a pointer at that point. Clips only narrow
/// and a let-through is never taken back further down, so when not, the whole tree below is out.
bool MayStop(const DrawState& state, Vector2 point) {
    return state.StopsPointer && state.Clip.Contains(point);
}

bool IsRunningWidget(const std::unique_ptr<Component>& component) {
    return component->IsActiveAndEnabled() && dynamic_cast<const Widget*>(component.get());
}

/// Visits what WalkWidgets would, in the same order, but leaves out the trees in which no widget
/// can be hit, so that floating bars and the like cost nothing.
void HitIn(const Transform& root, DrawState state, Vector2 point, Widget*& frontmost) {
    // The first test uses the settings from above and spares the work for this object; the second,
    // further down, includes what its own widgets changed.
    if (!MayStop(state, point) || !root.Owner().ActiveSelf()) {
        return;
    }
    const auto& components = root.Owner().Components();
    state.Place = Placement::Of(root.LocalToWorld());
    // All of the object's widgets affect the settings before any of them is tested. The settings
    // are a copy, so siblings of this object do not see the changes.
    for (const auto& component : components) {
        if (IsRunningWidget(component)) {
            static_cast<const Widget&>(*component).Affect(state);
        }
    }
    if (!MayStop(state, point)) {
        return;
    }
    for (const auto& component : components) {
        if (IsRunningWidget(component) && Covers(static_cast<Widget&>(*component), state, point)) {
            // Later hits replace earlier ones, so children win over their parents and later
            // siblings over earlier ones.
            frontmost = static_cast<Widget*>(component.get());
        }
    }
    for (const Transform* child : root.Children()) {
        HitIn(*child, state, point, frontmost);
    }
}

}  // namespace

bool Exists() {
    return !Canvas::All().empty();
}

Widget* HitTest(Vector2 point) {
    Widget* frontmost = nullptr;
    for (const Canvas* canvas : Canvas::All()) {
        // The clip starts as the whole screen. Later canvases overwrite the hits of earlier ones.
        HitIn(canvas->GetTransform(), {.Clip = Rect::FromCorners({}, Screen::Size())}, point,
              frontmost);
    }
    return frontmost;
}

Component* Focus() {
    return state.Focused;
}

void SetFocus(Component* component) {
    // The new focus is in place before the old holder hears of it, so a handler that sets the
    // focus itself has the last word.
    Component* previous = std::exchange(state.Focused, component);
    if (auto* listener = dynamic_cast<FocusListener*>(previous);
        listener && previous != component) {
        listener->OnFocusLost();
    }
}

void Update() {
    UpdateMouse();
    for (const Touch& touch : Input::Touches()) {
        const Pointer finger{touch.FingerId, touch.Position, touch.Delta};
        Track(finger, touch.Phase, Probe(finger));
    }
    // Comes last, so that this frame's keystrokes go to whatever its presses have focused.
    UpdateKeyboard();
}

void Reset() {
    state = {};
}

}  // namespace Platform::Ui::EventSystem
