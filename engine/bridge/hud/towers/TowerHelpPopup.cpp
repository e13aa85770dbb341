/*
 * Fills, hides and moves one ability card. Update decides visibility from the translated title and
 * writes the icon and texts only when there is one; MoveTo hangs the card under a slot.
 */
#include "engine/bridge/hud/towers/TowerHelpPopup.h"

#include "engine/data/SharedData.h"
#include "platform/services/Localization.h"

namespace QELM::Engine {

using Platform::Localization::Translate;

TowerHelpPopup::TowerHelpPopup(SceneObject& object, std::shared_ptr<Ui::SpriteAtlas> atlas)
    : m_object(object),
      m_icon(PartOf<Ui::Image>(object, "image_enhancement")),
      m_title(PartOf<Ui::Label>(object, "text_title")),
      m_content(PartOf<Ui::Label>(object, "text_content")),
      m_atlas(std::move(atlas)) {
    object.GetTransform().SetLocalPosition(Vector3(0));
}

bool TowerHelpPopup::Update(const AbilityInfo* info) {
    const std::string title = info ? Translate(info->Proto.title()) : "";
    m_object->SetActive(!title.empty());
    // Past this return info is not null, since a null one leaves the title empty, so the lines
    // below may read it.
    if (title.empty()) {
        return false;
    }
    m_icon->SetSprite(FindSprite(m_atlas, info->Proto.command_card_icon()));
    m_title->SetText(title);
    m_content->SetText(Translate(info->Proto.description()));
    return true;
}

void TowerHelpPopup::MoveTo(Transform& slot) {
    if (m_object->GetTransform().Parent() != &slot) {
        m_object->GetTransform().SetParent(&slot, false);
    }
}

}  // namespace QELM::Engine
