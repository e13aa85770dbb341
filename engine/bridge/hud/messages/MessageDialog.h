#pragma once

#include <string>
#include <vector>

#include "engine/bridge/hud/HandPointer.h"

namespace QELM::Engine {

/// A page of the message board. Its texts are shown as they stand, and its images are names in the
/// tutorial atlas.
struct BoardMessage {
    std::string Title;
    std::string Content;
    std::string ButtonText;
    std::vector<std::string> Images;
};

/// The message board's box. Below its "Frame" are a button, "banner/text", "bg/content", and
/// "bg/images" with "one", "two" and "three", which hold that many pictures from "image01/image"
/// on.
class MessageDialog {
public:
    MessageDialog(const UiManager& manager, SceneObject& object);

    /// A message with more than three pictures shows none. A picture that the atlas lacks, or
    /// that cannot be drawn, leaves its place empty, with a warning.
    void Show(const BoardMessage& message);

    Ui::Button& Button() const { return *m_button; }
    Transform& ButtonClickHelper() const { return m_buttonClickHelper.Object().GetTransform(); }

private:
    struct ImageArray {
        Handle<SceneObject> Container;
        std::vector<Handle<Ui::Image>> Images;
    };

    /// The message's pictures, in its order: none where one cannot be shown.
    std::vector<std::shared_ptr<Ui::Sprite>> PicturesOf(const BoardMessage& message) const;

    Handle<SceneObject> m_object;
    Handle<Ui::Label> m_title;
    Handle<Ui::Label> m_text;
    Handle<Ui::Button> m_button;
    Handle<Ui::Label> m_buttonText;
    HandPointer m_buttonClickHelper;
    std::vector<ImageArray> m_imageArrays;
    std::shared_ptr<Ui::SpriteAtlas> m_atlas;
};

}  // namespace QELM::Engine
