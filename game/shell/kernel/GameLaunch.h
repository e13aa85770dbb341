#pragma once

#include <string>

#include "game/shell/Names.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Label.h"

namespace QELM::TarnWick {

/// The first screen. It brings up the kernel behind a loading bar, hands over to the menu scripts,
/// and waits for the tap after which they may take its page away.
class GameLaunch : public Component {
public:
    static constexpr const char* TapToContinueTextKey = "ui/loading/tap_to_continue";

    static void Describe(FieldTable<GameLaunch>& table);

    void SetLoadingProgress(float progress);

    /// Goes on to the menus as a tap does, once the launch has loaded; before, it does nothing.
    void Continue();

    /// The start page once the player has tapped; null before.
    SceneObject* StartLoadingPage() const;

    /// Puts the menus' own loading page on its layer, and ends the launch screen.
    void AfterLoadingPage(SceneObject* loadingPage);

    /// The error that stopped the launch for good; empty while there is none.
    const std::string& Failure() const { return m_failure; }

    Handle<Ui::Image> LoadingBarFill;
    Handle<Ui::Heading> LoadingText;
    Handle<Ui::Heading> VersionText;
    Handle<Ui::Heading> TapToContinueText;
    Handle<SceneObject> StartPage;
    Handle<SceneObject> LoadingBar;

protected:
    void OnWake() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    Task Launch();
    void CompleteLoading();
    void ShowPrompt();
    void HidePrompt();

    bool m_loaded = false;
    bool m_starting = false;
    std::string m_failure;
};

}  // namespace QELM::TarnWick
