/*
 * Displays one spell and holds the state that decides whether a click may cast it. Bind must come
 * before Update, because Update and SetEnabled read the bound ability; Unbind hides the button and
 * drops it. The ability is kept by pointer, so it must outlive the binding.
 */
#include "engine/bridge/hud/ship/ShipSpellButton.h"

#include "engine/bridge/hud/AffinityIcons.h"
#include "engine/bridge/hud/UiManager.h"
#include "engine/data/SharedData.h"

namespace QELM::Engine {

ShipSpellButton::ShipSpellButton(const UiManager& manager, SceneObject& object)
    : LocalPosition(object.GetTransform().LocalPosition()),
      m_manager(manager),
      m_button(PartOf<Ui::Button>(object)),
      m_name(PartOf<Ui::Label>(object, "text_name")),
      m_charge(PartOf<Ui::Label>(object, "text_charge")),
      m_mask(PartOf<Ui::Image>(object, "mask_cd")),
      m_image(PartOf<Ui::Image>(object, "image")),
      m_activeMask(ChildOf(object, "image/select")),
      m_manaBackground(ChildOf(object, "mana_info")),
      m_affinity(PartOf<Ui::Image>(object, "Afinity")),
      m_helper(manager, AncestorOf(object, 2)) {
    Unbind();
}

void ShipSpellButton::Bind(const AbilityInfo& ability) {
    m_ability = &ability;
    const std::string& icon = ability.Proto.command_card_icon();
    m_image->SetSprite(m_manager.FindImage(icon));
    if (!m_image->GetSprite()) {
        Log::Error("Missing enabled sprited for {}", icon);
    }
    m_name->SetText(ability.ManaCost != 0 ? std::to_string(ability.ManaCost) : "");
    ShowSprite(*m_affinity, FindSprite(m_manager.Layout.BaseSpriteAtlas,
                                       AffinityIconNames.NameFor(ability.Proto.affinity_index())));
    m_charge->SetText("");
    // The count is reset along with the text, so the label stays empty until Update sees a count
    // other than 0.
    m_chargeCount = 0;
    m_ready = true;
    // Clears the mark of the previous spell and discards the result, so a spell that is already
    // waiting for its target is reported as a change by the next Update.
    SetActive(false);
    SetEnabled(true);
    SetShown(*m_button, true);
}

void ShipSpellButton::Unbind() {
    m_ability = nullptr;
    m_helper.HideAtOnce();
    SetShown(*m_button, false);
}

void ShipSpellButton::Update(const AbilityBufferElement& state, bool showHelper) {
    SetShown(*m_button, !state.Hide);
    if (const bool enabled = state.Enabled; enabled != m_enabled) {
        SetEnabled(enabled);
    }
    m_ready = state.Stage == AbilityStage::Ready;
    // Changes stands first so that the count is recorded for every spell, though only one with
    // more than one charge prints it.
    if (Changes(m_chargeCount, state.CurrentCharge) && m_ability->MaxCharge > 1) {
        m_charge->SetText(std::to_string(m_chargeCount));
    }
    const bool coolingDown = state.Cooldown > FP::Zero;
    SetShown(*m_mask, coolingDown);
    if (coolingDown) {
        // With 3 seconds left of a period of 12, the mask covers 0.25 of the icon.
        m_mask->SetFillAmount(state.Cooldown.AsFloat() / m_ability->Period.AsFloat());
    }
    m_helper.SetShown(showHelper);
    m_helper.Follow(GetTransform());
}

bool ShipSpellButton::SetActive(bool active) {
    m_activeMask->SetActive(active);
    // The mask is set either way, but the result is true only when the state flips, which lets the
    // caller animate just once.
    return Changes(m_active, active);
}

void ShipSpellButton::SetEnabled(bool enabled) {
    m_enabled = enabled;
    m_image->SetTint(enabled ? UiManager::ButtonEnableColor : UiManager::ButtonDisableColor);
    // A free spell gets no mana background even when it is enabled.
    m_manaBackground->SetActive(enabled && m_ability->ManaCost != 0);
    SetShown(*m_name, enabled);
}

}  // namespace QELM::Engine
