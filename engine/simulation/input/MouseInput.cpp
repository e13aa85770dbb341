/*
 * Turns mouse button events into orders in two steps: a press, or a release of the left button,
 * first asks to come back as its "Post" type, and then acts on the entity or position that the hit
 * test systems hold. A flag follows the left button from press to release, and the mode chosen at
 * the press decides what the release does.
 */
#include "engine/simulation/input/MouseInput.h"

#include <utility>

#include "engine/simulation/input/PreSelectionSystem.h"
#include "engine/simulation/input/SelectTargetSystem.h"
#include "platform/input/Input.h"

namespace QELM::Engine {

MouseInput::MouseInput(World& world, SelectionStatus& status, PlayerOrders& orders)
    : m_status(status),
      m_orders(orders),
      m_selectTargetSystem(world.GetExistingSystem<SelectTargetSystem>()),
      m_preSelectionSystem(world.GetExistingSystem<PreSelectionSystem>()) {}

InputFollowUp MouseInput::Handle(const InputEvent& event) {
    switch (event.Type) {
        case InputEventType::MouseMove:
            m_status.PointAlong(event.RayStart, event.RayDirection);
            break;
        case InputEventType::MouseLeftButtonDown:
            if (!m_leftMouseDown && !Platform::Input::IsPointerOverUi()) {
                m_leftMouseDown = true;
                return {InputEventType::MouseLeftButtonPostDown};
            }
            break;
        case InputEventType::MouseLeftButtonPostDown: PressLeft(); break;
        case InputEventType::MouseLeftButtonUp:
            // The flag stays set here, because ReleaseLeft needs it in the second step; a release
            // over a widget clears it instead and selects nothing.
            if (m_leftMouseDown && !Platform::Input::IsPointerOverUi()) {
                return {InputEventType::MouseLeftButtonPostUp};
            }
            m_leftMouseDown = false;
            break;
        case InputEventType::MouseLeftButtonPostUp: ReleaseLeft(); break;
        case InputEventType::MouseRightButtonDown:
            return {InputEventType::MouseRightButtonPostDown};
        case InputEventType::MouseRightButtonPostDown: PressRight(); break;
        default: break;
    }
    return {};
}

void MouseInput::PressLeft() {
    if (!m_leftMouseDown) {
        return;
    }
    // The mode is kept for the release: casting can end targeting mode, and a release that asked
    // the status again would then select what is under the pointer.
    m_leftMouseMode = m_status.IsTargeting() ? LeftMouseMode::UseAbility : LeftMouseMode::Select;
    if (m_leftMouseMode == LeftMouseMode::UseAbility) {
        m_orders.UseAbilityAndExitTargetingMode();
    }
}

void MouseInput::ReleaseLeft() {
    // The exchange clears the flag in either mode, so that the next press is accepted.
    if (std::exchange(m_leftMouseDown, false) && m_leftMouseMode == LeftMouseMode::Select) {
        const Entity hovered = m_preSelectionSystem.PreSelectedEntity();
        m_orders.Select(hovered);
        m_orders.DeselectAll(hovered);
    }
}

void MouseInput::PressRight() {
    const Entity target = m_selectTargetSystem.TargetEntity();
    // Cancelling takes the whole click: the selection gets no move order from it.
    if (m_status.IsTargeting()) {
        m_orders.ExitTargetingMode();
        Log::Info("Targeting mode is canceled by user with right mouse click.");
    } else if (!target.IsNull() || m_selectTargetSystem.TargetPositionValid()) {
        m_orders.MoveSelection(target, m_selectTargetSystem.TargetPosition());
    }
}

}  // namespace QELM::Engine
