/*
 * Runs the battle's HUD: each late pass takes the simulation's UI frames, sends them by type to
 * the controller that draws them, lets the controllers finish the pass, and then looks whether the
 * battle has been decided. Orders go the other way, from the HUD's buttons into the simulation's
 * input and action queues. The controllers are built once, in OnWake, and nearly every method
 * reaches them through Parts(), which throws before that. The world, the script and the game
 * controller are plain pointers set from outside, so methods that may run without them test first.
 * Once a battle is decided, a short task winds down page and music before the result is reported.
 */
#include "engine/bridge/hud/UiManager.h"

#include "animation/AnimationTypes.h"
#include "engine/bridge/controls/CameraController.h"
#include "engine/bridge/controls/DebugToggle.h"
#include "engine/bridge/hud/ParticleImage.h"
#include "engine/bridge/hud/PlayerStatusController.h"
#include "engine/bridge/hud/heroes/HeroStatusUi.h"
#include "engine/bridge/hud/menus/PauseMenuController.h"
#include "engine/bridge/hud/menus/SystemMenuController.h"
#include "engine/bridge/hud/messages/CommandIndicatorController.h"
#include "engine/bridge/hud/messages/MessageBoardController.h"
#include "engine/bridge/hud/messages/NotificationController.h"
#include "engine/bridge/hud/messages/PositionHelperController.h"
#include "engine/bridge/hud/messages/UiMessageController.h"
#include "engine/bridge/hud/ship/ShipSpellUiController.h"
#include "engine/bridge/hud/ship/ShipStatusUi.h"
#include "engine/bridge/hud/towers/TowerMenuController.h"
#include "engine/bridge/hud/units/BossStatusUi.h"
#include "engine/bridge/hud/units/UnitWidgets.h"
#include "engine/bridge/hud/waves/WaveIndicatorController.h"
#include "engine/bridge/loading/LevelSource.h"
#include "engine/common/EventLogger.h"
#include "engine/common/VexaUtil.h"
#include "engine/presentation/sound/SoundManager.h"
#include "engine/scripting/ScriptingSystem.h"
#include "engine/simulation/SharedDataSystem.h"
#include "engine/simulation/actions/ActionSystem.h"
#include "engine/simulation/core/InputSystem.h"
#include "engine/simulation/input/LocalInputSystem.h"
#include "engine/simulation/input/SelectedSystem.h"
#include "engine/simulation/outcome/EndGameSystem.h"
#include "engine/simulation/spawning/SpawnSystem.h"
#include "engine/simulation/ui/UiStateSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/services/LanguageSource.h"
#include "platform/services/Preferences.h"
#include "platform/ui/Ui.h"

namespace QELM::Engine {
namespace {

/// The type ids of abilities frames.
enum AbilitiesFrameType { TowerMenu, ShipSpells, HeroSkills };

// "IsDev" counts only if it is a true boolean: the kind is tested before AsBool(), so a text or a
// number there is passed over. With no level source, or no such flag, the editor's play mode alone
// decides.
bool IsDeveloperRun() {
    const Platform::Value isDev =
        OverridingLevelSource ? OverridingLevelSource->DataContext["IsDev"] : Platform::Value();
    return (isDev.Is(Platform::Value::Kind::Bool) && isDev.AsBool()) ||
           VexaUtil::IsInEditorPlayMode();
}

}  // namespace

// The parts are built in the order of their declaration and destroyed in the reverse. While they
// are being built m_controllers is still null, so a part's constructor must not call a HUD method
// that goes through Parts(), which would throw.
struct UiManager::Controllers {
    UiManager& Hud;

