/*
 * Draws a text block with the label's own style and tint; Heading only changes the default font,
 * size and outline.
 */
#include "platform/ui/widgets/Label.h"

namespace Platform::Ui {

void Label::Describe(FieldTable<Label>& table) {
    table.Base<Graphic>().Property("Text", &Label::Text, &Label::SetText);
    TextStyle::AddFields(table);
}

void Label::Draw(ShapeList& list) {
    m_block.Draw(list, *this, GetRect().LocalRect(), Tint());
}

Heading::Heading() {
    FontName = "Title";
    FontSize = 32;
    Outline = 2.5f;
}

}  // namespace Platform::Ui
