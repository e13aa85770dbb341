#pragma once

#include <string_view>

#include "engine/bridge/hud/HudLayout.h"
#include "engine/common/Types.h"

// What all the HUD's controllers do with the objects of the layout.

namespace QELM::Engine {

/// The object at a path below another, active or not. Throws an error that names the path.
SceneObject& ChildOf(const SceneObject& parent, std::string_view path);

[[noreturn]] void ThrowMissingPart(const SceneObject& object, const std::type_info& type);

/// The component of the object at that path, or of `parent` itself. Throws when there is none.
template <typename T>
T& PartOf(const SceneObject& parent, std::string_view path = {}) {
    const SceneObject& object = path.empty() ? parent : ChildOf(parent, path);
    T* part = object.GetComponent<T>();
    if (!part) {
        ThrowMissingPart(object, typeid(T));
    }
    return *part;
}

/// The first such component on or below the object. Throws when there is none.
template <typename T>
T& FirstPartOf(const SceneObject& object) {
    T* part = object.GetComponentInChildren<T>(Platform::Inactive::Include);
    if (!part) {
        ThrowMissingPart(object, typeid(T));
    }
    return *part;
}

/// 1 is the parent. Null when the tree is not that deep.
Transform* AncestorOf(const SceneObject& object, int generations);

/// A copy of a prototype, under the same parent.
SceneObject& CopyBeside(const SceneObject& prototype);

inline void SetShown(const Platform::Component& part, bool shown) {
    part.Owner().SetActive(shown);
}

/// Null when the atlas has no such sprite, or is missing itself.
inline std::shared_ptr<Ui::Sprite> FindSprite(const std::shared_ptr<Ui::SpriteAtlas>& atlas,
                                              std::string_view name) {
    return atlas ? atlas->Find(name) : nullptr;
}

/// Shows the image with that sprite, or hides it when there is none.
void ShowSprite(Ui::Image& image, std::shared_ptr<Ui::Sprite> sprite);

/// Stores a value, and tells whether it is another than before.
template <typename T>
bool Changes(T& stored, const T& value) {
    return std::exchange(stored, value) != value;
}

}  // namespace QELM::Engine
