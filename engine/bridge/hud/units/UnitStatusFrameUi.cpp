/*
 * Stamps a widget with the manager's pass counter whenever a frame reaches it, then lets the
 * derived class show it; a stamp that differs from the counter means the present pass brought no
 * frame.
 */
#include "engine/bridge/hud/units/UnitStatusFrameUi.h"

#include "engine/bridge/hud/UiManager.h"

namespace QELM::Engine {

void UnitStatusFrameUi::Update(const UnitStatusFrame& frame) {
    m_updateCounter = Manager.UpdateCounter();
    Show(frame);
}

bool UnitStatusFrameUi::IsStale() const {
    return m_updateCounter != Manager.UpdateCounter();
}

void UnitStatusFrameUi::PlaceAbove(const SceneObject& object, const UnitStatusFrame& frame,
                                   float height) const {
    const UnitSelectionComponent& unit = frame.Selection;
    Manager.PlaceAt(object.GetTransform(), {unit.Center.x, unit.Top + height, unit.Center.z});
}

}  // namespace QELM::Engine
