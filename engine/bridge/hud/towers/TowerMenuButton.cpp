/*
 * Draws one tower menu button and keeps what a later click needs to know: whether its ability is
 * enabled, affordable and below its build limit. Show sets everything up for a new ability, and
 * Refresh then compares each pass's offer with the stored state and rewrites colours and the
 * limit's text only where they differ. Both store the state before they call ShowMarks, which
 * derives from it which marks are visible.
 */
#include "engine/bridge/hud/towers/TowerMenuButton.h"

#include "engine/bridge/hud/AffinityIcons.h"
#include "engine/bridge/hud/UiManager.h"
#include "engine/data/SharedData.h"
#include "engine/simulation/core/TowerBuildLimitSystem.h"
#include "platform/core/Time.h"

namespace QELM::Engine {

// Member order matters here: the tints and plain sprites are read through handles that are
// declared before them. They are taken now because Show and the setters later overwrite what the
// layout had.
TowerMenuButton::TowerMenuButton(const UiManager& manager, Ui::Button& button)
    : LocalPosition(button.GetTransform().LocalPosition()),
      m_manager(manager),
      m_button(button),
      m_image(PartOf<Ui::Image>(button.Owner(), "image")),
      m_cost(PartOf<Ui::Label>(button.Owner(), "text_cost")),
      m_fill(PartOf<Ui::Image>(button.Owner(), "image/cooldown")),
      m_fillText(PartOf<Ui::Label>(button.Owner(), "image/text")),
      m_enhancementImage(PartOf<Ui::Image>(button.Owner(), "enhancement_level")),
      m_ornament(PartOf<Ui::Image>(button.Owner(), "ornament")),
      m_priceBackground(PartOf<Ui::Image>(button.Owner(), "slot_price")),
      m_buildLimitBackground(PartOf<Ui::Image>(button.Owner(), "affinity")),
      m_buildLimitText(PartOf<Ui::Label>(button.Owner(), "text_counter")),
      m_costTextColor(m_cost->Tint()),
      m_buildLimitTextColor(m_buildLimitText->Tint()),
      m_plainPriceSprite(m_priceBackground->GetSprite()),
      m_plainBuildLimitSprite(m_buildLimitBackground->GetSprite()),
      m_pointer(manager, &button.GetTransform()) {}

void TowerMenuButton::Reset() {
    // Cleared before the call below, because ShowNoAbility keeps the button visible while this
    // flag is set.
    m_showHelpInfo = false;
    m_cooldown = 0;
    m_fill->SetFillAmount(0);
    m_fillText->SetText("");
    ShowNoAbility();
}

void TowerMenuButton::ShowNoAbility() {
    // With no ability stored, the controller calls Show and not Refresh when one comes back.
    m_ability = nullptr;
    m_pointer.HideAtOnce();
    SetShown(*m_button, m_showHelpInfo);
}

void TowerMenuButton::Show(const TowerMenuOffer& offer, int affinity,
                           std::shared_ptr<Ui::Sprite> icon) {
    // An empty name gives the fallback, which for the enhancement icon is no sprite, so ShowMarks
    // hides that mark.
    const auto find = [&](const std::string& name, std::shared_ptr<Ui::Sprite> unnamed = {}) {
        return name.empty() ? unnamed : m_manager.FindImage(name);
    };
    const Proto::Ability& record = offer.Ability.Proto;
    // Only the address is kept. The controller compares it in the next pass to tell the same
    // ability from a new one.
    m_ability = &offer.Ability;
    m_buildLimit = offer.LocalState.BuildLimit;
    m_showHelpInfo = false;

    m_image->SetSprite(std::move(icon));
    m_priceBackground->SetSprite(
        find(TowerSlotPriceIconNames.NameFor(affinity), m_plainPriceSprite));
    m_buildLimitBackground->SetSprite(
        find(TowerSlotAffinityIconNames.NameFor(affinity), m_plainBuildLimitSprite));
    m_enhancementImage->SetSprite(find(record.command_card_enhancement_icon()));
    ShowSprite(*m_ornament, find(record.command_card_ornament_icon()));

    m_cost->SetText(offer.Price.ToString());
    SetNotEnoughGold(CannotPay(offer.Price));
    SetEnabled(offer.State.Enabled);
    if (m_buildLimit) {
        SetAvailable(m_buildLimit->Available());
    }
    ShowMarks(offer.Price != FP::Zero);

    SetShown(*m_button, true);
    m_pointer.HideAtOnce();
    m_pointer.SetShown(offer.ShowPointer);
}

void TowerMenuButton::Refresh(const TowerMenuOffer& offer) {
    const bool hasPrice = offer.Price != FP::Zero;
    m_buildLimit = offer.LocalState.BuildLimit;
    if (const bool enabled = offer.State.Enabled; enabled != m_enabled) {
        SetEnabled(enabled);
    }
    // An empty m_lastAvailable differs from every count, so the first limit that appears is
    // written too.
    if (m_buildLimit && m_lastAvailable != m_buildLimit->Available()) {
        SetAvailable(m_buildLimit->Available());
    }
    // While the ability is disabled or free, the price is hidden and the stored flag stays as it
    // was.
    if (hasPrice && m_enabled && CannotPay(offer.Price) != m_notEnoughGold) {
        SetNotEnoughGold(!m_notEnoughGold);
    }
    ShowMarks(hasPrice);
    m_pointer.SetShown(offer.ShowPointer);
    AdvanceCooldown();
}

void TowerMenuButton::ShowAsInfoButton() {
    if (m_showHelpInfo) {
        return;
    }
    // Reset clears the info flag, so it has to run before the flag is set.
    Reset();
    m_showHelpInfo = true;
    m_buildLimit = nullptr;
    m_image->SetSprite(m_manager.FindImageMaybeNotExist("icon_ingame_towerslot_info"));
    m_enhancementImage->SetSprite(nullptr);
    SetEnabled(true);
    ShowMarks(false);
    SetShown(*m_ornament, false);
    SetShown(*m_button, true);
}

void TowerMenuButton::SetEnabled(bool enabled) {
    m_enabled = enabled;
    m_image->SetTint(enabled ? UiManager::ButtonEnableColor : UiManager::ButtonDisableColor);
}

bool TowerMenuButton::CannotPay(FP price) const {
    return FP(m_manager.LastPlayerGold()) < price;
}

void TowerMenuButton::SetNotEnoughGold(bool notEnough) {
    m_notEnoughGold = notEnough;
    m_cost->SetTint(notEnough ? m_manager.Animations().TowerMenuCostTextNotEnoughColor
                              : m_costTextColor);
}

void TowerMenuButton::SetAvailable(int available) {
    m_lastAvailable = available;
    m_buildLimitText->SetText(std::to_string(available));
    m_buildLimitText->SetTint(available < 1 ? m_manager.Animations().TowerMenuCostTextNotEnoughColor
                                            : m_buildLimitTextColor);
}

/// A disabled ability has none, and a build limit takes the enhancement mark's place.
void TowerMenuButton::ShowMarks(bool hasPrice) {
    const bool price = m_enabled && hasPrice;
    const bool limit = m_enabled && m_buildLimit;
    SetShown(*m_cost, price);
    SetShown(*m_priceBackground, price && m_priceBackground->GetSprite());
    SetShown(*m_buildLimitText, limit);
    SetShown(*m_buildLimitBackground, limit && m_buildLimitBackground->GetSprite());
    SetShown(*m_enhancementImage, m_enabled && !limit && m_enhancementImage->GetSprite());
}

void TowerMenuButton::AdvanceCooldown() {
    // Drawn before the time is taken off, so a click first shows a full overlay. With 0.25 seconds
    // and passes of 0.1, the fill goes 1, 0.6, 0.2 and 0.
    m_fill->SetFillAmount(m_cooldown / EnhancementButtonCooldown);
    m_cooldown = std::max(m_cooldown - Platform::Time::DeltaTime(), 0.0f);
}

}  // namespace QELM::Engine
