#include "engine/bridge/hud/messages/MessageDialog.h"

#include "engine/bridge/hud/UiManager.h"

namespace QELM::Engine {

MessageDialog::MessageDialog(const UiManager& manager, SceneObject& object)
    : m_object(object),
      m_title(PartOf<Ui::Label>(object, "Frame/banner/text")),
      m_text(PartOf<Ui::Label>(object, "Frame/bg/content")),
      m_button(FirstPartOf<Ui::Button>(ChildOf(object, "Frame"))),
      m_buttonText(FirstPartOf<Ui::Label>(m_button->Owner())),
      m_buttonClickHelper(manager, &m_button->GetTransform()),
      m_atlas(manager.Layout.TutorialSpriteAtlas) {
    for (const std::string_view name : {"one", "two", "three"}) {
        ImageArray& array = m_imageArrays.emplace_back();
        array.Container = ChildOf(ChildOf(object, "Frame/bg/images"), name);
        for (size_t i = 1; i <= m_imageArrays.size(); ++i) {
            array.Images.emplace_back(
                PartOf<Ui::Image>(*array.Container, fmt::format("image{:02}/image", i)));
        }
    }
    object.SetActive(false);
}

void MessageDialog::Show(const BoardMessage& message) {
    m_title->SetText(message.Title);
    m_text->SetText(message.Content);
    m_buttonText->SetText(message.ButtonText);
    for (const ImageArray& array : m_imageArrays) {
        const bool fits = array.Images.size() == message.Images.size();
        array.Container->SetActive(fits);
        for (size_t i = 0; fits && i < array.Images.size(); ++i) {
            array.Images[i]->SetSprite(FindSprite(m_atlas, message.Images[i]));
        }
    }
    m_buttonClickHelper.HideAtOnce();
    m_object->SetActive(true);
}

}  // namespace QELM::Engine
