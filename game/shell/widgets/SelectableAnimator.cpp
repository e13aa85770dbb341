/*
 * Forwards presses and releases on a button to UiAnimations, with AniType choosing the animation.
 * OnWake has to find the button first, since Enabled() is false without one and both handlers then
 * return at once.
 */
#include "game/shell/widgets/SelectableAnimator.h"

#include "engine/bridge/hud/UiAnimations.h"
#include "platform/ui/widgets/Button.h"

namespace QELM::TarnWick {

using Engine::UiAnimations;

void SelectableAnimator::Describe(FieldTable<SelectableAnimator>& table) {
    table.Field("AniType", &SelectableAnimator::AniType);
}

void SelectableAnimator::OnWake() {
    m_selectble = GetComponent<Ui::Button>();
}

void SelectableAnimator::OnPointerDown(const Ui::Pointer&) {
    if (!Enabled()) {
        return;
    }
    if (AniType == AnimationType::Enlarge) {
        UiAnimations::OnSelectableEnlargePointDown(GetTransform());
    } else {
        UiAnimations::OnSelectableShrinkPointDown(GetTransform());
    }
}

void SelectableAnimator::OnPointerUp(const Ui::Pointer&) {
    if (!Enabled()) {
        return;
    }
    // Chooses by the same test as OnPointerDown, so that a release gets the animation that belongs
    // to its press.
    if (AniType == AnimationType::Enlarge) {
        UiAnimations::OnSelectableEnlargePointUp(GetTransform());
    } else {
        UiAnimations::OnSelectableShrinkPointUp(GetTransform());
    }
}

}  // namespace QELM::TarnWick
