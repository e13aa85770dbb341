/*
 * Breaks a text into lines in one pass, placing each character in ems as it is read. Append
 * extends the last line, and once that grows too wide WrapLastLine moves its last word to a new
 * one. The overall size is taken at the end, when the line widths are final.
 */
#include "platform/ui/text/TextLayout.h"

#include <algorithm>

#include "platform/ui/text/Utf8.h"

namespace Platform::Ui {

namespace {

/// Lets a text fit a box that was made exactly as wide as it measured.
constexpr float WrapTolerance = 0.001f;

bool IsBlank(const TextLayout::Character& character) {
    return character.Code == ' ';
}

}  // namespace

TextLayout::TextLayout(Font& font, std::string_view text, float wrapWidth)
    : m_font(&font), m_lines(1) {
    for (size_t next = 0; next < text.size();) {
        const size_t offset = next;
        const char32_t code = Utf8::Read(text, next);
        if (code == '\n') {
            m_lines.emplace_back();
        } else if (code >= ' ' || code == '\t') {
            // A tab becomes a space, and other control characters are left out. The offset still
            // points into the original text.
            Append(std::max(code, U' '), offset);
            const Line& line = m_lines.back();
            // A blank may hang over the edge without wrapping, and a character alone on its line
            // stays there however wide it is.
            if (line.Width > wrapWidth + WrapTolerance && line.Characters.size() > 1 &&
                !IsBlank(line.Characters.back())) {
                WrapLastLine();
            }
        }
    }
    m_size = {std::ranges::max_element(m_lines, {}, &Line::Width)->Width,
              m_lines.size() * font.LineHeight()};
}

void TextLayout::Append(char32_t code, size_t offset) {
    Line& line = m_lines.back();
    const float kerning =
        line.Characters.empty() ? 0 : m_font->Kerning(line.Characters.back().Code, code);
    const float left = line.Width + kerning;
    line.Width = left + m_font->Advance(code);
    line.Characters.push_back({code, offset, left, line.Width});
}

void TextLayout::WrapLastLine() {
    Line& line = m_lines.back();
    std::vector<Character>& characters = line.Characters;
    auto word = std::find_if(characters.rbegin(), characters.rend(), IsBlank).base();
    // With no word before it to break after, only the last character moves: "abcd" becomes "abc"
    // and "d", while "ab cd" becomes "ab" and "cd".
    if (std::all_of(characters.begin(), word, IsBlank)) {
        word = characters.end() - 1;
    }
    // Copied because adding a line may move the lines in memory, after which `line` and
    // `characters` are no longer valid.
    const std::vector<Character> moved(word, characters.end());
    characters.erase(word, characters.end());
    while (!characters.empty() && IsBlank(characters.back())) {
        characters.pop_back();
    }
    line.Width = characters.empty() ? 0 : characters.back().Right;

    m_lines.emplace_back();
    for (const Character& character : moved) {
        // Appending again restarts the positions at 0, without kerning against the line before.
        Append(character.Code, character.Offset);
    }
}

Vector2 TextLayout::LineOrigin(size_t line, float fontSize, const Rect& box,
                               Alignment alignment) const {
    const Vector2 size = Vector2(m_lines[line].Width, m_size.y) * fontSize;
    const Vector2 corner = box.Min() + (box.Size() - size) * FractionOf(alignment);
    // Baselines are counted down from the text's top. With an ascent of 0.95, a line height of 1.2
    // and size 10, two lines are 24 high and their baselines lie 14.5 and 2.5 above the bottom.
    const float drop = m_font->Ascent() + line * m_font->LineHeight();
    return {corner.x, corner.y + size.y - drop * fontSize};
}

}  // namespace Platform::Ui
