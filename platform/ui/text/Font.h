#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/ui/draw/TexturePacker.h"

namespace Platform::Ui {

/// A character's shape as a distance field: 0.5 on its edge, more inside.
struct GlyphImage {
    /// No page for a character that shows nothing.
    TextureRegion Region;
    /// In ems from the pen's place on the baseline.
    Rect Area;
};

/// A typeface at every size. Lengths are in ems: multiply them by the font size. A character's
/// image is made when it is first drawn, so measuring text costs little.
class Font {
public:
    /// How far a distance field reaches to each side of the edge, which bounds an outline's width.
    static constexpr float FieldReach = 1.0f / 6;

    /// The font "Assets/Fonts/<name>.ttf". One that is missing or broken is logged once and shows
    /// every character as a box.
    static Font& Find(std::string_view name);

    /// The font of boxes.
    Font();

    /// From the bytes of a font file, which its lines name by `address`; throws a FormatError
    /// for anything else, and for a face whose glyphs or lines reach too far for their em.
    explicit Font(std::string bytes, std::string address = {});
    ~Font();

    /// From the top of a line to its baseline.
    float Ascent() const { return m_ascent; }
    float LineHeight() const { return m_lineHeight; }

    /// How far the pen moves for a character.
    float Advance(char32_t character);

    /// What the pen's move changes by between this pair.
    float Kerning(char32_t left, char32_t right);

    const GlyphImage& Image(char32_t character);

private:
    struct Face;

    GlyphImage Render(char32_t character) const;

    /// Null for the font of boxes.
    std::unique_ptr<Face> m_face;
    float m_ascent = 0.95f;
    float m_lineHeight = 1.2f;
    std::unordered_map<char32_t, float> m_advances;
    std::unordered_map<char32_t, GlyphImage> m_images;
};

}  // namespace Platform::Ui
