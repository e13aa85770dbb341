/*
 * Binds the menu to the selected unit, spreads the abilities of its frame over the buttons and
 * answers their clicks. Update binds again when the instance or unit type changes, then places the
 * popup, updates the assigned buttons and collects help topics from what they now show. It stamps
 * the manager's pass counter at the end, and LateUpdate closes the menu when that stamp is out of
 * date. Clicks come without a frame, so they rely on the state that the buttons and the controller
 * kept from the last pass.
 */
#include "engine/bridge/hud/towers/TowerMenuController.h"

#include <algorithm>

#include "engine/bridge/controls/CameraController.h"
#include "engine/bridge/hud/AffinityIcons.h"
#include "engine/bridge/hud/UiManager.h"
#include "engine/bridge/hud/towers/TowerAnalytics.h"
#include "engine/data/SharedData.h"
#include "engine/simulation/core/TowerBuildLimitSystem.h"

namespace QELM::Engine {

namespace {

// Counted from 0, so this is the fourth button, the one that a command card index of 4 asks for.
constexpr size_t InfoButtonIndex = 3;

}  // namespace

TowerMenuController::TowerMenuController(UiManager& manager)
    : m_manager(manager),
      m_towerPopup(manager.Layout.TowerPopup->GetTransform()),
      m_helpArea(ChildOf(*manager.Layout.TowerPopup, "InfoPopup"),
                 manager.Layout.InGameSpriteAtlas),
      m_goldTextLocalPosition(manager.Layout.GoldText->GetTransform().LocalPosition()) {
    for (Ui::Button* button : m_towerPopup->Owner().GetComponentsInChildren<Ui::Button>()) {
        // The handler captures the position and not a reference, because emplace_back may move the
        // buttons as the vector grows.
        const int index = static_cast<int>(m_towerButtons.size());
        m_towerButtons.emplace_back(manager, *button);
        button->OnClick.Add(manager, [this, index] { OnButtonClick(index); });
    }
    SetShown(*m_towerPopup, false);
}

void TowerMenuController::Update(const AbilitiesFrame& frame) {
    // A morph refills the frame's lists, which the buttons index.
    if (frame.InstanceId != m_instanceId || frame.UnitType != m_unitType) {
        Bind(frame);
    }
    AdjustUiMenuPos(frame.UnitSelection.Center);

    TowerHelpTopics topics;
    for (const Assignment& assignment : m_menuButtonToAbilityMap) {
        UpdateButton(assignment, frame);
        const AbilityInfo* ability = m_towerButtons[assignment.Button].Ability();
        if (ability && (!PointerIsHere() || m_showPointer.Ability == ability->Id)) {
            topics.Offer(*ability);
        }
    }
    ShowHelpInfo(topics);
    m_updateCounter = m_manager.UpdateCounter();
}

void TowerMenuController::LateUpdate() {
    // m_showing lets the hide animation start once and not in each pass that follows.
    if (m_showing && m_updateCounter != m_manager.UpdateCounter()) {
        m_showing = false;
        m_manager.Animations().HideTowerMenu(*m_towerPopup);
    }
}

void TowerMenuController::Bind(const AbilitiesFrame& frame) {
    m_instanceId = frame.InstanceId;
    m_unitType = frame.UnitType;
    m_towerEntity = frame.BindingEntity;
    m_entityPos = frame.EntityPosition;
    for (TowerMenuButton& button : m_towerButtons) {
        // AssignButtons covers only buttons that get an ability, so the rest must be hidden here.
        button.Reset();
    }
    AssignButtons(frame);

    m_manager.Animations().ShowTowerMenu(*m_towerPopup);
    if (CameraController* camera = m_manager.GetCameraController()) {
        camera->AdjustForTowerMenu(frame.UnitSelection.Center);
    }
    m_showing = true;
    m_showInfo = false;
    m_helpArea.SetShown(false);
}

// Sorts positions in the frame's list by button. An index of 2 asks for button 1, and 0 takes the
// first button that nobody has asked for so far. List order therefore counts: an ability with
// index 0 at the head of the list takes button 0, and a later one with index 1 shares it.
void TowerMenuController::AssignButtons(const AbilitiesFrame& frame) {
    m_menuButtonToAbilityMap.clear();
    for (int i = 0; i < std::ssize(frame.Abilities); ++i) {
        const AbilityInfo& ability = *frame.Abilities[i];
        const int index = ability.Proto.command_card_index();
        const int button = index == 0 ? FirstFreeButton() : std::max(index, 0) - 1;
        // Reached with a full menu or a negative index, which the line above turns into -1. The
        // ability is left out.
        if (button < 0) {
            Log::Warning("Not enough menu buttons for abilities of unit {}", frame.Info->Name);
        } else if (button >= std::ssize(m_towerButtons)) {
            Log::Warning("Ability {} has an invalid command card index: {}", ability.Name, button);
        } else if (Assignment* shared = AssignmentOf(button)) {
            shared->Abilities.push_back(i);
        } else {
            m_menuButtonToAbilityMap.push_back({button, {i}});
        }
    }
}

// The pointer goes into the vector, so it holds only until the next push_back or clear.
TowerMenuController::Assignment* TowerMenuController::AssignmentOf(int button) {
    const auto found = std::ranges::find(m_menuButtonToAbilityMap, button, &Assignment::Button);
    return found == m_menuButtonToAbilityMap.end() ? nullptr : &*found;
}

int TowerMenuController::FirstFreeButton() {
    for (int button = 0; button < std::ssize(m_towerButtons); ++button) {
        if (!AssignmentOf(button)) {
            return button;
        }
    }
    return -1;
}

void TowerMenuController::AdjustUiMenuPos(const Vector3& position) {
    m_manager.PlaceAt(*m_towerPopup, position);
}

void TowerMenuController::UpdateButton(const Assignment& assignment, const AbilitiesFrame& frame) {
    TowerMenuButton& button = m_towerButtons[assignment.Button];
    // Searched from the back, so the last ability that is not hidden wins. With positions 1 and 4
    // on a button, 1 shows only while 4 is hidden.
    const auto last = std::find_if(assignment.Abilities.rbegin(), assignment.Abilities.rend(),
                                   [&](int i) { return !frame.AbilityStates[i].Hide; });
    if (last == assignment.Abilities.rend()) {
        button.ShowNoAbility();
        return;
    }

    const AbilityInfo& ability = *frame.Abilities[*last];
    const TowerMenuOffer offer{ability, frame.AbilityStates[*last], frame.AbilityLocalStates[*last],
                               frame.AbilityCosts[*last],
                               m_showPointer == PointerTarget{m_towerEntity, ability.Id}};
    if (button.Ability() == &ability) {
        button.Refresh(offer);
    } else {
        // An index of 0 means that the ability brings no affinity of its own, and the unit's
        // applies.
        const int affinity = offer.LocalState.AffinityIndex != 0
                                 ? offer.LocalState.AffinityIndex
                                 : frame.Info->Proto.affinity_index();
        button.Show(offer, affinity, FindIcon(ability, affinity));
    }
}

// Prefers a sprite for the affinity, looked up under the icon's name plus an underscore, and falls
// back to the plain icon.
std::shared_ptr<Ui::Sprite> TowerMenuController::FindIcon(const AbilityInfo& ability,
                                                          int affinity) {
    const std::string& icon = ability.Proto.command_card_icon();
    const auto coloured =
        m_manager.FindImageMaybeNotExist(AffinityIcons{icon + "_"}.NameFor(affinity));
    return coloured ? coloured : FindImage(icon);
}

std::shared_ptr<Ui::Sprite> TowerMenuController::FindImage(const std::string& icon) {
    for (const MenuButtonImageEntry& entry : m_manager.Layout.UiMenuButtonImages) {
        if (entry.Type == icon) {
            return entry.Sprite;
        }
    }
    auto sprite = m_manager.FindImageMaybeNotExist(icon);
    // insert reports true only for a new name, so each missing icon is logged once.
    if (!sprite && m_missingIcons.insert(icon).second) {
        Log::Error("Cannot find in-game icon: {} for tower menu", icon);
    }
    return sprite;
}

void TowerMenuController::ShowHelpInfo(const TowerHelpTopics& topics) {
    if (topics.IsEmpty()) {
        return;
    }
    if (!PointerIsHere() && InfoButtonIndex < m_towerButtons.size() &&
        !m_towerButtons[InfoButtonIndex].Ability()) {
        m_towerButtons[InfoButtonIndex].ShowAsInfoButton();
    }
    if (!m_showInfo && !PointerIsHere()) {
        m_helpArea.SetShown(false);
        return;
    }
    const Platform::Camera* camera = m_manager.GetCamera();
    // Pixels become a share of the screen: a popup at (960, 270) on a 1920 by 1080 camera gives
    // (0.5, 0.25). Without a camera the middle is used.
    m_helpArea.Show(topics, camera ? Vector2(m_towerPopup->Position()) /
                                         Vector2(camera->PixelWidth(), camera->PixelHeight())
                                   : Vector2(0.5f));
}

void TowerMenuController::OnButtonClick(int index) {
    TowerMenuButton& button = m_towerButtons.at(index);
    if (button.IsCoolingDown()) {
        return;
    }
    // Tested before the ability, because the info button has none and would otherwise be ignored.
    if (button.IsInfoButton()) {
        m_showInfo = !m_showInfo;
        m_helpArea.SetShown(m_showInfo);
    } else if (button.Ability() && !Refuse(button)) {
        Use(button);
    }
}

// Reports just the first reason that holds: disabled, then gold, then the build limit.
bool TowerMenuController::Refuse(const TowerMenuButton& button) {
    const UiAnimations& animations = m_manager.Animations();
    if (!button.Enabled()) {
        m_manager.ShowNotification("Not enabled.");
        animations.TowerMenuButtonNotEnabled(button.GetTransform(), button.LocalPosition);
    } else if (button.NotEnoughGold()) {
        m_manager.ShowNotification("Not enough gold.");
        animations.TowerMenuButtonNotEnoughGold(button.GetTransform(), button.LocalPosition,
                                                m_manager.Layout.GoldText->GetTransform(),
                                                m_goldTextLocalPosition);
    } else if (const BuildLimit* limit = button.ReachedLimit()) {
        m_manager.ShowNotification(limit->Name + " limit reached");
        animations.TowerMenuButtonNotEnabled(button.GetTransform(), button.LocalPosition);
    } else {
        return false;
    }
    return true;
}

void TowerMenuController::Use(TowerMenuButton& button) {
    const AbilityInfo& ability = *button.Ability();
    for (const Platform::Json& details : BuildTowerEvents(ability, m_entityPos)) {
        m_manager.LogEvent("Build Tower", details);
    }
    m_manager.OnSpellButtonClicked(m_towerEntity, ability);
    // Only here does the cooldown start, so that a quick second click on a repeatable ability is
    // dropped.
    if (IsRepeatable(ability)) {
        m_manager.Animations().TowerMenuButtonClicked(button.GetTransform(), button.LocalPosition);
        button.StartCooldown();
    }
}

}  // namespace QELM::Engine
