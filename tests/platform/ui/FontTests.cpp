#include <ft2build.h>
#include FT_FREETYPE_H
#include <gmock/gmock.h>

#include <cstdint>
#include <string>

#include "platform/assets/Assets.h"
#include "platform/core/MemoryAccount.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/FontUnpacking.h"
#include "tests/platform/ui/Woff2.h"
#include "tests/support/SceneTest.h"

namespace Platform::Ui {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

using FontTest = Tests::SceneTest;

/// Overwrites the 16-bit value at `offset` in the font's table `tag`.
void Patch(std::string& font, std::string_view tag, size_t offset, int16_t value) {
    const auto read = [&](size_t at, int bytes) { return ReadNumber(font, at, bytes); };
    const uint32_t tables = read(4, 2);
    for (size_t record = 12; record < 12 + 16 * tables; record += 16) {
        if (font.compare(record, 4, tag) == 0) {
            const size_t at = read(record + 8, 4) + offset;
            font[at] = static_cast<char>(uint16_t(value) >> 8);
            font[at + 1] = static_cast<char>(value & 0xff);
            return;
        }
    }
    FAIL() << "no table " << tag;
}

/// Our font with an em of 16 units, so that its glyphs, drawn in 2000, are 125 times too large.
std::string FontOfATinyEm() {
    std::string font = Assets::ReadBytes("Assets/Fonts/Body.ttf");
    Patch(font, "head", 18, 16);
    return font;
}

TEST_F(FontTest, AWoff2FontUnpacksWithTheAccountsMemoryAndDrawsAsItsTablesDo) {
    const std::string tables = Assets::ReadBytes("Assets/Fonts/Body.ttf");
    size_t unpacked = 0;
    const std::string packed = AsWoff2(tables, unpacked);
    {
        // FreeType as the game opens a face, but with the C library's memory for its own.
        const FontUnpacking unpacking;
        FT_Library library = nullptr;
        ASSERT_EQ(FT_Init_FreeType(&library), FT_Err_Ok);
        FT_Face face = nullptr;
        EXPECT_EQ(FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(packed.data()),
                                     FT_Long(packed.size()), 0, &face),
                  FT_Err_Ok);
        FT_Done_FreeType(library);
        // The decoder's window holds all that it unpacks.
        EXPECT_GE(unpacking.Peak(), unpacked);
    }
    const size_t before = Memory::InUse();
    {
        Font font(packed);
        EXPECT_NE(font.Image('A').Region.Page, nullptr);
        EXPECT_EQ(font.Advance('W'), Font(tables).Advance('W'));
    }
    EXPECT_EQ(Memory::InUse(), before);
}

TEST_F(FontTest, WhatFreeTypeHoldsIsInTheAccountAndGoesWithTheFont) {
    const size_t before = Memory::InUse();
    {
        Font font(Assets::ReadBytes("Assets/Fonts/Body.ttf"));
        EXPECT_NE(font.Image('A').Region.Page, nullptr);
        EXPECT_GT(Memory::InUse(), before);
    }
    EXPECT_EQ(Memory::InUse(), before);
}

TEST_F(FontTest, AFaceWhoseHeaderPutsItsGlyphsFarPastItsEmIsRefused) {
    EXPECT_THAT([] { Font font(FontOfATinyEm()); },
                ThrowsMessage<FormatError>(HasSubstr("a font may reach at most 4 ems")));
}

TEST_F(FontTest, AGlyphFarPastItsEmIsNotDrawnAndTheFirstIsNamed) {
    // The header now says that the glyphs, and the lines, fit a box of one em, as their outlines
    // do not.
    std::string font = FontOfATinyEm();
    const struct {
        const char* table;
        size_t offset;
        int16_t value;
    } fields[] = {{"head", 36, 0},  {"head", 38, -4}, {"head", 40, 16}, {"head", 42, 12},
                  {"hhea", 4, 12},  {"hhea", 6, -4},  {"hhea", 8, 0},   {"OS/2", 68, 12},
                  {"OS/2", 70, -4}, {"OS/2", 72, 0}};
    for (const auto& field : fields) {
        Patch(font, field.table, field.offset, field.value);
    }
    Font tiny(font, "Assets/Fonts/Tiny.ttf");
    EXPECT_EQ(tiny.Image('A').Region.Page, nullptr);
    EXPECT_EQ(tiny.Image('B').Region.Page, nullptr);
    EXPECT_THAT(Logged.Errors(), ElementsAre(testing::AllOf(HasSubstr("U+0041"),
                                                            HasSubstr("Assets/Fonts/Tiny.ttf"))));
}

}  // namespace
}  // namespace Platform::Ui
