/*
 * Turns the events of one finger into orders, in two stages. An accepted touch down asks for a
 * follow-up `TouchPostDown`, on which the mode is chosen from the selection and from what lies
 * under the finger. Moves may then pan the camera and change the mode, and lifting asks for
 * `TouchPostUp`, on which the mode is carried out. The follow-ups must come back into `Handle`, or
 * the touch is neither given a meaning nor ended.
 */
#include "engine/simulation/input/TouchInput.h"

#include <algorithm>
#include <optional>

#include "engine/components/EnumNames.h"
#include "engine/simulation/SharedDataSystem.h"
#include "engine/simulation/input/PreSelectionSystem.h"
#include "engine/simulation/input/SelectTargetSystem.h"
#include "engine/simulation/input/SelectionSystem.h"

namespace QELM::Engine {

namespace {

/// A finger that moves less than a tenth of a world unit has only trembled.
constexpr double LeastDragSquared = 0.01;

// Gives nothing for a ray that points away from the ground, runs along it or starts within
// `FP::EN3` of it.
std::optional<FVector> GroundPointOf(const FVector& rayStart, const FVector& rayDirection) {
    FP distance;
    if (!SelectionSystem::RayPlane(rayStart, rayDirection, SelectionSystem::GroundPlane, distance,
                                   FP::EN3)) {
        return std::nullopt;
    }
    return rayStart + rayDirection * distance;
}

}  // namespace

TouchInput::TouchInput(World& world, SelectionStatus& status, PlayerOrders& orders)
    : m_status(status),
      m_orders(orders),
      m_sharedDataSystem(world.GetExistingSystem<SharedDataSystem>()),
      m_selectTargetSystem(world.GetExistingSystem<SelectTargetSystem>()),
      m_preSelectionSystem(world.GetExistingSystem<PreSelectionSystem>()) {}

InputFollowUp TouchInput::Handle(const InputEvent& event) {
    if (!m_touchDown) {
        // A touch that begins on the UI is never accepted, so its later moves and its lift are
        // dropped here too.
        m_touchDown = event.Type == InputEventType::TouchDown && !event.InputOnUi;
        return m_touchDown ? InputFollowUp{InputEventType::TouchPostDown} : InputFollowUp{};
    }
    switch (event.Type) {
        case InputEventType::TouchPostDown: ChooseMode(); break;
        // `Pan` runs only where panning is allowed, and the frame ends early only when it finds no
        // ground under one of the rays.
        case InputEventType::TouchMove: return {.EndsFrame = m_status.AllowPan && !Pan(event)};
        case InputEventType::TouchUp:
            // Lifting over the UI abandons the touch: `EndTouch` does not run, so no order is
            // given.
            if (!event.InputOnUi) {
                return {InputEventType::TouchPostUp};
            }
            m_touchDown = false;
            break;
        case InputEventType::TouchPostUp: EndTouch(); break;
        case InputEventType::TouchCancel: m_touchDown = false; break;
        default: break;
    }
    return {};
}

void TouchInput::ChooseMode() {
    const Entity touched = m_selectTargetSystem.TargetEntity();
    const auto isMoveable = [&](Entity unit) { return m_orders.IsTouchMoveable(unit); };
    m_status.AllowPan = false;
    m_touchDownPosition = m_selectTargetSystem.TargetPosition();

    // The first match wins. With a moveable unit selected, for example, touching another unit is a
    // move towards it and not a new selection.
    if (m_status.IsTargeting()) {
        m_touchMode = TouchMode::UseAbility;
    } else if (std::ranges::any_of(m_orders.SelectedEntities(), isMoveable)) {
        m_touchMode = TouchMode::MoveUnit;
    } else if (!m_orders.CanBeSelected(touched)) {
        m_touchMode = TouchMode::DragCamera;
        m_status.AllowPan = true;
        m_orders.DeselectAll();
    } else if (isMoveable(touched)) {
        m_touchMode = TouchMode::DragUnit;
        m_orders.SelectOnly(touched);
    } else if (m_orders.IsSelected(touched)) {
        // Touching a tower again closes its menu, and that is all this touch does.
        m_orders.DeselectAll();
        // With the touch over, its moves and its lift are ignored, so the old value of
        // `m_touchMode` is not acted on.
        m_touchDown = false;
    } else {
        m_touchMode = TouchMode::SelectUnit;
        // Should the finger drag far enough, `Pan` changes the mode to `DragCamera`, and lifting
        // then selects nothing.
        m_status.AllowPan = true;
    }
}

bool TouchInput::Pan(const InputEvent& event) {
    m_status.PointAlong(event.RayStart, event.RayDirection);
    const auto from = GroundPointOf(event.RayStartLast, event.RayDirectionLast);
    const auto to = GroundPointOf(event.RayStart, event.RayDirection);
    if (!from || !to) {
        return false;
    }
    // Old point minus new, so the camera goes against the finger: a drag from x = 3 to x = 5 pans
    // by -2.
    const Vector3 pan = ToVector(*from - *to);
    // Measured from one event to the next, not over the whole touch: a move of 0.05 gives 0.0025
    // and is ignored, one of 0.2 gives 0.04 and pans.
    if (Platform::LengthSquared(pan) > LeastDragSquared) {
        m_sharedDataSystem.CameraController().AddPanMoveForce(pan);
        m_touchMode = TouchMode::DragCamera;
    }
    return true;
}

void TouchInput::EndTouch() {
    switch (m_touchMode) {
        case TouchMode::DragCamera: break;
        case TouchMode::DragUnit: DropDraggedUnit(); break;
        case TouchMode::MoveUnit: SendSelectionTo(m_selectTargetSystem.TargetEntity()); break;
        case TouchMode::UseAbility:
            // Targeting mode may have ended while the finger was down, for instance because the
            // caster is gone.
            if (m_status.IsTargeting()) {
                m_orders.UseAbilityAndExitTargetingMode();
            }
            break;
        case TouchMode::SelectUnit:
            m_orders.SelectOnly(m_preSelectionSystem.PreSelectedEntity());
            break;
        default:
            throw Platform::Error("Unhandled touch mode: " +
                                  NameAt(static_cast<int>(m_touchMode), {"Invalid"}));
    }
    m_touchDown = false;
    m_status.MousePositionType = MousePositionType::OutOfBound;
}

// A finger that lifts where it came down was a tap, which leaves the unit selected.
void TouchInput::DropDraggedUnit() {
    const Entity under = m_selectTargetSystem.TargetEntity();
    const FVector ground = m_selectTargetSystem.TargetPosition().x0z();
    if (!m_orders.IsSelected(under)) {
        // The finger is still over a selected unit but has moved, so the order names only the
        // place and no target unit.
        SendSelectionTo(under);
    } else if (FVector::DistanceSquared(ground, m_touchDownPosition) > LeastDragSquared) {
        SendSelectionTo(Entity::Null);
    }
}

void TouchInput::SendSelectionTo(Entity target) {
    // The order must go out before the selection it applies to is cleared.
    m_orders.MoveSelection(target, m_selectTargetSystem.TargetPosition());
    m_orders.DeselectAll();
}

}  // namespace QELM::Engine
