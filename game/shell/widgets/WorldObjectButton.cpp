/*
 * Polls mouse and touch on each update and fires onClick when a press and its release both hit
 * this object. Each input has its own path and its own flag, which is set at the press and
 * consulted at the release, and IsPointOnSelf does the ray test for both.
 */
#include "game/shell/widgets/WorldObjectButton.h"

#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/events/EventSystem.h"

namespace QELM::TarnWick {

namespace Input = Platform::Input;
using Platform::MouseButton;
using Platform::TouchPhase;

void WorldObjectButton::Describe(FieldTable<WorldObjectButton>& table) {
    table.Field("onClick", &WorldObjectButton::onClick)
        .Method("IsPointOnSelf", &WorldObjectButton::IsPointOnSelf);
}

bool WorldObjectButton::IsPointOnSelf(Platform::Vector2 touchPos) const {
    const Platform::Camera* camera = Platform::Camera::Main();
    if (!camera) {
        throw Platform::NullReferenceError("A WorldObjectButton needs a main camera");
    }
    const auto hit = Platform::CastRay(camera->ScreenPointToRay(touchPos));
    // Transforms are compared by address, so a hit on something with a transform of its own, such
    // as a child object, does not count.
    return hit && &hit->Target->GetTransform() == &GetTransform();
}

void WorldObjectButton::OnUpdate() {
    CheckMouse();
    CheckTouch();
}

void WorldObjectButton::CheckMouse() {
    if (Input::WentDown(MouseButton::Left)) {
        // A finger that stands in for the mouse would click a second time.
        const bool isFinger = Input::TouchesActAsMouse() && !Input::Touches().empty();
        m_mouseBeginValid = !isFinger && IsPointOnSelf(Input::MousePosition());
    }
    // The press is handled first, so down and up within one update still make a click. The
    // exchange clears the flag at each release, even when the pointer has left the object.
    if (Input::WentUp(MouseButton::Left) && std::exchange(m_mouseBeginValid, false) &&
        IsPointOnSelf(Input::MousePosition())) {
        OnMouseUpAsButton();
    }
}

void WorldObjectButton::OnMouseUpAsButton() {
    const auto touches = Input::Touches();
    const bool isOverUi = Input::IsPointerOverUi() ||
                          (!touches.empty() && Input::IsPointerOverUi(touches.front().FingerId));
    if (Ui::EventSystem::Exists() && !isOverUi) {
        onClick();
    }
}

void WorldObjectButton::CheckTouch() {
    if (Input::Touches().empty() || !Ui::EventSystem::Exists()) {
        return;
    }
    const Platform::Touch touch = Input::Touches().front();
    if (touch.Phase == TouchPhase::Began) {
        // Widgets are tested here at the press, while the mouse path tests them at the release, in
        // OnMouseUpAsButton.
        m_touchBeginValid =
            !Input::IsPointerOverUi(touch.FingerId) && IsPointOnSelf(touch.Position);
    }
    if (touch.Phase == TouchPhase::Ended && m_touchBeginValid && IsPointOnSelf(touch.Position)) {
        onClick();
    }
}

}  // namespace QELM::TarnWick
