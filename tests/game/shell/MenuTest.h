#pragma once

#include "engine/bridge/hud/UiManager.h"
#include "game/shell/kernel/GameLaunch.h"
#include "platform/services/Preferences.h"
#include "platform/services/folders/OwnFolder.h"
#include "platform/services/folders/UserFolder.h"
#include "platform/ui/widgets/Button.h"
#include "tests/game/dev/ToolTest.h"

namespace QELM::TarnWick {

/// The game from its launch scene, in this process, with a home of the test's own.
class MenuTest : public ToolTest {
protected:
    // Where the menus' buttons are on a screen of the default size.
    static constexpr Platform::Vector2 Middle{640, 360};
    static constexpr Platform::Vector2 TrainHero{1134, 479};
    static constexpr Platform::Vector2 PlayFirstLevel{212, 122};
    static constexpr Platform::Vector2 PlaySecondLevel{504, 122};
    static constexpr Platform::Vector2 CloseMessage{640, 213};
    static constexpr Platform::Vector2 ContinueButton{748, 167};
    static constexpr Platform::Vector2 PauseButton{1234, 678};
    static constexpr Platform::Vector2 RestartButton{640, 352};
    static constexpr Platform::Vector2 QuitButton{640, 286};

    static void OpenPreferences() {
        const auto folder = Platform::OwnFolder::Make(Platform::UserFolder());
        Platform::Preferences::Open(folder.Handle(), folder.Where() / "preferences.json");
    }

    /// Runs the launch until every service is ready and the prompt shows.
    static void StartAtPrompt() {
        Platform::Scenes::LoadNow("Launch");
        ASSERT_TRUE(RunUntil([] { return SceneObject::Find("StartPage/Prompt") != nullptr; }, 100));
    }

    static void TapToHome() {
        Click(Middle);
        ASSERT_TRUE(RunUntil([] { return SceneObject::Find("HomePage") != nullptr; }, 300));
        RunSeconds(1);
    }

    static void StartAtHome() {
        StartAtPrompt();
        TapToHome();
    }

    static void StartBattle(Platform::Vector2 playButton) {
        Click(playButton);
        ASSERT_TRUE(RunUntil([] { return Platform::FrameLoop::HasWorld(); }, 2000));
        // The loading page fades and the HUD slides in.
        RunSeconds(3);
    }

    /// Pauses the battle and presses that button of the pause menu, by the events that a click on
    /// them raises.
    static void ChooseFromPauseMenu(std::string_view button) {
        SceneObject::FindComponent<Engine::UiManager>()->Pause();
        RunSeconds(1);
        Get<Ui::Button>("Hud/PauseMenu/Frame/top_buttons/" + std::string(button)).OnClick.Invoke();
        RunFrames();
    }
};

}  // namespace QELM::TarnWick
