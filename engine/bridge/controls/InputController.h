#pragma once

#include "engine/bridge/controls/CameraController.h"
#include "engine/simulation/input/InputEvent.h"
#include "platform/input/Input.h"

namespace QELM::Engine {

class LocalInputSystem;

/// Reads the fingers and the mouse once a frame. What may select, command or aim goes to the
/// simulation as an event with a ray; what only moves the view goes straight to the camera.
class InputController : public Platform::Component {
public:
    /// For developers: marks where a ray meets the ground, while that switch is on.
    static void DrawHitRay(const Platform::Ray& ray, bool oneFrame);

    /// Nothing is read until both are set. Whoever sets the system clears it before it goes.
    Platform::Handle<Engine::CameraController> CameraController;
    Engine::LocalInputSystem* LocalInputSystem = nullptr;

protected:
    void OnWake() override;
    void OnUpdate() override;

private:
    void CheckInput_Mobile();
    void ReadOneFinger(const Platform::Touch& touch);
    void ReadPinch(const Platform::Touch& first, const Platform::Touch& second);

    void CheckInput_PC_SingleInput();
    bool DragCamera(Platform::MouseButton button);
    void OrbitCamera();
    Vector2 TakeDrag(Platform::MouseButton button);
    bool ReportButton(Platform::MouseButton button, InputEventType down, InputEventType up);
    void ReportMouse(InputEventType type);

    InputEvent EventAt(Vector2 screenPosition, InputEventType type) const;

    /// Where the pointer was when input was last handled: the start of every drag step.
    Vector2 m_inputLastPosition;
    int m_lastValidTouchCount = 0;
    Platform::Handle<Platform::Camera> m_camera;
};

}  // namespace QELM::Engine
