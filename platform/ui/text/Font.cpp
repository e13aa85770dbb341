#include "platform/ui/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include <map>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/core/Log.h"

namespace Platform::Ui {

namespace {

constexpr int TexelsPerEm = 48;
constexpr FT_Int FieldSpread = 8;
static_assert(Font::FieldReach == float(FieldSpread) / TexelsPerEm);

constexpr float BoxAdvance = 0.6f;
constexpr Rect BoxArea{0.08f, 0, 0.44f, 0.7f};

/// All fonts share their pages, so that texts in several are drawn together.
TexturePacker& Pages() {
    static TexturePacker pages(Vector2Int(1024), TextureFormat::R8, 1, false);
    return pages;
}

std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts;

void Check(FT_Error error) {
    if (error != FT_Err_Ok) {
        throw FormatError(fmt::format("It is no usable font (FreeType error {}).", error));
    }
}

std::vector<uint8_t> RowsFromBottom(const FT_Bitmap& bitmap) {
    std::vector<uint8_t> texels;
    for (int row = bitmap.rows - 1; row >= 0; --row) {
        const uint8_t* first = bitmap.buffer + row * bitmap.pitch;
        texels.insert(texels.end(), first, first + bitmap.width);
    }
    return texels;
}

}  // namespace

struct Font::Face {
    /// FreeType reads from these for as long as the face lives.
    std::string Bytes;
    /// Frees the face along with itself.
    std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> Library{nullptr, FT_Done_FreeType};
    FT_Face Handle = nullptr;

    float ToEms(FT_Pos designUnits) const { return float(designUnits) / Handle->units_per_EM; }
};

Font& Font::Find(std::string_view name) {
    if (const auto found = fonts.find(name); found != fonts.end()) {
        return *found->second;
    }
    const std::string address = fmt::format("Assets/Fonts/{}.ttf", name);
    std::unique_ptr<Font> font;
    try {
        font = std::make_unique<Font>(Assets::ReadBytes(address));
    } catch (const Error& error) {
        Log::Error("Cannot load the font \"{}\": {}", address, error.what());
        font = std::make_unique<Font>();
    }
    return *fonts.emplace(name, std::move(font)).first->second;
}

Font::Font() = default;

Font::Font(std::string bytes) : m_face(std::make_unique<Face>(std::move(bytes))) {
    FT_Library library = nullptr;
    Check(FT_Init_FreeType(&library));
    m_face->Library.reset(library);
    Check(FT_Property_Set(library, "bsdf", "spread", &FieldSpread));
    Check(FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(m_face->Bytes.data()),
                             m_face->Bytes.size(), 0, &m_face->Handle));
    Check(FT_IS_SCALABLE(m_face->Handle) ? FT_Set_Pixel_Sizes(m_face->Handle, 0, TexelsPerEm)
                                         : FT_Err_Invalid_Outline);
    m_lineHeight = m_face->ToEms(m_face->Handle->height);

    // Faces share out a line's spare height as they please; this puts capitals in its middle.
    Check(FT_Load_Char(m_face->Handle, 'H', FT_LOAD_NO_SCALE));
    m_ascent = (m_lineHeight + m_face->ToEms(m_face->Handle->glyph->metrics.horiBearingY)) / 2;
}

Font::~Font() = default;

float Font::Advance(char32_t character) {
    if (!m_face) {
        return BoxAdvance;
    }
    const auto [entry, isNew] = m_advances.try_emplace(character);
    if (isNew && FT_Load_Char(m_face->Handle, character, FT_LOAD_NO_SCALE) == FT_Err_Ok) {
        entry->second = m_face->ToEms(m_face->Handle->glyph->advance.x);
    }
    return entry->second;
}

float Font::Kerning(char32_t left, char32_t right) {
    if (!m_face || !FT_HAS_KERNING(m_face->Handle)) {
        return 0;
    }
    FT_Face face = m_face->Handle;
    FT_Vector kerning{};
    FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right),
                   FT_KERNING_UNSCALED, &kerning);
    return m_face->ToEms(kerning.x);
}

const GlyphImage& Font::Image(char32_t character) {
    const auto [entry, isNew] = m_images.try_emplace(character);
    if (isNew && character != ' ') {
        entry->second = m_face ? Render(character) : GlyphImage{{Texture::White()}, BoxArea};
    }
    return entry->second;
}

GlyphImage Font::Render(char32_t character) const {
    // The field is made from the filled bitmap: made from the outline, it shows seams wherever a
    // glyph's contours overlap.
    const FT_GlyphSlot glyph = m_face->Handle->glyph;
    if (FT_Load_Char(m_face->Handle, character, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) ||
        glyph->bitmap.width == 0 || FT_Render_Glyph(glyph, FT_RENDER_MODE_SDF)) {
        return {};
    }
    const Vector2Int size(glyph->bitmap.width, glyph->bitmap.rows);
    const Vector2 corner(glyph->bitmap_left, glyph->bitmap_top - size.y);
    return {Pages().Add(size, RowsFromBottom(glyph->bitmap)),
            Rect::FromCorners(corner / float(TexelsPerEm),
                              (corner + Vector2(size)) / float(TexelsPerEm))};
}

}  // namespace Platform::Ui
