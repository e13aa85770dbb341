/*
 * Turns HUD events into tweens on the transforms that callers pass in. The public methods pick
 * targets and timings, and mostly share a few helpers for opening, closing, highlighting and
 * shaking. The running tweens are the shared state: a new animation often has to kill the old ones
 * on its target first. Hiding usually deactivates the object in OnKill, so a hide that is cut
 * short still runs its ending, and a show has to activate the object after the kill.
 */
#include "engine/bridge/hud/UiAnimations.h"

#include "engine/bridge/hud/HudParts.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace QELM::Engine {

namespace Tweens = Platform::Tweens;
using Platform::Ease;
using Platform::Tween;

namespace {

// Height is zero while width stays, so a bar folds up vertically.
constexpr Vector3 Folded{1, 0, 1};

constexpr Vector3 Flat(float scale) {
    return {scale, scale, 0};
}

Tween Scale(Transform& target, const Vector3& scale, float duration, Ease ease) {
    return Tweens::Scale(target, scale, duration).SetEase(ease);
}

Tween::Action Deactivation(const Transform& target) {
    // Holds a handle by value, because the action runs long after the caller's reference is gone.
    return [object = Handle<SceneObject>(target.Owner())] { object->SetActive(false); };
}

/// In this order, since killing a tween that hides the target deactivates it.
void KillAndActivate(Transform& target) {
    Tweens::Kill(target);
    target.Owner().SetActive(true);
}

Tween Grow(Transform& target) {
    // Starts from nothing even when the target was caught halfway through shrinking.
    target.SetLocalScale(Vector3(0));
    return Scale(target, Vector3(1), 0.15f, Ease::OutSine);
}

Tween Shrink(Transform& target) {
    Tweens::Kill(target);
    return Scale(target, Vector3(0), 0.1f, Ease::InSine);
}

Tween Open(Transform& target) {
    KillAndActivate(target);
    return Grow(target);
}

void Close(Transform& target) {
    // Hung on the kill rather than on completion, so that an interrupted close also ends inactive.
    // Open relies on this order: it kills first, then activates.
    Shrink(target).OnKill(Deactivation(target));
}

void Highlight(Transform& target, bool on) {
    Scale(target, Vector3(on ? 1.1f : 1), 0.2f, Ease::OutBack);
}

void ShakeAbout(Transform& target, Vector3 position) {
    Tweens::Kill(target);
    // A shake that was cut short leaves the target off its place; without this reset, repeated
    // shakes would make it wander. The caller therefore passes the position of rest.
    target.SetLocalPosition(position);
    Tweens::Shake(target, 5, 0.5f, {.Vibrato = 50, .Randomness = 90, .FadeOut = true});
}

void SpringBack(Transform& button, float duration) {
    // Or a second quick click would take the half-grown scale for the one to return to.
    Tweens::Kill(button, true);
    Tweens::ScaleFrom(button, Flat(0.8f), duration).SetEase(Ease::OutBack);
}

Transform& Below(const Transform& parent, std::string_view path) {
    return ChildOf(parent.Owner(), path).GetTransform();
}

}  // namespace

void UiAnimations::Describe(Platform::FieldTable<UiAnimations>& table) {
    table.Field("TowerMenuCostTextNotEnoughColor", &UiAnimations::TowerMenuCostTextNotEnoughColor);
}

void UiAnimations::OnSelectableEnlargePointDown(Transform& obj) {
    Scale(obj, Flat(1.15f), 0.1f, Ease::OutBack);
}

void UiAnimations::OnSelectableEnlargePointUp(Transform& obj) {
    // Dips to 0.9, overshoots to 1.05 and settles at 1, one step after the other, in 0.1 + 0.08 +
    // 0.05 = 0.23 altogether.
    Platform::Sequence()
        .Append(Scale(obj, Flat(0.9f), 0.1f, Ease::OutSine))
        .Append(Scale(obj, Flat(1.05f), 0.08f, Ease::InSine))
        .Append(Scale(obj, Flat(1), 0.05f, Ease::OutSine));
}

void UiAnimations::OnSelectableShrinkPointDown(Transform& obj) {
    Scale(obj, Flat(0.85f), 0.1f, Ease::OutBack);
}

