#pragma once

#include "engine/bridge/hud/HudParts.h"

namespace QELM::Engine {

class UiManager;

/// The pause menu. Below its "Frame" are "frame_bar/text", "top_buttons" with "btn_quit",
/// "btn_restart" and "btn_resume", and "bottom_buttons" with "btn_music/text_music" and
/// "btn_sound/text_sound". The two switches are the preferences "PlayMusic" and "PlaySound".
class PauseMenuController {
public:
    explicit PauseMenuController(UiManager& manager);

    void Show();
    void Hide();
    void ClickMusic();
    void ClickSound();

    /// Restarting goes with it.
    void DisableQuitButton();

private:
    void UpdateSfxState();

    UiManager& m_manager;
    Handle<SceneObject> m_pauseMenu;
    Handle<Ui::Button> m_quitButton;
    Handle<Ui::Button> m_restartButton;
    Handle<Ui::Label> m_title;
    Handle<Ui::Label> m_musicText;
    Handle<Ui::Label> m_soundText;
};

}  // namespace QELM::Engine
