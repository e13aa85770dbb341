/*
 * Combines the group's settings with the draw state it is given.
 */
#include "platform/ui/widgets/Group.h"

namespace Platform::Ui {

void Group::Describe(FieldTable<Group>& table) {
    table.Base<Widget>()
        .Field("Alpha", &Group::Alpha)
        .Field("ClickThrough", &Group::ClickThrough)
        .Field("Clip", &Group::Clip);
}

void Group::Affect(DrawState& state) const {
    // Multiplies rather than replaces: 0.5 on an incoming 0.5 gives 0.25.
    state.Shade.a *= Clamp01(Alpha);
    state.StopsPointer &= !ClickThrough;
    if (Clip) {
        state.ClipTo(GetRect().LocalRect());
    }
}

}  // namespace Platform::Ui
