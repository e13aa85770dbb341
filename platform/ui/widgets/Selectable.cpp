/*
 * Shades a control by its state and lets a click through to OnActivated only while it is
 * interactable.
 */
#include "platform/ui/widgets/Selectable.h"

namespace Platform::Ui {

void Selectable::Describe(FieldTable<Selectable>& table) {
    table.Base<Widget>()
        .Field("Interactable", &Selectable::m_interactable)
        .Field("HoverShade", &Selectable::HoverShade)
        .Field("PressedShade", &Selectable::PressedShade)
        .Field("DisabledShade", &Selectable::DisabledShade);
}

void Selectable::Affect(DrawState& state) const {
    // Disabled wins over pressed and pressed over hovered, so a control held down under the
    // pointer takes PressedShade alone.
    state.Shade = state.Shade * (!m_interactable ? DisabledShade
                                 : m_pressed     ? PressedShade
                                 : m_hovered     ? HoverShade
                                                 : Color::White);
}

void Selectable::OnPointerClick(const Pointer& pointer) {
    if (m_interactable) {
        OnActivated(pointer);
    }
}

}  // namespace Platform::Ui
