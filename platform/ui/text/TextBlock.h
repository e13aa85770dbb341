#pragma once

#include <string>
#include <vector>

#include "platform/ui/text/TextLayout.h"
#include "platform/ui/text/TextStyle.h"

namespace Platform::Ui {

class ShapeList;

/// A text that is measured and drawn again and again. It is laid out anew only when the text, the
/// font or the width at which it wraps has changed; the last few widths are kept, since a layout
/// measures a text at one width and then places it at another, every frame.
class TextBlock {
public:
    const std::string& Text() const { return m_text; }
    void SetText(std::string_view text);

    /// The room that it needs at the style's full size, padding included.
    Vector2 Measure(const TextStyle& style, float availableWidth);

    void Draw(ShapeList& list, const TextStyle& style, const Rect& area, const Color& color);

    /// With no line wrapped. Valid until the text or the font changes.
    const TextLayout& Unwrapped(const TextStyle& style);

    /// How often it has laid its text out since it was made: once for each change of the text, the
    /// font or a width, however often it is measured and drawn.
    size_t LayoutsMade() const { return m_layoutsMade; }

private:
    const TextLayout& LayoutAt(const TextStyle& style, float fontSize, float width);
    float FittingSize(const TextStyle& style, Vector2 room);
    const TextLayout& Shortened(const TextLayout& full, float fontSize, float width);
    float FirstFitting(const TextStyle& style, Vector2 room);

    std::string m_text;
    std::string m_fontName;
    std::optional<TextLayout> m_unwrapped;

    struct Wrapped {
        /// In ems.
        float Width = 0;
        TextLayout Layout;
    };
    /// The most recently used first.
    std::vector<Wrapped> m_wrapped;

    /// The lines cut to a width, with the width in ems that they were cut to.
    std::optional<std::pair<float, TextLayout>> m_shortened;

    /// The last answer of FittingSize, with what it was for: the room and the two size limits.
    std::optional<std::pair<Vector4, float>> m_fitting;
    size_t m_layoutsMade = 0;
};

}  // namespace Platform::Ui
