/*
 * Measures and draws one text, keeping its layouts between calls. Layouts are in ems, so their
 * sizes are multiplied by the font size on the way out and widths are divided by it on the way in.
 * LayoutAt and FittingSize go through Unwrapped first, which drops everything derived from the old
 * text or font. Draw then settles the font size, picks a layout, cuts it if it must, and paints it
 * in coats from back to front.
 */
#include "platform/ui/text/TextBlock.h"

#include <algorithm>

#include "platform/ui/draw/ShapeList.h"
#include "platform/ui/text/Utf8.h"

namespace Platform::Ui {

namespace {

/// One layer of a text: its shadow, its outline or its face.
struct Coat {
    Color Tint;
    /// In ems, beyond the characters' edges.
    float Swell = 0;
    Vector2 Offset;
};

void DrawCoat(ShapeList& list, const TextLayout& layout, float fontSize, const Rect& box,
              Alignment alignment, const Coat& coat) {
    const DistanceField field{.Reach = Font::FieldReach * fontSize, .Swell = coat.Swell * fontSize};
    for (size_t i = 0; i < layout.Lines().size(); ++i) {
        // The offset is added after snapping, so a shadow keeps its exact distance from the face.
        const Vector2 pen = list.Snap(layout.LineOrigin(i, fontSize, box, alignment)) + coat.Offset;
        for (const TextLayout::Character& character : layout.Lines()[i].Characters) {
            const GlyphImage& glyph = layout.GetFont().Image(character.Code);
            // Skipping a blank moves nothing, since each character carries its own place in the
            // line.
            if (glyph.Region.Page) {
                const Rect area{pen.x + (character.Left + glyph.Area.x) * fontSize,
                                pen.y + glyph.Area.y * fontSize, glyph.Area.width * fontSize,
                                glyph.Area.height * fontSize};
                list.AddQuad(area, glyph.Region.Uv,
                             {coat.Tint, glyph.Region.Page, Texels::Distance, field});
            }
        }
    }
}

}  // namespace

void TextBlock::SetText(std::string_view text) {
    if (text != m_text) {
        m_text = text;
        // Dropping this one layout is enough: Unwrapped clears the others when it next makes it
        // anew.
        m_unwrapped.reset();
    }
}

Vector2 TextBlock::Measure(const TextStyle& style, float availableWidth) {
    const Vector2 padding = style.Padding.Total();
    return LayoutAt(style, style.FontSize, availableWidth - padding.x).Size() * style.FontSize +
           padding;
}

void TextBlock::Draw(ShapeList& list, const TextStyle& style, const Rect& area,
                     const Color& color) {
    // The font size is a divisor below, so zero must not get past here.
    if (m_text.empty() || style.FontSize <= 0) {
        return;
    }
    const Rect box = style.Padding.Inset(area);
    // This comes before a layout is taken, because trying sizes reorders m_wrapped and would leave
    // an earlier reference pointing at another width's layout.
    const float fontSize = FittingSize(style, box.Size());
    const TextLayout& full = LayoutAt(style, fontSize, box.width);
    const TextLayout& layout =
        style.Ellipsis && box.width > 0 && full.Size().x * fontSize > box.width
            ? Shortened(full, fontSize, box.width)
            : full;
    const auto draw = [&](const Coat& coat) {
        DrawCoat(list, layout, fontSize, box, style.Align, coat);
    };

    // Coat by coat, or one character's outline would cover the face of the one before.
    const Color outline = style.OutlineColor.WithAlpha(style.OutlineColor.a * Clamp01(color.a));
    // Divided by the style's size and not the fitted one, so the outline shrinks with the text: 2
    // at size 40 is 0.05 ems, which is 1 when drawn at 20.
    const float swell = style.Outline / style.FontSize;
    if (style.Shadow != Vector2(0)) {
        // The shadow has the outline's swell, so it is the shadow of the outlined shape.
        draw({outline, swell, style.Shadow});
    }
    if (swell > 0) {
        draw({outline, swell});
    }
    draw({color});
}

const TextLayout& TextBlock::Unwrapped(const TextStyle& style) {
    if (!m_unwrapped || style.FontName != m_fontName) {
        m_fontName = style.FontName;
        m_unwrapped.emplace(Font::Find(m_fontName), m_text);
        ++m_layoutsMade;
        m_wrapped.clear();
        m_fitting.reset();
        m_shortened.reset();
    }
    return *m_unwrapped;
}

// Cuts each line that is too wide and lays the result out again with its line breaks written in,
// so that it needs no wrapping. `full` must be a layout of m_text, whose bytes its offsets point
// into.
const TextLayout& TextBlock::Shortened(const TextLayout& full, float fontSize, float width) {
    const float room = width / fontSize;
    if (m_shortened && m_shortened->first == room) {
        return m_shortened->second;
    }
    Font& font = full.GetFont();
    const float ellipsis = font.Advance(U'\u2026');
    std::string text;
    for (const TextLayout::Line& line : full.Lines()) {
        if (&line != full.Lines().data()) {
            text += '\n';
        }
        const auto& characters = line.Characters;
        // Keep what leaves room for the ellipsis, and no blank before it.
        const bool cut = line.Width > room;
        size_t kept = characters.size();
        if (cut) {
            kept = 0;
            // With room for 5 ems, an ellipsis of 1 and characters of 0.6 each, six are kept: they
            // end at 3.6, and a seventh would end at 4.2. Where not even the ellipsis fits, it
            // stands alone.
            while (kept < characters.size() && characters[kept].Right + ellipsis <= room) {
                ++kept;
            }
            while (kept > 0 && characters[kept - 1].Code == ' ') {
                --kept;
            }
        }
        if (kept > 0) {
            const size_t end = Utf8::Next(m_text, characters[kept - 1].Offset);
            text.append(m_text, characters.front().Offset, end - characters.front().Offset);
        }
        if (cut) {
            text += "\u2026";
        }
    }
    m_shortened.emplace(room, TextLayout(font, text));
    return m_shortened->second;
}

// The result may lie in m_wrapped, so use it before asking for another width.
const TextLayout& TextBlock::LayoutAt(const TextStyle& style, float fontSize, float width) {
    const TextLayout& unwrapped = Unwrapped(style);
    const float wrapWidth = width / fontSize;
    // A rectangle without width is only a point to align the text at.
    if (!style.Wrap || width <= 0 || unwrapped.Size().x <= wrapWidth) {
        return unwrapped;
    }
    constexpr size_t KeptWidths = 4;
    auto found = std::ranges::find(m_wrapped, wrapWidth, &Wrapped::Width);
    if (found == m_wrapped.end()) {
        if (m_wrapped.size() == KeptWidths) {
            // The list is ordered by use, so the last is the one that has gone unused the longest.
            m_wrapped.pop_back();
        }
        m_wrapped.push_back({wrapWidth, TextLayout(unwrapped.GetFont(), m_text, wrapWidth)});
        ++m_layoutsMade;
        found = m_wrapped.end() - 1;
    }
    // Moves the found one to the front and keeps the order of the rest: a, b, c, d becomes c, a,
    // b, d when c is asked for.
    std::rotate(m_wrapped.begin(), found, found + 1);
    return m_wrapped.front().Layout;
}

float TextBlock::FittingSize(const TextStyle& style, Vector2 room) {
    if (style.ShrinkTo <= 0) {
        return style.FontSize;
    }
    // Called for its side effect: if the text or the font has changed, it drops m_fitting, whose
    // key holds neither.
    Unwrapped(style);
    const Vector4 question(room, style.FontSize, style.ShrinkTo);
    if (!m_fitting || m_fitting->first != question) {
        m_fitting = {question, FirstFitting(style, room)};
    }
    return m_fitting->second;
}

float TextBlock::FirstFitting(const TextStyle& style, Vector2 room) {
    // The sizes tried shrink by 5% a step down to the smallest; a smaller size never needs more
    // room, so the first that fits is found by halving the range rather than trying each in turn,
    // each try being a layout of the whole text.
    constexpr float Step = 0.95f;
    std::vector<float> sizes{style.FontSize};
    // This ends only because ShrinkTo is above zero, which FittingSize sees to. From 20 down to 18
    // the sizes are 20, 19, 18.05 and 18.
    while (sizes.back() > style.ShrinkTo) {
        sizes.push_back(std::max(sizes.back() * Step, style.ShrinkTo));
    }
    const auto fits = [&](float size) {
        return glm::all(glm::lessThanEqual(LayoutAt(style, size, room.x).Size() * size, room));
    };
    size_t low = 0;
    // The smallest size is the answer when no larger one fits, without being tried itself, so the
    // text may still overflow.
    size_t high = sizes.size() - 1;
    while (low < high) {
        const size_t middle = (low + high) / 2;
        if (fits(sizes[middle])) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return sizes[low];
}

}  // namespace Platform::Ui
