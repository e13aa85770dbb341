/*
 * Describes the colour and pointer settings; Alpha is another view of the tint's own alpha, which
 * a copy of Tint already carries.
 */
#include "platform/ui/widgets/Graphic.h"

namespace Platform::Ui {

void Graphic::Describe(FieldTable<Graphic>& table) {
    table.Base<Widget>()
        .Field("Tint", &Graphic::m_tint)
        .Field("StopsPointer", &Graphic::m_stopsPointer)
        .Property(
            "Alpha", [](Graphic& self) { return self.m_tint.a; }, &Graphic::SetAlpha)
        .NotCopied();
}

}  // namespace Platform::Ui
