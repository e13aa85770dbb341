#pragma once

#include <string>

#include "platform/core/FieldTable.h"
#include "platform/geometry/Color.h"
#include "platform/ui/Alignment.h"
#include "platform/ui/UiValues.h"

namespace Platform::Ui {

/// How a text is set. Lengths are canvas units.
struct TextStyle {
    /// For a widget that derives from this: layouts then give the style among its own fields.
    template <typename Widget>
    static void AddFields(FieldTable<Widget>& table) {
        table.Field("Font", &TextStyle::FontName)
            .Field("FontSize", &TextStyle::FontSize)
            .Field("Align", &TextStyle::Align)
            .Field("Padding", &TextStyle::Padding)
            .Field("Wrap", &TextStyle::Wrap)
            .Field("ShrinkTo", &TextStyle::ShrinkTo)
            .Field("Ellipsis", &TextStyle::Ellipsis)
            .Field("Outline", &TextStyle::Outline)
            .Field("OutlineColor", &TextStyle::OutlineColor)
            .Field("Shadow", &TextStyle::Shadow);
    }

    /// As for `Font::Find`.
    std::string FontName = "Body";
    float FontSize = 22;
    Alignment Align = Alignment::Center;

    /// Between the rectangle and the text.
    Edges Padding;

    /// Whether lines break at the rectangle's width, or run past it.
    bool Wrap = true;

    /// When set, a text that does not fit is made smaller, down to this size.
    float ShrinkTo = 0;

    /// Whether a line that is still too wide for the rectangle is cut short and ends in "…", rather
    /// than running past its edge.
    bool Ellipsis = false;

    /// At most about a seventh of the font size shows.
    float Outline = 0;
    Color OutlineColor = Color::Black;

    /// A copy of the text in the outline's colour lies this far off behind it.
    Vector2 Shadow;
};

}  // namespace Platform::Ui
