/*
 * Fills the dialog with a message's texts and lays its pictures out in the container made for that
 * many. The constructor collects three containers, for one, two and three pictures, and Show
 * switches on the one whose size matches. PicturesOf yields one entry per requested name, null
 * where there is nothing to draw, so a missing picture does not change the choice of container.
 */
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
        // The array just added already counts in size(), so "one" gets image01, and "two" gets
        // image01 and image02.
        for (size_t i = 1; i <= m_imageArrays.size(); ++i) {
            array.Images.emplace_back(
                PartOf<Ui::Image>(*array.Container, fmt::format("image{:02}/image", i)));
        }
    }
    object.SetActive(false);
}

std::vector<std::shared_ptr<Ui::Sprite>> MessageDialog::PicturesOf(
    const BoardMessage& message) const {
    std::vector<std::shared_ptr<Ui::Sprite>> pictures;
    for (const std::string& name : message.Images) {
        std::shared_ptr<Ui::Sprite> sprite = FindSprite(m_atlas, name);
        // A sprite on the placeholder page counts as missing too.
        if (sprite && sprite->Region().Page != Platform::Texture::Placeholder()) {
            pictures.push_back(std::move(sprite));
        } else {
            // Its place stays empty: the message keeps the frame of its number of pictures, so
            // that the others stand where its writer put them.
            pictures.emplace_back();
            // Without an atlas there is no reason to quote, so the general wording below is used.
            const std::string* reason = m_atlas ? m_atlas->WhyUnreadable(name) : nullptr;
            const std::string atlas = m_atlas ? m_atlas->Name() : "of the board";
            Log::Slip(
                "The message board has no picture {:?}, so the message is shown without it: {}",
                name,
                reason ? *reason
                       : fmt::format("the atlas {} has no sprite of that name that can be drawn "
                                     "(Atlases/{}/{}.png).",
                                     atlas, atlas, name));
        }
    }
    return pictures;
}

void MessageDialog::Show(const BoardMessage& message) {
    m_title->SetText(message.Title);
    m_text->SetText(message.Content);
    m_buttonText->SetText(message.ButtonText);
    const std::vector<std::shared_ptr<Ui::Sprite>> pictures = PicturesOf(message);
    for (const ImageArray& array : m_imageArrays) {
        // Two pictures switch on "two" alone; none, or more than three, switch all the containers
        // off.
        const bool fits = array.Images.size() == pictures.size();
        array.Container->SetActive(fits);
        // Testing fits here keeps i within pictures, which may be shorter than the array.
        for (size_t i = 0; fits && i < array.Images.size(); ++i) {
            array.Images[i]->SetSprite(pictures[i]);
        }
    }
    // Clears a hand left from the message before; the board passes it to its animation again if it
    // is wanted.
    m_buttonClickHelper.HideAtOnce();
    m_object->SetActive(true);
}

}  // namespace QELM::Engine
