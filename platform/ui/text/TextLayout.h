#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/ui/Alignment.h"
#include "platform/ui/text/Font.h"

namespace Platform::Ui {

/// A text broken into lines and measured. Lengths are in ems, so one layout serves every size.
class TextLayout {
public:
    struct Character {
        char32_t Code = 0;
        /// Where its bytes begin in the text.
        size_t Offset = 0;
        /// Its edges, from the start of its line.
        float Left = 0;
        float Right = 0;
    };

    struct Line {
        std::vector<Character> Characters;
        /// Without the blanks at which it was wrapped.
        float Width = 0;
    };

    TextLayout() = default;

    /// Breaks at "\n", and wraps lines longer than `wrapWidth` at a blank or, failing that, inside
    /// the word.
    TextLayout(Font& font, std::string_view text, float wrapWidth = INFINITY);

    Font& GetFont() const { return *m_font; }
    std::span<const Line> Lines() const { return m_lines; }
    Vector2 Size() const { return m_size; }

    /// Where the pen starts a line when the text, at `fontSize`, is aligned in `box`.
    Vector2 LineOrigin(size_t line, float fontSize, const Rect& box, Alignment alignment) const;

private:
    void Append(char32_t code, size_t offset);
    void WrapLastLine();

    Font* m_font = nullptr;
    std::vector<Line> m_lines;
    Vector2 m_size;
};

}  // namespace Platform::Ui
