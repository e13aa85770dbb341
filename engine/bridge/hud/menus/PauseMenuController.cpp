/*
 * Wires the menu's buttons to the manager and keeps the two sound switches in the stored
 * preferences. A click on a switch flips its preference, and UpdateSfxState then reads both back,
 * so the labels and the sound manager follow what is stored rather than a copy held here. The
 * constructor does the same once, which puts the stored choice into effect before the menu is
 * first opened.
 */
#include "engine/bridge/hud/menus/PauseMenuController.h"

#include "engine/bridge/hud/UiManager.h"
#include "engine/presentation/sound/SoundManager.h"
#include "platform/services/Localization.h"
#include "platform/services/Preferences.h"

namespace QELM::Engine {

namespace {

constexpr std::string_view MusicKey = "PlayMusic";
constexpr std::string_view SoundKey = "PlaySound";

bool IsOn(std::string_view key) {
    // A key that was never stored counts as on, because 1 is the fallback, so its first flip
    // writes 0. A stored value other than 1 counts as off.
    return Platform::Preferences::GetInt(key, 1) == 1;
}

void Flip(std::string_view key) {
    Platform::Preferences::SetInt(key, IsOn(key) ? 0 : 1);
}

/// A level's name is a key of the translation tables, or else its title in plain words, as a
/// level maker may write it; the level's card reads it the same way.
std::string TitleOf(const std::string& levelName) {
    std::string title = Platform::Localization::Translate(levelName);
    return title.empty() ? levelName : title;
}

}  // namespace

PauseMenuController::PauseMenuController(UiManager& manager)
    : m_manager(manager),
      m_pauseMenu(manager.Layout.PauseMenu),
      m_title(PartOf<Ui::Label>(*m_pauseMenu, "Frame/frame_bar/text")) {
    // The button is returned because two of them are kept for DisableQuitButton and two serve to
    // find their labels.
    const auto connect = [&](std::string_view path, std::function<void()> action) -> Ui::Button& {
        auto& button = PartOf<Ui::Button>(*m_pauseMenu, path);
        button.OnClick.Add(manager, std::move(action));
        return button;
    };
    m_quitButton = connect("Frame/top_buttons/btn_quit", [this] { m_manager.Quit(); });
    m_restartButton = connect("Frame/top_buttons/btn_restart", [this] { m_manager.Restart(); });
    connect("Frame/top_buttons/btn_resume", [this] { m_manager.Resume(); });
    const Ui::Button& music = connect("Frame/bottom_buttons/btn_music", [this] { ClickMusic(); });
    const Ui::Button& sound = connect("Frame/bottom_buttons/btn_sound", [this] { ClickSound(); });
    m_musicText = PartOf<Ui::Label>(music.Owner(), "text_music");
    m_soundText = PartOf<Ui::Label>(sound.Owner(), "text_sound");
    m_pauseMenu->SetActive(false);
    // Needs both label handles, so it comes after they are set.
    UpdateSfxState();
}

void PauseMenuController::Show() {
    m_title->SetText(TitleOf(m_manager.CurrentLevelName()));
    m_manager.Animations().ShowPauseMenu(m_pauseMenu->GetTransform());
}

void PauseMenuController::Hide() {
    m_manager.Animations().HidePauseMenu(m_pauseMenu->GetTransform());
}

void PauseMenuController::ClickMusic() {
    Flip(MusicKey);
    UpdateSfxState();
}

void PauseMenuController::ClickSound() {
    Flip(SoundKey);
    UpdateSfxState();
}

void PauseMenuController::UpdateSfxState() {
    m_musicText->SetText(IsOn(MusicKey) ? "On" : "Off");
    m_soundText->SetText(IsOn(SoundKey) ? "On" : "Off");
    Presentation::SoundManager* sound = m_manager.GetSoundManager();
    // Only the music switch decides here, so a click on the sound switch repeats the state already
    // chosen. Without a sound manager only the labels change.
    if (sound && IsOn(MusicKey)) {
        sound->Resume();
    } else if (sound) {
        sound->Pause();
    }
}

// The resume button stays usable, so the menu can still be left.
void PauseMenuController::DisableQuitButton() {
    m_quitButton->SetInteractable(false);
    m_restartButton->SetInteractable(false);
}

}  // namespace QELM::Engine
