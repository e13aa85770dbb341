#pragma once

#include "game/shell/Names.h"
#include "platform/ui/widgets/Selectable.h"

namespace QELM::TarnWick {

/// Makes the button on its object swell or shrink while it is held.
class SelectableAnimator : public Component, public Ui::PointerListener {
public:
    enum class AnimationType { Enlarge, Shrink };

    static void Describe(FieldTable<SelectableAnimator>& table);

    /// Whether there is a button, and it can be pressed.
    bool Enabled() const { return m_selectble && m_selectble->Interactable(); }

    void OnPointerDown(const Ui::Pointer&) override;
    void OnPointerUp(const Ui::Pointer&) override;

    AnimationType AniType = AnimationType::Enlarge;

protected:
    void OnWake() override;

private:
    Handle<Ui::Selectable> m_selectble;
};

}  // namespace QELM::TarnWick
