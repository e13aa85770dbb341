#pragma once

#include "engine/bridge/hud/HudParts.h"

namespace QELM::Engine {

struct AbilityInfo;

/// A card that describes one ability. Its children are "image_enhancement", "text_title" and
/// "text_content".
class TowerHelpPopup {
public:
    TowerHelpPopup(SceneObject& object, std::shared_ptr<Ui::SpriteAtlas> atlas);

    /// Hides it for no ability, and for one without a title. Returns whether it is shown.
    bool Update(const AbilityInfo* info);
    void MoveTo(Transform& slot);

private:
    Handle<SceneObject> m_object;
    Handle<Ui::Image> m_icon;
    Handle<Ui::Label> m_title;
    Handle<Ui::Label> m_content;
    std::shared_ptr<Ui::SpriteAtlas> m_atlas;
};

}  // namespace QELM::Engine
