#pragma once

#include "engine/bridge/hud/HandPointer.h"
#include "engine/components/AbilityComponents.h"

namespace QELM::Engine {

struct AbilityInfo;

/// One spell's button. Its children are "image", "image/select", "mask_cd", "text_name" (the mana
/// cost), "mana_info", "text_charge" and "Afinity".
class ShipSpellButton {
public:
    /// Hides it.
    ShipSpellButton(const UiManager& manager, SceneObject& object);

    void Bind(const AbilityInfo& ability);
    void Unbind();
    void Update(const AbilityBufferElement& state, bool showHelper);

    /// Marks the spell as waiting for its target, or not; returns whether that is a change.
    bool SetActive(bool active);

    /// Null when it is not bound.
    const AbilityInfo* Ability() const { return m_ability; }
    bool Active() const { return m_active; }
    bool CanCast() const { return m_enabled && m_ready; }
    Transform& GetTransform() const { return m_button->GetTransform(); }

    /// Where the layout put it.
    const Vector3 LocalPosition;

private:
    void SetEnabled(bool enabled);

    const UiManager& m_manager;
    Handle<Ui::Button> m_button;
    Handle<Ui::Label> m_name;
    Handle<Ui::Label> m_charge;
    Handle<Ui::Image> m_mask;
    Handle<Ui::Image> m_image;
    Handle<SceneObject> m_activeMask;
    Handle<SceneObject> m_manaBackground;
    Handle<Ui::Image> m_affinity;
    HandPointer m_helper;

    const AbilityInfo* m_ability = nullptr;
    bool m_active = false;
    bool m_enabled = true;
    bool m_ready = true;
    int m_chargeCount = 0;
};

}  // namespace QELM::Engine
