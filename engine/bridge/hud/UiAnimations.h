#pragma once

#include <functional>

#include "engine/common/Types.h"
#include "platform/scene/SceneObject.h"

namespace QELM::Engine {

/// Every animation of the HUD, as tweens on engine time. A "Show" activates its object and a "Hide"
/// deactivates it in the end, even when it is cut short. A `position` is the local one to which a
/// shaken widget returns.
class UiAnimations : public Platform::Component {
public:
    using Transform = Platform::Transform;

    static void Describe(Platform::FieldTable<UiAnimations>& table);

    // Press and release of the menus' buttons.
    static void OnSelectableEnlargePointDown(Transform& obj);
    static void OnSelectableEnlargePointUp(Transform& obj);
    static void OnSelectableShrinkPointDown(Transform& obj);
    static void OnSelectableShrinkPointUp(Transform& obj);

    /// Unfolds the page's "Top" and "Bottom" once the camera's opening zoom is nearly over, and
    /// then lets the call-wave buttons in.
    void ShowInGameUi(Transform& inGamePage, Transform& worldUI, float duration) const;
    void HideInGameUi(Transform& inGamePage, float duration) const;

    /// Up for 1.2 seconds.
    void ShowMessage(Transform& message) const;
    /// The hand, if any, comes when the board is open.
    void ShowMessageBoard(Transform& menu, Transform* clickHelper) const;
    void HideMessageBoard(Transform& menu) const;

    void ShowPauseMenu(Transform& pauseMenuTransform) const;
    void HidePauseMenu(Transform& pauseMenuTransform) const;
    void PauseButtonClick(Transform& button) const;
    void SpeedButtonClick(Transform& button) const;

    void ShowShipSpellMenu(Transform& mana, Transform& spell) const;
    void HideShipSpellMenu(Transform& mana, Transform& spell) const;
    void ShowShipSpellButton(Transform& button) const { ShowHeroSkillButton(button); }
    void HideShipSpellButton(Transform& button) const { HideHeroSkillButton(button); }
    void SpellNotReady(Transform& /*transform*/, const Vector3& /*position*/) const {}
    void SpellNotEnoughMana(Transform& spellButton, const Vector3& buttonPosition,
                            Transform& manaText, const Vector3& manaPosition) const;
    void SpellActivate(Transform& activeButton, Transform* otherButton1,
                       Transform* otherButton2) const;
    void SpellDeactivate(Transform& activeButton, Transform* otherButton1,
                         Transform* otherButton2) const;

    void ShowTowerMenu(Transform& menu) const;
    void HideTowerMenu(Transform& menu) const;
    void TowerMenuButtonClicked(Transform& /*button*/, const Vector3& /*position*/) const {}
    void TowerMenuButtonNotEnabled(Transform& button, const Vector3& position) const;
    void TowerMenuButtonNotEnoughGold(Transform& button, const Vector3& buttonPosition,
                                      Transform& goldText, const Vector3& goldTextPosition) const;

    void HeroSelected(Transform& hero) const;
    void HeroDeselected(Transform& hero) const;
    void ShowHeroSkillButton(Transform& button) const;
    void HideHeroSkillButton(Transform& button) const;
    void OnHeroSkillUsed(Transform& button) const;

    /// It pulses until it is hidden.
    void ShowWaveIndicator(Transform& button) const;
    void HideWaveIndicator(Transform& button) const;

    // The first and the last show a text, which goes as soon as it has grown to full size.
    void PopupGold(Transform& t) const;
    void CollectGold(Transform& t) const;
    void GetBonus(Transform& t, float delay) const;

    /// The child "hint_finger" taps until it is hidden.
    void ShowHandHelper(Transform& button) const;
    void HideHandHelper(Transform& button) const;

    // These two leave the bubble's activity to the caller.
    void ShowSpeechBubble(Transform& transform) const;
    void HideSpeechBubble(Transform& transform, std::function<void()> done) const;

    Color TowerMenuCostTextNotEnoughColor{1, 0, 0, 1};
};

}  // namespace QELM::Engine
