/*
 * Polls touches and the mouse each frame and turns them into direct calls on the camera controller
 * and into events queued for the local input system. Touch is read first, so where a mouse is
 * present its reading of InputInProgress has the last word. Both paths share m_inputLastPosition,
 * the point that the next movement is measured from, so the order in which the mouse steps use and
 * refresh it matters. Events carry rays instead of pixels.
 */
#include "engine/bridge/controls/InputController.h"

#include "engine/simulation/hooks/DebugCanvas.h"
#include "engine/simulation/hooks/DebugSwitches.h"
#include "engine/simulation/input/LocalInputSystem.h"
#include "engine/simulation/input/SelectionSystem.h"

namespace QELM::Engine {
namespace {

namespace Input = Platform::Input;
using Platform::Key;
using Platform::MouseButton;
using Platform::Touch;
using Platform::TouchPhase;

constexpr float Tolerance = 0.001f;

// Camera movement for a pixel, or for a notch of the wheel.
constexpr float PinchZoom = 0.5f;
constexpr float WheelZoom = 5;
constexpr float FastWheelZoom = 20;
constexpr float OrbitDegrees = 0.3f;
constexpr float DollyDistance = 0.03f;

// Meets the plane y = 0, whatever height the camera's focal point has. Empty when the plane test
// fails.
std::optional<Vector3> GroundUnder(const Platform::Ray& ray) {
    float distance = 0;
    if (!SelectionSystem::RayPlane(ray.Origin, ray.Direction, {0, 1, 0, 0}, distance, Tolerance)) {
        return std::nullopt;
    }
    return ray.PointAt(distance);
}

// True for a finger that stays down, moving or not. One that has just landed or is leaving does
// not count.
bool IsResting(const Touch& touch) {
    return touch.Phase == TouchPhase::Moved || touch.Phase == TouchPhase::Stationary;
}

}  // namespace

void InputController::DrawHitRay(const Platform::Ray& ray, bool oneFrame) {
    DebugCanvas* canvas = DebugCanvas::Current;
    const auto hit = GroundUnder(ray);
    if (!DebugSwitches::Current().DrawHitRay || !canvas || !hit) {
        return;
    }
    constexpr int Segments = 40;
    for (const float radius : {0.05f, 0.01f}) {
        if (oneFrame) {
            canvas->DrawCircleWireFrameOneFrame(*hit, ray.Direction, radius, Color::Red, true,
                                                Segments, false);
        } else {
            canvas->DrawCircleWireFrame(*hit, ray.Direction, radius, true, false, Segments, 1);
        }
    }
}

void InputController::OnWake() {
    // Fetched once, so the main camera must exist by now; a later change of main camera is not
    // picked up.
    m_camera = Platform::Camera::Main();
}

void InputController::OnUpdate() {
    if (LocalInputSystem && CameraController) {
        CheckInput_Mobile();
        CheckInput_PC_SingleInput();
    }
}

InputEvent InputController::EventAt(Vector2 screenPosition, InputEventType type) const {
    const Platform::Ray ray = m_camera->ScreenPointToRay(screenPosition);
    return {
        .Type = type, .RayStart = ToFVector(ray.Origin), .RayDirection = ToFVector(ray.Direction)};
}

void InputController::CheckInput_Mobile() {
    const auto touches = Input::Touches();
    if (touches.empty()) {
        // Without touch support the flag is left for the mouse reading to set.
        if (Input::IsTouchSupported()) {
            CameraController->InputInProgress = false;
        }
        return;
    }
    if (touches.size() == 1) {
        ReadOneFinger(touches[0]);
    } else {
        // Fingers beyond the second are ignored.
        ReadPinch(touches[0], touches[1]);
    }
    // Frames without touches return earlier and keep the old count, so it still tells of a pinch
    // after a gap.
    m_lastValidTouchCount = static_cast<int>(touches.size());
}

void InputController::ReadOneFinger(const Touch& touch) {
    // The finger that stays after a pinch must not pan the view by the gap to the other one.
    if (m_lastValidTouchCount >= 2) {
        m_inputLastPosition = touch.Position;
    }
    // One finger means that a pinch is over, so what is left of its zoom is dropped.
    CameraController->StopZoom();
    InputEvent event = EventAt(touch.Position, InputEventType::Invalid);
    // A touch on the UI is marked but still queued; the choice is left to whoever reads the event.
    event.InputOnUi = Input::IsPointerOverUi(touch.FingerId);
    DrawHitRay(m_camera->ScreenPointToRay(touch.Position), false);

    switch (touch.Phase) {
        case TouchPhase::Began:
            CameraController->InputInProgress = true;
            event.Type = InputEventType::TouchDown;
            break;
        case TouchPhase::Moved:
            // Movement under one pixel leaves the type Invalid, and the event is queued all the
            // same.
            if (Platform::LengthSquared(touch.Delta) >= 1) {
                // The old position is cast through the present camera, so both rays belong to the
                // same view and can be compared.
                const InputEvent last = EventAt(m_inputLastPosition, InputEventType::Invalid);
                event.RayStartLast = last.RayStart;
                event.RayDirectionLast = last.RayDirection;
                event.Type = InputEventType::TouchMove;
            }
            break;
        case TouchPhase::Stationary: break;
        case TouchPhase::Ended:
            CameraController->StartPanSliding();
            CameraController->InputInProgress = false;
            event.Type = InputEventType::TouchUp;
            break;
        default:
            CameraController->InputInProgress = false;
            event.Type = InputEventType::TouchCancel;
    }
    m_inputLastPosition = touch.Position;
    LocalInputSystem->EnqueueInputEvent(event);
}

void InputController::ReadPinch(const Touch& first, const Touch& second) {
    CameraController->InputInProgress = true;
    // Positive when the fingers part: from 200 to 210 pixels gives 10, which zooms in with a
    // strength of 5 about their midpoint.
    const float spread =
        Platform::Distance(first.Position, second.Position) -
        Platform::Distance(first.Position - first.Delta, second.Position - second.Delta);
    if (IsResting(first) && IsResting(second) && std::abs(spread) > 1) {
        CameraController->Zoom((first.Position + second.Position) / 2.0f, spread * PinchZoom);
    }
}

void InputController::CheckInput_PC_SingleInput() {
    if (!Input::IsMousePresent()) {
        return;
    }
    const Vector2 mouse = Input::MousePosition();
    CameraController->InputInProgress = Input::IsAnyHeld() || !Input::Touches().empty();
    if (const float scroll = Input::ScrollDelta().y; std::abs(scroll) > Tolerance) {
        CameraController->Zoom(
            mouse, scroll * (Input::IsHeld(Key::LeftShift) ? FastWheelZoom : WheelZoom));
    }
    if (Input::IsHeld(MouseButton::Middle)) {
        DrawHitRay(m_camera->ScreenPointToRay(mouse), true);
    }
    // A drag that has left the ground ends the frame here, so no button or move is reported. A
    // successful one falls through to the reports below.
    if (!DragCamera(MouseButton::Middle) ||
        (Input::IsHeld(Key::LeftControl) && !DragCamera(MouseButton::Left))) {
        return;
    }
    if (Input::IsHeld(Key::LeftAlt)) {
        // Has to run before ReportButton, which moves m_inputLastPosition to the cursor and would
        // leave no drag to measure.
        OrbitCamera();
    }

    const bool left = ReportButton(MouseButton::Left, InputEventType::MouseLeftButtonDown,
                                   InputEventType::MouseLeftButtonUp);
    const bool right = ReportButton(MouseButton::Right, InputEventType::MouseRightButtonDown,
                                    InputEventType::MouseRightButtonUp);
    // Hovering is reported when neither button gave an event. A middle drag has already brought
    // the last position up to date, so it reports no move.
    const Vector2 moved = glm::abs(mouse - m_inputLastPosition);
    if (!left && !right && std::max(moved.x, moved.y) > Tolerance) {
        ReportMouse(InputEventType::MouseMove);
        m_inputLastPosition = mouse;
    }
}

/// Keeps the ground under the cursor. False when the cursor is not over the ground.
bool InputController::DragCamera(MouseButton button) {
    const Vector2 mouse = Input::MousePosition();
    if (Input::WentDown(button)) {
        // Starting from the cursor makes the first frame's force zero instead of a jump from an
        // old position.
        m_inputLastPosition = mouse;
    }
    if (Input::IsHeld(button)) {
        const auto from = GroundUnder(m_camera->ScreenPointToRay(m_inputLastPosition));
        const auto to = GroundUnder(m_camera->ScreenPointToRay(mouse));
        if (!from || !to) {
            // The last position is kept, so the drag picks up from there once the cursor is over
            // the ground again.
            return false;
        }
        // The view moves against the cursor: dragging from ground x = 10 to x = 12 shifts the
        // focus by -2.
        CameraController->AddPanMoveForce(*from - *to);
        m_inputLastPosition = mouse;
    }
    if (Input::WentUp(button)) {
        CameraController->StartPanSliding();
    }
    return true;
}

void InputController::OrbitCamera() {
    const Vector2 turn = TakeDrag(MouseButton::Left) * OrbitDegrees;
    // 100 pixels turn the view by 30 degrees; moving up the screen lowers the pitch.
    CameraController->Rotate(-turn.y, turn.x);
    // With both buttons held, the left one has already used up the drag and this gives zero.
    const Vector2 push = TakeDrag(MouseButton::Right) * DollyDistance;
    // The stronger axis counts, with its sign; 100 pixels change the distance by 3.
    CameraController->DirectZoom(std::abs(push.x) > std::abs(push.y) ? push.x : push.y);
}

Vector2 InputController::TakeDrag(MouseButton button) {
    if (!Input::IsHeld(button)) {
        return {};
    }
    // The position is refreshed even on the frame of the press, which itself counts as no
    // movement.
    const Vector2 last = std::exchange(m_inputLastPosition, Input::MousePosition());
    return Input::WentDown(button) ? Vector2(0) : m_inputLastPosition - last;
}

/// Returns whether the button gave an event.
bool InputController::ReportButton(MouseButton button, InputEventType down, InputEventType up) {
    if (Input::WentUp(button)) {
        ReportMouse(up);
        return true;
    }
    if (!Input::IsHeld(button)) {
        return false;
    }
    // Keeps the hover check in CheckInput_PC_SingleInput from seeing this movement a second time.
    m_inputLastPosition = Input::MousePosition();
    if (!Input::WentDown(button)) {
        DrawHitRay(m_camera->ScreenPointToRay(m_inputLastPosition), true);
    }
    // A held button sends MouseMove on each later frame, even when the mouse rests.
    ReportMouse(Input::WentDown(button) ? down : InputEventType::MouseMove);
    return true;
}

void InputController::ReportMouse(InputEventType type) {
    LocalInputSystem->EnqueueInputEvent(EventAt(Input::MousePosition(), type));
}

}  // namespace QELM::Engine