    TowerMenuController m_towerMenuController{Hud};
    ShipSpellUiController m_shipSpellUiController{Hud};
    PauseMenuController m_pauseMenuController{Hud};
    WaveIndicatorController m_waveIndicatorController{Hud};
    NotificationController m_notificationController{Hud};
    SystemMenuController m_systemMenuController{Hud};
    // The three command indicators dereference their templates here, so the layout must be filled
    // in before OnWake runs.
    CommandIndicatorController m_moveCommandController{Hud, *Hud.Layout.CommandMoveTemplate};
    CommandIndicatorController m_failCommandController{Hud, *Hud.Layout.CommandFailTemplate};
    CommandIndicatorController m_rallyCommandController{Hud, *Hud.Layout.CommandRallyTemplate};
    MessageBoardController m_messageBoardController{Hud};
    PositionHelperController m_positionHelperController{Hud};
    PlayerStatusController m_playerStatusController{Hud};
    UnitWidgets m_unitWidgets{Hud};
    UiMessageController m_uiMessageController{Hud};
    HeroStatusUi m_heroStatusUi{Hud};
    // Draws its health bar from a pool that m_unitWidgets owns, and so must stay declared below
    // it: placed above, it would ask a member not yet built, and the pool would be destroyed
    // before its user.
    ShipStatusUi m_shipStatusUi{Hud,
                                m_unitWidgets.SelectHealthBarPool(HealthBarType::ShipHealthBar)};
    BossStatusUi m_bossStatusUi{Hud};

    // A frame whose TypeId is none of the three is dropped without a word, so a new kind of
    // abilities frame needs a case here.
    void Update(const AbilitiesFrame& frame) {
        switch (frame.TypeId) {
            case AbilitiesFrameType::TowerMenu: return m_towerMenuController.Update(frame);
            case AbilitiesFrameType::ShipSpells: return m_shipSpellUiController.Update(frame);
            case AbilitiesFrameType::HeroSkills: return m_heroStatusUi.Update(frame);
        }
    }

