/*
 * Shows the layout's hand on construction, moves it to the unit's selection centre with each Show,
 * and hides it again in Remove.
 */
#include "engine/bridge/hud/units/ClickHelper.h"

#include "engine/bridge/hud/UiManager.h"

namespace QELM::Engine {

ClickHelper::ClickHelper(UiManager& manager)
    : UnitStatusFrameUi(manager), m_hand(manager.Layout.ClickHelper->GetTransform()) {
    Manager.Animations().ShowHandHelper(*m_hand);
}

void ClickHelper::Show(const UnitStatusFrame& frame) {
    Manager.PlaceAt(*m_hand, frame.Selection.Center);
}

void ClickHelper::Remove() {
    Manager.Animations().HideHandHelper(*m_hand);
}

}  // namespace QELM::Engine