void UiAnimations::OnSelectableShrinkPointUp(Transform& obj) {
    Scale(obj, Flat(1), 0.1f, Ease::OutBack);
}

void UiAnimations::ShowInGameUi(Transform& inGamePage, Transform& worldUI, float duration) const {
    const Handle<SceneObject> waveButtons = ChildOf(worldUI.Owner(), "WaveBtnContainer");
    // The wave buttons stay away until the bottom bar has unfolded, which is 3.3 plus `duration`
    // after this call.
    waveButtons->SetActive(false);

    const auto unfold = [&](std::string_view name) {
        Transform& bar = Below(inGamePage, name);
        // Set at once, so the bars are already folded during the delay and not just when the tween
        // begins.
        bar.SetLocalScale(Folded);
        return Scale(bar, Vector3(1), duration, Ease::OutExpo).SetDelay(3.3f);
    };
    unfold("Top");
    unfold("Bottom").OnComplete([waveButtons] { waveButtons->SetActive(true); });
}

void UiAnimations::HideInGameUi(Transform& inGamePage, float duration) const {
    for (const std::string_view name : {"Top", "Bottom"}) {
        Transform& bar = Below(inGamePage, name);
        bar.SetLocalScale(Vector3(1));
        Scale(bar, Folded, duration, Ease::InExpo);
    }
}

void UiAnimations::ShowMessage(Transform& message) const {
    KillAndActivate(message);
    Tweens::Scale(message, Vector3(0), 0);
    Scale(message, Flat(1), 0.2f, Ease::OutBack);
    // Starts when the pop-in of 0.2 is over and takes 1, after which the message deactivates
    // itself.
    Tweens::MoveAlong(message, Tweens::Axis::Y, 1, 1)
        .SetDelay(0.2f)
        .OnComplete(Deactivation(message));
}

void UiAnimations::ShowMessageBoard(Transform& menu, Transform* clickHelper) const {
    // The hand waits until the board has its full size. A null helper opens the board without one.
    Open(menu).OnComplete([this, hand = Handle<Transform>(clickHelper)] {
        if (hand) {
            hand->SetLocalPosition(Vector3(0));
            ShowHandHelper(*hand);
        }
    });
}

void UiAnimations::HideMessageBoard(Transform& menu) const {
    Close(menu);
}

void UiAnimations::ShowPauseMenu(Transform& pauseMenuTransform) const {
    // Switches at once, without a tween, unlike the tower menu and the message board.
    SetShown(pauseMenuTransform, true);
}

void UiAnimations::HidePauseMenu(Transform& pauseMenuTransform) const {
    SetShown(pauseMenuTransform, false);
}

void UiAnimations::PauseButtonClick(Transform& button) const {
    SpringBack(button, 0.4f);
}

void UiAnimations::SpeedButtonClick(Transform& button) const {
    SpringBack(button, 0.3f);
}

void UiAnimations::ShowShipSpellMenu(Transform& mana, Transform& spell) const {
    ShowHeroSkillButton(mana);
    ShowHeroSkillButton(spell);
}

void UiAnimations::HideShipSpellMenu(Transform& mana, Transform& spell) const {
    HideHeroSkillButton(mana);
    HideHeroSkillButton(spell);
}

void UiAnimations::SpellNotEnoughMana(Transform&, const Vector3&, Transform& manaText,
                                      const Vector3& manaPosition) const {
    // Only the mana text shakes; the spell's own button and position are ignored.
    ShakeAbout(manaText, manaPosition);
}

void UiAnimations::SpellActivate(Transform& activeButton, Transform*, Transform*) const {
    Highlight(activeButton, true);
}

void UiAnimations::SpellDeactivate(Transform& activeButton, Transform*, Transform*) const {
    Highlight(activeButton, false);
}

void UiAnimations::ShowTowerMenu(Transform& menu) const {
    Open(menu);
}

void UiAnimations::HideTowerMenu(Transform& menu) const {
    Close(menu);
}

void UiAnimations::TowerMenuButtonNotEnabled(Transform& button, const Vector3& position) const {
    ShakeAbout(button, position);
}

