#pragma once

#include <set>
#include <vector>

#include "engine/bridge/hud/towers/TowerHelpArea.h"
#include "engine/bridge/hud/towers/TowerMenuButton.h"

namespace QELM::Engine {

/// The ring of ability buttons round the selected tower. It refuses what the player cannot do or
/// pay for, and hands the rest to the simulation, which checks again.
///
/// Every active button below the popup is one of the menu's, in order; "InfoPopup" is the help.
class TowerMenuController {
public:
    explicit TowerMenuController(UiManager& manager);

    void Update(const AbilitiesFrame& frame);
    /// Closes the menu after a pass without a frame.
    void LateUpdate();
    void OnButtonClick(int index);

    /// While the hand is on a unit, its menu explains that ability and no other.
    void ShowHelpPointer(Entity unit, int ability) { m_showPointer = {unit, ability}; }
    void HideHelpPointer() { m_showPointer = {}; }

private:
    /// A button, and the positions in the frame's lists of the abilities that share it.
    struct Assignment {
        int Button;
        std::vector<int> Abilities;
    };

    void Bind(const AbilitiesFrame& frame);
    void AssignButtons(const AbilitiesFrame& frame);
    Assignment* AssignmentOf(int button);
    int FirstFreeButton();
    void AdjustUiMenuPos(const Vector3& position);
    void UpdateButton(const Assignment& assignment, const AbilitiesFrame& frame);
    std::shared_ptr<Ui::Sprite> FindIcon(const AbilityInfo& ability, int affinity);
    std::shared_ptr<Ui::Sprite> FindImage(const std::string& icon);
    void ShowHelpInfo(const TowerHelpTopics& topics);
    bool PointerIsHere() const { return m_showPointer.Unit == m_towerEntity; }

    /// Tells the player why not, if the button's ability cannot be used.
    bool Refuse(const TowerMenuButton& button);
    void Use(TowerMenuButton& button);

    UiManager& m_manager;
    Handle<Transform> m_towerPopup;
    std::vector<TowerMenuButton> m_towerButtons;
    TowerHelpArea m_helpArea;
    Vector3 m_goldTextLocalPosition;

    bool m_showing = false;
    bool m_showInfo = false;
    int m_updateCounter = 0;
    PointerTarget m_showPointer;
    std::set<std::string> m_missingIcons;

    // What it is bound to.
    int m_instanceId = 0;
    int m_unitType = 0;
    Entity m_towerEntity;
    FVector m_entityPos;
    /// In the order in which the buttons were first asked for.
    std::vector<Assignment> m_menuButtonToAbilityMap;
};

}  // namespace QELM::Engine