    // Belongs after the last frame of the pass, when it is known which controllers and widgets got
    // one. Called earlier, it would take those still waiting for their frame as abandoned.
    void FinishPass() {
        m_heroStatusUi.LateUpdate();
        m_shipStatusUi.LateUpdate();
        m_bossStatusUi.LateUpdate();
        m_towerMenuController.LateUpdate();
        m_moveCommandController.Update();
        m_failCommandController.Update();
        m_rallyCommandController.Update();
        m_positionHelperController.Update();
        m_unitWidgets.RemoveStale();
    }
};

void RegisterHudTypes() {
    QM_AnimationSystem::RegisterAnimationTypes();
    Platform::RegisterRenderTypes();
    Ui::RegisterUiTypes();
    Platform::RegisterServiceTypes();
    Platform::RegisterTypes<UiManager, UiAnimations, ParticleImage, DebugToggle>();
}

// The strings are the names by which the layout and the two handlers are found from outside the
// code. Renaming a C++ member is harmless as long as its string stays; changing a string breaks
// whatever refers to it.
void UiManager::Describe(Platform::FieldTable<UiManager>& table) {
    table.Field("Layout", &UiManager::Layout)
        .Method("OnInputFieldValueChanged", &UiManager::OnInputFieldValueChanged)
        .Method("OnDropDownValueChanged", &UiManager::OnDropDownValueChanged);
}

// Constructor and destructor are defined here and not in the header because the unique_ptr must
// see the whole of Controllers to delete it, and that type is complete only in this file.
UiManager::UiManager() = default;
UiManager::~UiManager() = default;

// The animations and the camera controller are looked up before the controllers are built, since
// each controller is handed this HUD and can ask for them. If building throws, m_controllers stays
// null and Parts() keeps refusing.
void UiManager::OnWake() {
    m_animations = Owner().GetOrAddComponent<UiAnimations>();
    m_cameraController = SceneObject::FindComponent<CameraController>();
    m_controllers = std::make_unique<Controllers>(*this);
    HideScreenMask();
    if (Platform::Camera* camera = GetCamera()) {
        // With no stored preference the default of 1 gives a perspective camera. A stored 0, or
        // any number but 1, makes it orthographic.
        camera->Orthographic = Platform::Preferences::GetInt("PerspectiveCamera", 1) != 1;
    }
    if (Layout.DebugToggle) {
        Layout.DebugToggle->SetActive(IsDeveloperRun());
    }
}

// Const methods use this too: constness stops at the pointer, so the controllers it returns can
// still be changed.
UiManager::Controllers& UiManager::Parts() const {
    if (!m_controllers) {
        throw Platform::InvalidOperationError("The HUD has not been set up.");
    }
    return *m_controllers;
}

void UiManager::ShowInGameUi() {
    // The buttons of a HUD that was only half set up must never come within reach.
    Parts();
    // CurrentLevel, CurrentLevelName and LogEvent read these copies and not the source. Until this
    // call, or when there is no source, they have nothing of the level to give.
    if (OverridingLevelSource) {
        m_levelName = OverridingLevelSource->LevelName;
        m_level = OverridingLevelSource->Level;
    }
    m_animations->ShowInGameUi(ChildOf(Owner(), "InGamePage").GetTransform(),
                               ChildOf(Owner(), "WorldUi").GetTransform(), 1);
}

// The late pass

void UiManager::OnLateUpdate() {
    // Tested once for the whole pass: GetSystem returns null only without a world, so the systems
    // fetched below can be used without a test of their own.
    if (!m_world || !m_scriptingSystem) {
        return;
    }
    // Raised before any frame goes out. In pass 8 a controller that gets a frame is stamped 8, and
    // one still at 7 got none. Raised between the frames and FinishPass, it would make every
    // controller look forgotten.
    ++m_updateCounter;
    UiStateSystem& uiState = *GetSystem<UiStateSystem>();
    // A unit's own health bar is of the general kind, which the unit widgets show.
    uiState.ForEachFrame([this](const UiFrame& frame) { Route(frame); },
                         [this](const UiFrame& frame, const HealthBarNews& news) {
                             // The cast is unchecked, and so relies on health bar news coming only
                             // with unit status frames.
                             Parts().m_unitWidgets.Update(
                                 static_cast<const UnitStatusFrame&>(frame), news);
                         });
    // The order matters. The frames of the deciding pass are still drawn in full, and only then
    // does CheckForEnd set m_gameEnded. Route therefore starts to drop the ring menu's frames in
    // the next pass, whose FinishPass finds the menu without one.
    Parts().FinishPass();
    CheckForEnd();
    Parts().m_uiMessageController.HandleUiMessages(uiState);
}

// The Type tag alone picks the class to cast to, with no check at run time, so a frame must carry
// the tag of its real class. An Invalid frame is ignored.
void UiManager::Route(const UiFrame& frame) {
    switch (frame.Type) {
        case UiFrameType::PlayerFrame:
            return Parts().m_playerStatusController.UpdateForPlayerFrame(
                static_cast<const PlayerFrame&>(frame));
        case UiFrameType::AbilitiesFrame: {
            const auto& abilities = static_cast<const AbilitiesFrame&>(frame);
            // A decided battle takes its ring menu away with the rest of the battle page, so
            // that none of it stands beside the result; the closing check then finds no frame.
            if (m_gameEnded && abilities.TypeId == AbilitiesFrameType::TowerMenu) {
                return;
            }
            // Ship spells and hero skills still come through after the end; only the ring menu is
            // held back.
            return Parts().Update(abilities);
        }
        case UiFrameType::UnitStatusFrame:
            return UpdateForUnitStatusFrame(static_cast<const UnitStatusFrame&>(frame));
        case UiFrameType::WaveStatusFrame:
            return Parts().m_waveIndicatorController.Update(
                static_cast<const WaveStatusFrame&>(frame));
        case UiFrameType::UserFeedbackFrame:
            return Parts().m_notificationController.UpdateUserFeedbackFrame(
                static_cast<const UserFeedbackFrame&>(frame));
        case UiFrameType::Invalid: return;
    }
}

// Ship, boss and hero have panels of their own, and every other type falls to the general unit
// widgets. Health bar news does not pass through here, so a unit with a panel can have a bar among
// the widgets as well.
void UiManager::UpdateForUnitStatusFrame(const UnitStatusFrame& frame) {
    switch (frame.TypeId) {
        case UnitStatusTypeShip: return Parts().m_shipStatusUi.Update(frame);
        case UnitStatusTypeBoss: return Parts().m_bossStatusUi.Update(frame);
        case UnitStatusTypeHero: return Parts().m_heroStatusUi.Update(frame);
        default: return Parts().m_unitWidgets.Update(frame);
    }
}

// The end of the battle

void UiManager::CheckForEnd() {
    using EndStatus = EndGameSystem::EndStatus;
    const EndStatus status = GetSystem<EndGameSystem>()->Status();
    // m_gameEnded is never cleared, so a HUD sees one battle to its end. Without the flag, each
    // late pass during EndGame's wait would start another EndGame.
    if (!m_gameEnded && status != EndStatus::Playing) {
        m_gameEnded = true;
        // The player can no longer give orders: a selection ring, or the range of an order being
        // aimed such as a rally point, would stay drawn beside the result as the ring menu would.
        const auto* input = GetSystem<LocalInputSystem>();
        const auto* selection = GetSystem<SelectedSystem>();
        if ((input && input->SelectionStatus.IsTargeting()) ||
            (selection && !selection->SelectedEntities().empty())) {
            ExitTargetingMode();
        }
        // Any status other than Playing and Victory is taken as a defeat.
        StartTask(
            EndGame(status == EndStatus::Victory ? BattleEnding::Victory : BattleEnding::Defeat));
    }
}

// A coroutine: `ending` is taken by value so that it outlives the wait, when the caller's own
// variables are gone.
Platform::Task UiManager::EndGame(BattleEnding ending) {
    m_animations->HideInGameUi(ChildOf(Owner(), "InGamePage").GetTransform(), 0.5f);
    // The battle may end while a message holds it, with the End key or the script's own call;
    // the result must not come up over the message.
    Parts().m_messageBoardController.Close();
    if (auto* sound = GetSoundManager()) {
        sound->FadeMusicVolumeTo(0, 1.2f);
    }
    // Longer than both the page's 0.5 and the music's 1.2, so the page is gone and the fade is
    // over before the music is stopped and the result comes up.
    co_await Platform::WaitSeconds(1.5);

    // The sound manager is asked for again and not kept from before the wait, as the world may
    // have been taken away meanwhile. Then this and the clock are null, both steps are skipped,
    // and Report sends empty figures.
    if (auto* sound = GetSoundManager()) {
        sound->StopMusic(false);
    }
    if (auto* clock = GetSystem<InputSystem>()) {
        clock->SystemPause();
    }
    Report(ending);
}

namespace {

/// The wave that the battle came to. The first counts once it comes, not while it waits for the
/// player's call.
int WaveReached(const SpawnSystem& spawner) {
    // While wave 1 waits for the call the result is 0; once it is Spawning the wave counts.
    // Finished is tested too, so that a battle of a single wave still counts as 1 when that wave
    // is done.
    const bool firstWaits = spawner.CurrentWaveId() == 1 &&
                            spawner.Status() != SpawnStatus::Spawning &&
                            spawner.Status() != SpawnStatus::Finished;
    return firstWaits ? 0 : spawner.GetCurrentWaveId();
}

}  // namespace

GameStats UiManager::CurrentStats() const {
    if (!m_world) {
        // Returned before Parts() is touched, so that without a world this works even on a HUD
        // that was never set up.
        return GameStats(0, 0, 0, 0, 0, Platform::Json::object());
    }
    // The ship's health and the gold are what their panels were last told; time, wave and the end
    // statistics are read from the simulation at this moment.
    const PlayerStatusController& player = Parts().m_playerStatusController;
    return GameStats(static_cast<float>(ShipStatus().ShipHpPercentage()),
                     GetSystem<InputSystem>()->GetTimeInMilliseconds(),
                     WaveReached(*GetSystem<SpawnSystem>()), player.GoldUsed(), player.GoldLeft(),
                     GetSystem<EndGameSystem>()->GetEndGameStats());
}

GameStats UiManager::TakeStats(BattleEnding ending) const {
    GameStats stats = CurrentStats();
    // The ship's panel keeps the last health it was told of, which a sinking ship does not get to
    // tell as 0. A battle given up keeps the ship as it stands.
    if (m_world && ending == BattleEnding::Defeat && GetSystem<EndGameSystem>()->ShipWasLost()) {
        // If the panel was last told 4 percent and the ship then sank, the report says 0. A defeat
        // in which the ship was not lost keeps the 4.
        stats.ShipHp = 0;
    }
    return stats;
}

// The figures are taken once, so that the listeners of Reported and the game controller get the
// same ones. The controller is tested only after the event, so a listener may still set or clear
// it.
void UiManager::Report(BattleEnding ending) {
    const GameStats stats = TakeStats(ending);
    Reported(ending, stats);
    if (!m_gameController) {
        return;
    }
    switch (ending) {
        case BattleEnding::Victory:
            return m_gameController->OnVictory(stats, m_showVictoryContinueHelper);
        case BattleEnding::Defeat:
            return m_gameController->OnDefeated(stats, m_showDefeatReplayHelper);
        case BattleEnding::Quit: return m_gameController->Quit(stats);
        case BattleEnding::Restart: return m_gameController->Restart(stats);
    }
}

// The HUD's own controls

void UiManager::Enqueue(const InputEvent& event) {
    if (auto* input = GetSystem<LocalInputSystem>()) {
        input->EnqueueInputEvent(event);
    }
}

void UiManager::OnSpellButtonClicked(Entity e, const AbilityInfo& ability) {
    Enqueue({.Type = ability.Type == Proto::Ability::INSTANT
                         ? InputEventType::UseAbilityForUnit
                         : InputEventType::ActivateAbilityForUnit,
             .AbilityId = ability.Id,
             .AbilityEntity = e});
}

// The unit travels in AbilityEntity although no ability is involved; AbilityId keeps its default.
void UiManager::OnUnitSelected(Entity e) {
    Enqueue({.Type = InputEventType::SelectUnit, .AbilityEntity = e});
}

void UiManager::OnUnitDeselected(Entity e) {
    Enqueue({.Type = InputEventType::UnselectUnit, .AbilityEntity = e});
}

void UiManager::ExitTargetingMode() {
    Enqueue({.Type = InputEventType::ExitTargetingMode});
}

void UiManager::StartSpawningWaves() {
    if (auto* actions = GetSystem<ActionSystem>()) {
        actions->EnqueueStartWaves();
    }
}

// Without a world there is neither sound nor clock to act on, yet the menu still opens. Resume
// undoes the same three things, so a step added to one needs its counterpart in the other.
void UiManager::Pause() {
    if (auto* sound = GetSoundManager()) {
        sound->LowerMusicVolume();
    }
    if (auto* clock = GetSystem<InputSystem>()) {
        clock->SystemPause();
    }
    Parts().m_pauseMenuController.Show();
}

void UiManager::Resume() {
    if (auto* sound = GetSoundManager()) {
        sound->ResumeMusicVolume();
    }
    if (auto* clock = GetSystem<InputSystem>()) {
        clock->SystemResume();
    }
    Parts().m_pauseMenuController.Hide();
}

void UiManager::ChangeSpeed(float speed) {
    if (auto* clock = GetSystem<InputSystem>()) {
        clock->SetFastForwardTimeScale(speed);
    }
}

void UiManager::Quit() {
    Report(BattleEnding::Quit);
}

void UiManager::Restart() {
    Report(BattleEnding::Restart);
}

void UiManager::OnInputFieldValueChanged(const std::string& newValue) {
    if (m_scriptingSystem) {
        m_scriptingSystem->OnMessage("InputField", newValue);
    }
}

// The script gets both controls' values as text, so a choice of 2 arrives as "2". The first
// argument tells it which control spoke.
void UiManager::OnDropDownValueChanged(int newValue) {
    if (m_scriptingSystem) {
        m_scriptingSystem->OnMessage("DropDown", std::to_string(newValue));
    }
}

// For the simulation and the script

void UiManager::ShowNotification(const std::string& text) {
    Parts().m_notificationController.ShowNotification(text);
}

void UiManager::ShowCommandMove(const Vector3& position) {
    Parts().m_moveCommandController.Show(position);
}

void UiManager::ShowCommandFail(const Vector3& position) {
    Parts().m_failCommandController.Show(position);
}

void UiManager::ShowCommandRally(const Vector3& position) {
    Parts().m_rallyCommandController.Show(position);
}

void UiManager::ShowMessage(const std::string& title, const std::string& content,
                            const std::string& button, const std::vector<std::string>& images) {
    Parts().m_messageBoardController.AddMessage({title, content, button, images});
}

// Tests the pointer itself, since Parts() would throw where the answer should simply be no.
bool UiManager::ShowsMessage() const {
    return m_controllers && m_controllers->m_messageBoardController.Showing();
}

void UiManager::AnswerMessage() {
    Parts().m_messageBoardController.OnNext();
}

// The mask is switched straight on the layout and not through a controller, so it works before the
// controllers exist, but the layout must hold one: there is no null test.
void UiManager::ShowScreenMask() {
    Layout.ScreenMask->SetActive(true);
}

void UiManager::HideScreenMask() {
    Layout.ScreenMask->SetActive(false);
}

// Filling the menu also brings it up. Nothing in this class hides it, or the input field below,
// again.
void UiManager::UpdateDropDownOptions(const std::vector<std::string>& values) {
    SetShown(*Layout.DropDownMenu, true);
    Layout.DropDownMenu->SetOptions(values);
}

void UiManager::UpdateInputField(const std::string& text) {
    SetShown(*Layout.InputField, true);
    Layout.InputField->SetText(text);
}

// Only sets a field on the controller that Route feeds with wave frames; the helper's pair further
// down does the same.
void UiManager::ShowCallWaveIndicators() {
    Parts().m_waveIndicatorController.Show = true;
}

void UiManager::HideCallWaveIndicators() {
    Parts().m_waveIndicatorController.Show = false;
}

void UiManager::HideFastForwardButton() {
    Parts().m_systemMenuController.HideFastForwardButton();
}

void UiManager::DisableQuitButton() {
    Parts().m_pauseMenuController.DisableQuitButton();
}

void UiManager::ShowShipSpellMenu(bool animated) {
    Parts().m_shipSpellUiController.SetMenuShown(true, animated);
}

void UiManager::HideShipSpellMenu(bool animated) {
    Parts().m_shipSpellUiController.SetMenuShown(false, animated);
}

void UiManager::UnblockShipSpell(int abilityId) {
    Parts().m_shipSpellUiController.Unblock(abilityId);
}

void UiManager::BlockAllShipSpells() {
    Parts().m_shipSpellUiController.BlockAll();
}

void UiManager::UnblockAllShipSpells() {
    Parts().m_shipSpellUiController.UnblockAll();
}

void UiManager::ShowWaveIndicatorHelper() {
    Parts().m_waveIndicatorController.ShowHelper = true;
}

void UiManager::HideWaveIndicatorHelper() {
    Parts().m_waveIndicatorController.ShowHelper = false;
}

void UiManager::ShowPositionHelper(const Vector3& position) {
    Parts().m_positionHelperController.Show(position);
}

void UiManager::HidePositionHelper() {
    Parts().m_positionHelperController.Hide();
}

void UiManager::ShowTowerMenuHelper(Entity tower, int abilityId) {
    Parts().m_towerMenuController.ShowHelpPointer(tower, abilityId);
}

void UiManager::HideTowerMenuHelper() {
    Parts().m_towerMenuController.HideHelpPointer();
}

void UiManager::ShowShipSpellHelper(Entity ship, int abilityId) {
    Parts().m_shipSpellUiController.ShowHelpPointer(ship, abilityId);
}

void UiManager::HideShipSpellHelper() {
    Parts().m_shipSpellUiController.HideHelpPointer();
}

void UiManager::ShowHeroClickHelper(int slot, bool value) {
    Parts().m_heroStatusUi.ShowClickHelper(slot, value);
}

void UiManager::ShowHeroSkillClickHelper(int slot, bool value) {
    Parts().m_heroStatusUi.ShowSkillClickHelper(slot, value);
}

void UiManager::ShowMessageClickHelper(bool value) {
    Parts().m_messageBoardController.SetShowClickHelper(value);
}

// For the controllers

const ShipStatusUi& UiManager::ShipStatus() const {
    return Parts().m_shipStatusUi;
}

int UiManager::LastPlayerGold() const {
    return Parts().m_playerStatusController.LastPlayerGold();
}

// A miss logs one warning for each sprite in the atlas, so 80 sprites make 80 lines. Where a
// missing image is normal, FindImageMaybeNotExist keeps the log quiet.
std::shared_ptr<Ui::Sprite> UiManager::FindImage(const std::string& name) const {
    auto found = FindImageMaybeNotExist(name);
    if (!found && Layout.InGameSpriteAtlas) {
        for (const auto& sprite : Layout.InGameSpriteAtlas->Sprites()) {
            Log::Warning("{} does not match {}", sprite->Name(), name);
        }
    }
    return found;
}

std::shared_ptr<Ui::Sprite> UiManager::FindImageMaybeNotExist(const std::string& name) const {
    return FindSprite(Layout.InGameSpriteAtlas, name);
}

CameraController* UiManager::GetCameraController() const {
    return m_cameraController;
}

// The camera controller's own camera comes first, and the scene's main camera stands in when there
// is no controller or it has none. Either way the result can be null.
Platform::Camera* UiManager::GetCamera() const {
    return m_cameraController && m_cameraController->Camera ? m_cameraController->Camera.Get()
                                                            : Platform::Camera::Main();
}

// Null without a world, and also when the shared data holds no manager, so callers test it each
// time.
Presentation::SoundManager* UiManager::GetSoundManager() const {
    const auto* shared = GetSystem<SharedDataSystem>();
    return shared ? shared->SoundManager() : nullptr;
}

void UiManager::PlaceAt(Transform& widget, const Vector3& worldPoint) const {
    if (const Platform::Camera* camera = GetCamera()) {
        // The depth is thrown away: a screen point of (640, 360, 12) puts the widget at (640, 360,
        // 0). Without a camera the widget stays where it was.
        widget.SetPosition({Vector2(camera->WorldToScreenPoint(worldPoint)), 0});
    }
}

void UiManager::LogEvent(std::string_view name, const Platform::Json& details) const {
    // The spawner's number goes out as it is, without the correction in WaveReached. While the
    // first wave waits for its call, an event can therefore name a wave where CurrentStats reports
    // 0.
    const auto* spawner = GetSystem<SpawnSystem>();
    Platform::Json parameters{{"Wave", spawner ? spawner->GetCurrentWaveId() : 0},
                              {"Stage", m_level}};
    // The default `details` is null and not an object, and update() accepts only objects. A key
    // that is already there is replaced: details with "Wave" 5 override a spawner's 3.
    if (details.is_object()) {
        parameters.update(details);
    }
    EventLogger::LogEvent(name, parameters);
}

}  // namespace QELM::Engine