void UiAnimations::TowerMenuButtonNotEnoughGold(Transform& button, const Vector3& buttonPosition,
                                                Transform& goldText,
                                                const Vector3& goldTextPosition) const {
    ShakeAbout(button, buttonPosition);
    ShakeAbout(goldText, goldTextPosition);
}

void UiAnimations::HeroSelected(Transform& hero) const {
    Highlight(hero, true);
}

void UiAnimations::HeroDeselected(Transform& hero) const {
    Highlight(hero, false);
}

void UiAnimations::ShowHeroSkillButton(Transform& button) const {
    Open(button);
}

void UiAnimations::HideHeroSkillButton(Transform& button) const {
    Close(button);
}

void UiAnimations::OnHeroSkillUsed(Transform& button) const {
    ShakeAbout(button, button.LocalPosition());
}

void UiAnimations::ShowWaveIndicator(Transform& button) const {
    KillAndActivate(button);
    button.SetLocalScale(Flat(0.85f));
    // Swings between 0.85 and 1 until something kills it.
    Scale(button, Flat(1), 1, Ease::InOutSine)
        .SetLoops(Platform::LoopForever, Platform::LoopType::Yoyo);
}

void UiAnimations::HideWaveIndicator(Transform& button) const {
    // The endless pulse would otherwise go on and work against the shrinking.
    Tweens::Kill(button);
    Scale(button, Vector3(0), 0.3f, Ease::InBack).OnKill(Deactivation(button));
}

void UiAnimations::PopupGold(Transform& t) const {
    KillAndActivate(t);
    t.SetLocalScale(Vector3(0));
    // Deactivates itself when its tween ends, so no separate call is needed to hide it.
    Scale(t, Flat(1), 0.3f, Ease::OutBack).OnKill(Deactivation(t));
}

void UiAnimations::CollectGold(Transform& t) const {
    Tweens::Kill(t);
    Scale(t, Flat(1.1f), 0.2f, Ease::OutSine);
    // The delay equals the length of the swelling, so the two tweens on this target follow each
    // other.
    Scale(t, Flat(1), 0.2f, Ease::InSine).SetDelay(0.2f);
}

void UiAnimations::GetBonus(Transform& t, float delay) const {
    KillAndActivate(t);
    Scale(t, Flat(1), 0.5f, Ease::OutBack).SetDelay(delay).OnKill([text = Handle<Transform>(t)] {
        // Back to zero, so that the next bonus grows from nothing: this method sets no starting
        // scale of its own.
        text->SetLocalScale(Vector3(0));
        SetShown(*text, false);
    });
}

void UiAnimations::ShowHandHelper(Transform& button) const {
    Transform& finger = Below(button, "hint_finger");
    // The tweens sit on the finger, not on the object that holds it. Killing a pending hide
    // deactivates that object, so this has to come before it is shown.
    Tweens::Kill(finger);
    SetShown(button, true);
    finger.SetLocalScale(Vector3(0));
    Tweens::Scale(finger, Flat(0.6f), 0.2f);
    finger.SetLocalPosition(Vector3(0));
    // Moves to and fro between the origin and (20, 20) until HideHandHelper or another show kills
    // it.
    Tweens::Move(finger, {20, 20, 0}, 0.5f)
        .SetLoops(Platform::LoopForever, Platform::LoopType::Yoyo);
}

void UiAnimations::HideHandHelper(Transform& button) const {
    Transform& finger = Below(button, "hint_finger");
    Tweens::Kill(finger);
    // The finger shrinks, but the whole hand is deactivated at the end.
    Scale(finger, Vector3(0), 0.3f, Ease::InBack).OnKill(Deactivation(button));
}

void UiAnimations::ShowSpeechBubble(Transform& transform) const {
    Tweens::Kill(transform);
    Grow(transform);
}

void UiAnimations::HideSpeechBubble(Transform& transform, std::function<void()> done) const {
    // `done` hangs on the kill, so it also runs when ShowSpeechBubble interrupts the shrinking.
    // The bubble itself is not deactivated here.
    Shrink(transform).OnKill(std::move(done));
}

}  // namespace QELM::Engine
