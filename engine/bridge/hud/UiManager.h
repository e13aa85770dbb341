#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/bridge/hud/GameController.h"
#include "engine/bridge/hud/HudLayout.h"
#include "engine/bridge/hud/UiAnimations.h"
#include "engine/scripting/hooks/ScriptHud.h"
#include "engine/simulation/hooks/HostHooks.h"
#include "platform/ecs/World.h"

namespace Platform {
class Camera;
}

namespace QELM::Engine {

class CameraController;
class ScriptingSystem;
class ShipStatusUi;
class UiFrame;
class UnitStatusFrame;
struct AbilityInfo;
struct InputEvent;

namespace Presentation {
class SoundManager;
}

/// The battle's HUD. In each late pass it hands the simulation's UI frames and messages to its
/// controllers; it turns their buttons into input events; and it reports how the battle ended.
///
/// A controller stamps itself with UpdateCounter when a frame reaches it, and closes after a pass
/// in which none did. Below its own object the HUD looks for "InGamePage", "WorldUi" and
/// "WorldUi/SpeechBubbleLayer/SpeechBubble". See docs/hud.md.
class UiManager : public Platform::Component, public HudHooks, public ScriptHud {
public:
    using GameController = Engine::GameController;
    using GameStats = Engine::GameStats;

    // The tints of an ability's icon.
    static constexpr Color ButtonEnableColor{1, 1, 1, 1};
    static constexpr Color ButtonDisableColor{0, 0, 136.0f / 255, 1};

    /// Raised by any HUD just before it reports to its game controller, even if it has none.
    static inline Platform::Event<BattleEnding, const GameStats&> Reported;

    static void Describe(Platform::FieldTable<UiManager>& table);

    UiManager();
    ~UiManager() override;

    // Whoever sets one of these clears it before it goes. The late pass does nothing without both
    // the world and the script.
    void SetGameController(GameController* gameController) { m_gameController = gameController; }
    void SetWorld(Platform::Ecs::World* world) { m_world = world; }
    void SetScriptingSystem(ScriptingSystem* scripting) { m_scriptingSystem = scripting; }

    /// For when the level has loaded.
    void ShowInGameUi();

    // What the HUD's own controls do.

    /// Uses an instant ability, and starts aiming any other.
    void OnSpellButtonClicked(Entity e, const AbilityInfo& ability);
    void OnUnitSelected(Entity e);
    void OnUnitDeselected(Entity e);
    void ExitTargetingMode();
    void StartSpawningWaves();
    void Pause();
    void Resume();
    void ChangeSpeed(float speed);
    /// These two only report: the battle goes on until the game controller ends it.
    void Quit();
    void Restart();
    void OnInputFieldValueChanged(const std::string& newValue);
    void OnDropDownValueChanged(int newValue);
    /// Whether the message board waits for its button (false while the HUD is not set up), and
    /// the button's press.
    bool ShowsMessage() const;
    void AnswerMessage();

    // For the simulation and the script.

    std::string CurrentLevel() const override { return m_level; }
    std::string CurrentLevelName() const override { return m_levelName; }
    void ShowNotification(const std::string& text) override;
    void ShowCommandMove(const Vector3& position) override;
    void ShowCommandFail(const Vector3& position) override;
    void ShowCommandRally(const Vector3& position) override;
    void ShowMessage(const std::string& title, const std::string& content,
                     const std::string& button, const std::vector<std::string>& images) override;
    void ShowScreenMask() override;
    void HideScreenMask() override;
    void UpdateDropDownOptions(const std::vector<std::string>& values) override;
    void UpdateInputField(const std::string& text) override;
    void ShowCallWaveIndicators() override;
    void HideCallWaveIndicators() override;
    void HideFastForwardButton() override;
    void DisableQuitButton() override;
    void ShowShipSpellMenu(bool animated) override;
    void HideShipSpellMenu(bool animated) override;
    void UnblockShipSpell(int abilityId) override;
    void BlockAllShipSpells() override;
    void UnblockAllShipSpells() override;
    void ShowWaveIndicatorHelper() override;
    void HideWaveIndicatorHelper() override;
    void ShowPositionHelper(const Vector3& position) override;
    void HidePositionHelper() override;
    void ShowTowerMenuHelper(Entity tower, int abilityId) override;
    void HideTowerMenuHelper() override;
    void ShowShipSpellHelper(Entity ship, int abilityId) override;
    void HideShipSpellHelper() override;
    void ShowHeroClickHelper(int slot, bool value) override;
    void ShowHeroSkillClickHelper(int slot, bool value) override;
    void ShowMessageClickHelper(bool value) override;
    void ShowVictoryContinueHelper() override { m_showVictoryContinueHelper = true; }
    void ShowDefeatReplayHelper() override { m_showDefeatReplayHelper = true; }

    // For the controllers.

    /// How many late passes have run.
    int UpdateCounter() const { return m_updateCounter; }
    const UiAnimations& Animations() const { return *m_animations; }
    const ShipStatusUi& ShipStatus() const;

    /// The battle's figures as they stand, as they would be reported were it to end now.
    GameStats CurrentStats() const;

    /// The gold that is shown; -1 until any is.
    int LastPlayerGold() const;

    /// From the in-game atlas, or null. The first warns of a miss by listing what there is.
    std::shared_ptr<Ui::Sprite> FindImage(const std::string& name) const;
    std::shared_ptr<Ui::Sprite> FindImageMaybeNotExist(const std::string& name) const;

    // Null where the scene or the battle has none.
    CameraController* GetCameraController() const;
    Platform::Camera* GetCamera() const;
    Presentation::SoundManager* GetSoundManager() const;

    /// Null while there is no world, which is never the case within a late pass.
    template <typename T>
    T* GetSystem() const {
        return m_world ? &m_world->GetExistingSystem<T>() : nullptr;
    }

    /// Puts a widget over a point of the world.
    void PlaceAt(Transform& widget, const Vector3& worldPoint) const;

    /// An analytics event whose parameters are "Wave", "Stage" and then the `details`.
    void LogEvent(std::string_view name, const Platform::Json& details = {}) const;

    HudLayout Layout;

protected:
    void OnWake() override;
    void OnLateUpdate() override;

private:
    struct Controllers;

    void Route(const UiFrame& frame);
    void UpdateForUnitStatusFrame(const UnitStatusFrame& frame);
    void Enqueue(const InputEvent& event);

    void CheckForEnd();
    Platform::Task EndGame(BattleEnding ending);
    GameStats TakeStats(BattleEnding ending) const;
    void Report(BattleEnding ending);

    /// Throws when the HUD has not woken, or its layout was at fault.
    Controllers& Parts() const;

    std::unique_ptr<Controllers> m_controllers;
    Platform::Ecs::World* m_world = nullptr;
    ScriptingSystem* m_scriptingSystem = nullptr;
    GameController* m_gameController = nullptr;
    Handle<UiAnimations> m_animations;
    Handle<CameraController> m_cameraController;

    int m_updateCounter = 0;
    bool m_gameEnded = false;
    bool m_showVictoryContinueHelper = false;
    bool m_showDefeatReplayHelper = false;
    std::string m_levelName;
    std::string m_level;
};

/// Makes the HUD's classes, and all else that its layout holds, known to files.
void RegisterHudTypes();

}  // namespace QELM::Engine
