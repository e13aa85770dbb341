#pragma once

#include "engine/bridge/hud/HudParts.h"

namespace QELM::Engine {

class UiAnimations;
class UiManager;

/// A button's own copy of the tutorial's hand. It starts hidden.
class HandPointer {
public:
    /// A copy of the HUD's click helper, at the parent's origin.
    HandPointer(const UiManager& manager, Transform* parent);
    HandPointer(const UiManager& manager, const SceneObject& prototype, Transform* parent);

    /// Animates it in or out, if that is a change.
    void SetShown(bool shown);
    void HideAtOnce();

    /// While it is shown, puts it on the target. Buttons move as bars unfold, rows fill up and the
    /// window changes, so this is for every pass.
    void Follow(const Transform& target);

    /// Has the hand come from the left.
    void SetMirrored(bool mirrored);

    SceneObject& Object() const { return *m_object; }

private:
    const UiAnimations* m_animations;
    Handle<SceneObject> m_object;
    bool m_shown = false;
};

/// The ability of a unit that the script wants a hand to point at.
struct PointerTarget {
    Entity Unit;
    int Ability = 0;

    bool operator==(const PointerTarget&) const = default;
};

}  // namespace QELM::Engine
