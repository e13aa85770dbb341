/*
 * Show stores a world point and starts the hand's animation, and Update then places the hand at
 * that point on each call until Hide clears it.
 */
#include "engine/bridge/hud/messages/PositionHelperController.h"

#include "engine/bridge/hud/UiManager.h"

namespace QELM::Engine {

PositionHelperController::PositionHelperController(const UiManager& manager)
    : m_manager(manager), m_hand(manager.Layout.PositionHelper->GetTransform()) {
    SetShown(*m_hand, false);
}

void PositionHelperController::Show(const Vector3& position) {
    m_position = position;
    m_manager.Animations().ShowHandHelper(*m_hand);
}

void PositionHelperController::Hide() {
    // The exchange empties the point and tells whether there was one, so a second Hide in a row
    // does not start the animation again.
    if (std::exchange(m_position, std::nullopt)) {
        m_manager.Animations().HideHandHelper(*m_hand);
    }
}

void PositionHelperController::Update() const {
    if (m_position) {
        m_manager.PlaceAt(*m_hand, *m_position);
    }
}

}  // namespace QELM::Engine
