#pragma once

#include <optional>

#include "engine/bridge/hud/HandPointer.h"
#include "engine/simulation/ui/AbilitiesFrame.h"

namespace QELM::Engine {

/// An ability as one pass's frame has it.
struct TowerMenuOffer {
    const AbilityInfo& Ability;
    const AbilityBufferElement& State;
    const AbilityLocalState& LocalState;
    FP Price;
    /// The hand points at it.
    bool ShowPointer;
};

/// One button of the tower menu: an ability, the info button, or hidden. It looks sprites up and
/// writes texts only when what they show changes.
///
/// Its children are "image", "image/cooldown", "image/text", "text_cost", "slot_price",
/// "enhancement_level", "ornament", "affinity" and "text_counter".
class TowerMenuButton {
public:
    /// Seconds for which a button that keeps the menu open ignores further clicks.
    static constexpr float EnhancementButtonCooldown = 0.25f;

    TowerMenuButton(const UiManager& manager, Ui::Button& button);

    /// Hides it and forgets everything, for another unit.
    void Reset();

    /// For an ability other than the one that it shows; `affinity` picks the colours.
    void Show(const TowerMenuOffer& offer, int affinity, std::shared_ptr<Ui::Sprite> icon);
    /// For the ability that it shows.
    void Refresh(const TowerMenuOffer& offer);
    /// Hides it, unless it is the info button.
    void ShowNoAbility();
    /// Lasts until it is reset or shows an ability.
    void ShowAsInfoButton();

    void StartCooldown() { m_cooldown = EnhancementButtonCooldown; }
    void ResetPosition() const { GetTransform().SetLocalPosition(LocalPosition); }

    // As of the last pass.
    const AbilityInfo* Ability() const { return m_ability; }
    bool IsInfoButton() const { return m_showHelpInfo; }
    bool IsCoolingDown() const { return m_cooldown > 0; }
    bool Enabled() const { return m_enabled; }
    bool NotEnoughGold() const { return m_notEnoughGold; }
    /// The build limit, when none may be built any more.
    const BuildLimit* ReachedLimit() const { return m_lastAvailable == 0 ? m_buildLimit : nullptr; }

    Transform& GetTransform() const { return m_button->GetTransform(); }

    /// Where the layout put it.
    const Vector3 LocalPosition;

private:
    void SetEnabled(bool enabled);
    void SetNotEnoughGold(bool notEnough);
    bool CannotPay(FP price) const;
    void SetAvailable(int available);
    void ShowMarks(bool hasPrice);
    void AdvanceCooldown();

    const UiManager& m_manager;
    Handle<Ui::Button> m_button;
    Handle<Ui::Image> m_image;
    Handle<Ui::Label> m_cost;
    Handle<Ui::Image> m_fill;
    Handle<Ui::Label> m_fillText;
    Handle<Ui::Image> m_enhancementImage;
    Handle<Ui::Image> m_ornament;
    Handle<Ui::Image> m_priceBackground;
    Handle<Ui::Image> m_buildLimitBackground;
    Handle<Ui::Label> m_buildLimitText;
    Color m_costTextColor;
    Color m_buildLimitTextColor;
    /// The layout's own, for abilities without an affinity.
    std::shared_ptr<Ui::Sprite> m_plainPriceSprite;
    std::shared_ptr<Ui::Sprite> m_plainBuildLimitSprite;
    HandPointer m_pointer;

    const AbilityInfo* m_ability = nullptr;
    const BuildLimit* m_buildLimit = nullptr;
    bool m_showHelpInfo = false;
    bool m_enabled = false;
    bool m_notEnoughGold = false;
    std::optional<int> m_lastAvailable;
    float m_cooldown = 0;
};

}  // namespace QELM::Engine
