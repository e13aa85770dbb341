/*
 * Chooses which abilities get a help popup and where each popup goes. Offer fills the topics by
 * command card index, and Show passes them to the popups and picks slots from the menu's place on
 * the screen.
 */
#include "engine/bridge/hud/towers/TowerHelpArea.h"

#include "engine/data/SharedData.h"
#include "platform/services/Localization.h"

namespace QELM::Engine {

void TowerHelpTopics::Offer(const AbilityInfo& ability) {
    const int index = ability.Proto.command_card_index();
    const AbilityInfo** side = index == 1   ? &Left
                               : index == 2 ? &Right
                               : index == 5 ? &Up
                                            : nullptr;
    // An ability without a translated description leaves the side as it was; otherwise a later
    // offer for the same side replaces the earlier one.
    if (side && !Platform::Localization::Translate(ability.Proto.description()).empty()) {
        *side = &ability;
    }
}

TowerHelpArea::TowerHelpArea(SceneObject& infoPopup, const std::shared_ptr<Ui::SpriteAtlas>& atlas)
    : m_infoPopup(infoPopup),
      m_leftPopup(ChildOf(infoPopup, "InfoPopup_left"), atlas),
      m_rightPopup(ChildOf(infoPopup, "InfoPopup_right"), atlas),
      m_upPopup(ChildOf(infoPopup, "InfoPopup_up"), atlas) {
    for (size_t i = 0; i < m_popUpSlots.size(); ++i) {
        m_popUpSlots[i] = ChildOf(infoPopup, fmt::format("Slot{}", i + 1)).GetTransform();
    }
}

void TowerHelpArea::Show(const TowerHelpTopics& topics, Vector2 place) {
    SetShown(true);
    const bool left = m_leftPopup.Update(topics.Left);
    const bool right = m_rightPopup.Update(topics.Right);
    if (left && right) {
        // At x 0.1 the pair takes slots 3 and 4, at 0.5 slots 2 and 3, and at 0.9 slots 1 and 2.
        const int first = place.x < 0.25f ? 3 : place.x < 0.75f ? 2 : 1;
        m_leftPopup.MoveTo(Slot(first));
        m_rightPopup.MoveTo(Slot(first + 1));
    } else if (left) {
        // A single popup keeps to its own side of the middle, slot 2 for left and 3 for right,
        // unless the menu is near that edge.
        m_leftPopup.MoveTo(Slot(place.x < 0.25f ? 3 : 2));
    } else {
        m_rightPopup.MoveTo(Slot(place.x > 0.75f ? 2 : 3));
    }
    if (m_upPopup.Update(topics.Up)) {
        m_upPopup.MoveTo(Slot(place.y > 0.5f ? 6 : 5));
    }
}

}  // namespace QELM::Engine
