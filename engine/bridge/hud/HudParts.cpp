/*
 * Finds, copies and shows layout objects for the HUD's controllers. A missing child or component
 * ends in an error that names the place, so callers can use the returned references unchecked.
 */
#include "engine/bridge/hud/HudParts.h"

#include "platform/core/Errors.h"

namespace QELM::Engine {

SceneObject& ChildOf(const SceneObject& parent, std::string_view path) {
    const Transform* child = parent.GetTransform().Find(path);
    if (!child) {
        throw Platform::KeyNotFoundError(
            fmt::format("The HUD's layout has no \"{}\" below {}.", path, parent.Path()));
    }
    return child->Owner();
}

void ThrowMissingPart(const SceneObject& object, const std::type_info& type) {
    throw Platform::KeyNotFoundError(fmt::format("The HUD's layout has no {} at {}.",
                                                 Platform::TypeInfo(type).Name, object.Path()));
}

Transform* AncestorOf(const SceneObject& object, int generations) {
    Transform* ancestor = &object.GetTransform();
    // With 0 generations this is the object's own transform; the walk stops at null once it passes
    // the root.
    for (int i = 0; i < generations && ancestor; ++i) {
        ancestor = ancestor->Parent();
    }
    return ancestor;
}

SceneObject& CopyBeside(const SceneObject& prototype) {
    return Platform::Instantiate(prototype, AncestorOf(prototype, 1));
}

void ShowSprite(Ui::Image& image, std::shared_ptr<Ui::Sprite> sprite) {
    // Must precede the move, which leaves `sprite` null and would hide the image every time.
    SetShown(image, sprite != nullptr);
    image.SetSprite(std::move(sprite));
}

}  // namespace QELM::Engine
