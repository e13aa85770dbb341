#pragma once

#include <array>

#include "engine/bridge/hud/towers/TowerHelpPopup.h"

namespace QELM::Engine {

/// The abilities that the three help popups describe; any may be null.
struct TowerHelpTopics {
    /// Takes an ability that has a description, if its command card index is one with a popup.
    void Offer(const AbilityInfo& ability);
    bool IsEmpty() const { return !Left && !Right && !Up; }

    const AbilityInfo* Left = nullptr;
    const AbilityInfo* Right = nullptr;
    const AbilityInfo* Up = nullptr;
};

/// The tower menu's help popups, which keep to the side of the menu where the screen has room.
///
/// Its children are "InfoPopup_left", "InfoPopup_right" and "InfoPopup_up", and the places for
/// them: "Slot1" to "Slot4" from left to right, "Slot5" above the menu and "Slot6" below it.
class TowerHelpArea {
public:
    TowerHelpArea(SceneObject& infoPopup, const std::shared_ptr<Ui::SpriteAtlas>& atlas);

    void SetShown(bool shown) { m_infoPopup->SetActive(shown); }

    /// `place` is where the menu is, in fractions of the screen.
    void Show(const TowerHelpTopics& topics, Vector2 place);

private:
    Transform& Slot(int number) const { return *m_popUpSlots[number - 1]; }

    Handle<SceneObject> m_infoPopup;
    TowerHelpPopup m_leftPopup;
    TowerHelpPopup m_rightPopup;
    TowerHelpPopup m_upPopup;
    std::array<Handle<Transform>, 6> m_popUpSlots;
};

}  // namespace QELM::Engine
