#include "platform/ui/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include <algorithm>
#include <map>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/core/LibraryHeap.h"
#include "platform/core/Log.h"
#include "platform/ui/text/FontUnpacking.h"

namespace Platform::Ui {

namespace {

constexpr int TexelsPerEm = 48;
constexpr FT_Int FieldSpread = 8;
static_assert(Font::FieldReach == float(FieldSpread) / TexelsPerEm);

/// How far a face's glyphs, and its lines, may reach in ems: the widest of our fonts' glyphs is
/// 1.3, and a script's flourishes take a few. Past it a face is drawn far larger than its em,
/// whose units it misstates, and one glyph can cost a second and hundreds of megabytes to draw.
constexpr float LargestEms = 4;

/// What FreeType may hold for one face beside the font's bytes: its tables, its glyph loader and
/// the buffers of one glyph's distance field.
constexpr size_t FaceBytes = 32 << 20;

constexpr float BoxAdvance = 0.6f;
constexpr Rect BoxArea{0.08f, 0, 0.44f, 0.7f};

/// All fonts share their pages, so that texts in several are drawn together.
TexturePacker& Pages() {
    static TexturePacker pages(Vector2Int(1024), TextureFormat::R8, 1, false);
    return pages;
}

std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts;

void Check(FT_Error error) {
    if (error == FT_Err_Out_Of_Memory) {
        throw UnpacksTooLargeError(
            fmt::format("FreeType could not get the memory to read it; a font may take {} MiB.",
                        FaceBytes >> 20));
    }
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
    /// What FreeType allocates, in the account and within a bound.
    Memory::LibraryHeap Heap{FaceBytes};
    FT_MemoryRec_ Allocator{
        .user = &Heap,
        .alloc =
            [](FT_Memory memory, long size) {
                return static_cast<Memory::LibraryHeap*>(memory->user)->Take(size_t(size));
            },
        .free = [](FT_Memory memory,
                   void* block) { static_cast<Memory::LibraryHeap*>(memory->user)->Give(block); },
        .realloc =
            [](FT_Memory memory, long, long size, void* block) {
                return static_cast<Memory::LibraryHeap*>(memory->user)->Resize(block, size_t(size));
            }};
    /// Frees the face along with itself, before the allocator goes.
    std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_Library)> Library{nullptr, FT_Done_Library};
    FT_Face Handle = nullptr;
    /// Where the font came from, for its lines.
    std::string Address;
    bool SaidAGlyphIsTooLarge = false;

    float ToEms(FT_Pos designUnits) const { return float(designUnits) / Handle->units_per_EM; }
};

Font& Font::Find(std::string_view name) {
    if (const auto found = fonts.find(name); found != fonts.end()) {
        return *found->second;
    }
    const std::string address = fmt::format("Assets/Fonts/{}.ttf", name);
    std::unique_ptr<Font> font;
    try {
        font = std::make_unique<Font>(Assets::ReadBytes(address), address);
    } catch (const Error& error) {
        Log::Error("Cannot load the font \"{}\": {}", address, error.what());
        font = std::make_unique<Font>();
    }
    return *fonts.emplace(name, std::move(font)).first->second;
}

Font::Font() = default;

Font::Font(std::string bytes, std::string address)
    : m_face(std::make_unique<Face>(std::move(bytes))) {
    m_face->Address = std::move(address);
    FT_Library library = nullptr;
    Check(FT_New_Library(&m_face->Allocator, &library));
    m_face->Library.reset(library);
    FT_Add_Default_Modules(library);
    Check(FT_Property_Set(library, "bsdf", "spread", &FieldSpread));
    {
        // A WOFF2 font is unpacked as the face is opened.
        FontUnpacking unpacking;
        const FT_Error error =
            FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(m_face->Bytes.data()),
                               m_face->Bytes.size(), 0, &m_face->Handle);
        if (error != FT_Err_Ok && unpacking.Refused()) {
            throw UnpacksTooLargeError(fmt::format("It would take more than {} MiB to unpack.",
                                                   FontUnpacking::LargestBytes >> 20));
        }
        Check(error);
        // FreeType reaches our decoder only where the program exports it; a build that does not
        // would have unpacked the font with the C library's memory, which no bound holds.
        if (m_face->Bytes.starts_with("wOF2") && unpacking.Peak() == 0) {
            throw Error(
                "It was unpacked outside the memory account: FreeType called the Brotli "
                "library's own decoder, not the program's.");
        }
    }
    Check(FT_IS_SCALABLE(m_face->Handle) ? FT_Set_Pixel_Sizes(m_face->Handle, 0, TexelsPerEm)
                                         : FT_Err_Invalid_Outline);
    m_lineHeight = m_face->ToEms(m_face->Handle->height);
    const FT_BBox& box = m_face->Handle->bbox;
    const float width = m_face->ToEms(box.xMax - box.xMin);
    const float height = m_face->ToEms(box.yMax - box.yMin);
    if (!(std::max({width, height, m_lineHeight}) <= LargestEms) || m_lineHeight <= 0) {
        throw FormatError(fmt::format(
            "Its glyphs reach {:.3g} by {:.3g} ems and its lines are {:.3g} ems high, by its "
            "header; a font may reach at most {} ems.",
            width, height, m_lineHeight, LargestEms));
    }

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
    const FT_GlyphSlot glyph = m_face->Handle->glyph;
    if (FT_Load_Char(m_face->Handle, character, FT_LOAD_NO_HINTING)) {
        return {};
    }
    // The header's box is the face's word; the outline is what is drawn.
    constexpr FT_Pos Largest = FT_Pos(LargestEms * TexelsPerEm * 64);
    if (std::max(glyph->metrics.width, glyph->metrics.height) > Largest) {
        if (!std::exchange(m_face->SaidAGlyphIsTooLarge, true)) {
            Log::Error(
                "The glyph of U+{:04X} in the font \"{}\" reaches {:.3g} by {:.3g} ems; "
                "a glyph may reach at most {} ems, and one past it is not drawn.",
                uint32_t(character), m_face->Address, glyph->metrics.width / (64.0 * TexelsPerEm),
                glyph->metrics.height / (64.0 * TexelsPerEm), LargestEms);
        }
        return {};
    }
    // The field is made from the filled bitmap: made from the outline, it shows seams wherever a
    // glyph's contours overlap.
    if (FT_Render_Glyph(glyph, FT_RENDER_MODE_NORMAL) || glyph->bitmap.width == 0 ||
        FT_Render_Glyph(glyph, FT_RENDER_MODE_SDF)) {
        return {};
    }
    const Vector2Int size(glyph->bitmap.width, glyph->bitmap.rows);
    const Vector2 corner(glyph->bitmap_left, glyph->bitmap_top - size.y);
    return {Pages().Add(size, RowsFromBottom(glyph->bitmap)),
            Rect::FromCorners(corner / float(TexelsPerEm),
                              (corner + Vector2(size)) / float(TexelsPerEm))};
}

}  // namespace Platform::Ui
