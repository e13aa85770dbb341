/*
 * Connects the pause and speed buttons to the manager. m_turbo alone remembers which speed was
 * chosen, and the speed, the "btn_on" mark and the logged event all follow from it.
 */
#include "engine/bridge/hud/menus/SystemMenuController.h"

#include "engine/bridge/hud/UiManager.h"

namespace QELM::Engine {

SystemMenuController::SystemMenuController(UiManager& manager)
    : m_manager(manager), m_speedOn(ChildOf(manager.Layout.SpeedButton->Owner(), "btn_on")) {
    manager.Layout.PauseButton->OnClick.Add(manager, [this] { OnPauseClick(); });
    manager.Layout.SpeedButton->OnClick.Add(manager, [this] { OnSpeedClick(); });
}

void SystemMenuController::OnPauseClick() {
    m_manager.Pause();
    m_manager.Animations().PauseButtonClick(m_manager.Layout.PauseButton->GetTransform());
}

void SystemMenuController::OnSpeedClick() {
    m_turbo = !m_turbo;
    // The first click gives 1.875, the second gives 1 again, and so on.
    m_manager.ChangeSpeed(m_turbo ? TurboSpeed : 1);
    m_speedOn->SetActive(m_turbo);
    m_manager.LogEvent(m_turbo ? "Fast Forward" : "Back to Normal");
    m_manager.Animations().SpeedButtonClick(m_manager.Layout.SpeedButton->GetTransform());
}

void SystemMenuController::HideFastForwardButton() {
    // Only the button goes; the speed in force stays.
    SetShown(*m_manager.Layout.SpeedButton, false);
}

}  // namespace QELM::Engine
