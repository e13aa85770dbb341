/*
 * Keeps one copy of the hand and a flag for whether it is wanted, and leaves the movement to
 * UiAnimations. The flag changes as soon as hiding starts, while the object stays active until the
 * animation has ended.
 */
#include "engine/bridge/hud/HandPointer.h"

#include "engine/bridge/hud/UiManager.h"

namespace QELM::Engine {

HandPointer::HandPointer(const UiManager& manager, Transform* parent)
    : HandPointer(manager, *manager.Layout.ClickHelper, parent) {}

HandPointer::HandPointer(const UiManager& manager, const SceneObject& prototype, Transform* parent)
    : m_animations(&manager.Animations()), m_object(Platform::Instantiate(prototype, parent)) {
    m_object->SetActive(false);
    m_object->GetTransform().SetLocalPosition(Vector3(0));
}

void HandPointer::SetShown(bool shown) {
    // Callers may repeat the same value every pass; without this check the animation would restart
    // each time.
    if (!Changes(m_shown, shown)) {
        return;
    }
    if (shown) {
        m_animations->ShowHandHelper(m_object->GetTransform());
    } else {
        m_animations->HideHandHelper(m_object->GetTransform());
    }
}

void HandPointer::HideAtOnce() {
    m_shown = false;
    m_object->SetActive(false);
}

void HandPointer::Follow(const Transform& target) {
    // A hand that is shrinking away already counts as hidden, so it stays where it was.
    if (m_shown) {
        m_object->GetTransform().SetPosition(target.Position());
    }
}

void HandPointer::SetMirrored(bool mirrored) {
    m_object->GetTransform().SetLocalEulerAngles({0, mirrored ? 180 : 0, 0});
}

}  // namespace QELM::Engine
