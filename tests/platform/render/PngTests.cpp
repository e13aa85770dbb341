#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/MemoryAccount.h"
#include "platform/render/Png.h"

namespace Platform {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

void AppendBigEndian(std::string& bytes, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes += static_cast<char>(value >> shift & 0xff);
    }
}

uint32_t Crc(std::string_view bytes) {
    uint32_t crc = 0xffffffff;
    for (const char byte : bytes) {
        crc ^= static_cast<uint8_t>(byte);
        for (int bit = 0; bit < 8; ++bit) {
            crc = crc >> 1 ^ (crc & 1 ? 0xedb88320 : 0);
        }
    }
    return ~crc;
}

std::string Chunk(std::string_view kind, std::string_view body) {
    std::string chunk;
    AppendBigEndian(chunk, static_cast<uint32_t>(body.size()));
    const std::string typed = std::string(kind).append(body);
    chunk += typed;
    AppendBigEndian(chunk, Crc(typed));
    return chunk;
}

/// `data` as a zlib stream of stored blocks, which needs no compressor.
std::string Stored(std::string_view data) {
    uint32_t low = 1;
    uint32_t high = 0;
    for (const char byte : data) {
        low = (low + static_cast<uint8_t>(byte)) % 65521;
        high = (high + low) % 65521;
    }
    std::string stream("\x78\x01");
    bool last = false;
    while (!last) {
        const size_t length = std::min<size_t>(data.size(), 0xffff);
        last = length == data.size();
        for (const size_t byte : {size_t{last}, length, length >> 8, ~length, ~length >> 8}) {
            stream += static_cast<char>(byte & 0xff);
        }
        stream += data.substr(0, length);
        data.remove_prefix(length);
    }
    AppendBigEndian(stream, high << 16 | low);
    return stream;
}

/// A picture of one row: `row` is its samples, unfiltered; `more` goes between the header and the
/// pixel data, and `after` after the row in the same stream. Interlaced, a picture of one pixel
/// has the same pixel data, all in the first of its seven passes.
std::string PictureOfOneRow(int width, int depth, int colorType, std::string_view row,
                            std::string_view more = {}, std::string_view after = {},
                            bool interlaced = false) {
    std::string header;
    AppendBigEndian(header, static_cast<uint32_t>(width));
    AppendBigEndian(header, 1);
    header += {static_cast<char>(depth), static_cast<char>(colorType), 0, 0,
               static_cast<char>(interlaced)};
    const std::string data = std::string(1, '\0').append(row).append(after);
    return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + std::string(more) +
           Chunk("IDAT", Stored(data)) + Chunk("IEND", "");
}

std::vector<uint8_t> TexelsOf(const std::string& picture) {
    const auto texture = Png::Read(picture);
    return {texture->Texels().begin(), texture->Texels().end()};
}

TEST(Png, EveryKindOfPixelBecomesEightBitsOfEachChannelAsAShaderSamplesThem) {
    using Bytes = std::vector<uint8_t>;
    const struct {
        const char* kind;
        std::string picture;
        Bytes texels;
    } cases[] = {
        {"grey",
         PictureOfOneRow(2, 8, 0, "\x10\xf0"),
         {0x10, 0x10, 0x10, 0xff, 0xf0, 0xf0, 0xf0, 0xff}},
        {"grey of 2 bits",
         PictureOfOneRow(2, 2, 0, "\x70"),
         {0x55, 0x55, 0x55, 0xff, 0xff, 0xff, 0xff, 0xff}},
        {"grey of 16 bits, its high byte",
         PictureOfOneRow(1, 16, 0, "\xab\xcd"),
         {0xab, 0xab, 0xab, 0xff}},
        {"grey with a transparent one",
         PictureOfOneRow(2, 8, 0, "\x10\x20", Chunk("tRNS", {"\0\x20", 2})),
         {0x10, 0x10, 0x10, 0xff, 0x20, 0x20, 0x20, 0x00}},
        {"grey and alpha", PictureOfOneRow(1, 8, 4, "\x10\x80"), {0x10, 0x10, 0x10, 0x80}},
        {"colour of 16 bits",
         PictureOfOneRow(1, 16, 2, "\x12\x34\x56\x78\x9a\xbc"),
         {0x12, 0x56, 0x9a, 0xff}},
        {"palette with an alpha for its first",
         PictureOfOneRow(2, 8, 3, {"\x01\0", 2},
                         Chunk("PLTE", "\x11\x22\x33\x44\x55\x66") + Chunk("tRNS", "\x40")),
         {0x44, 0x55, 0x66, 0xff, 0x11, 0x22, 0x33, 0x40}},
        {"colour and alpha", PictureOfOneRow(1, 8, 6, "\x01\x02\x03\x04"), {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TexelsOf(c.picture), c.texels) << c.kind;
    }
}

TEST(Png, AStreamThatUnpacksPastItsRowsIsRefusedWithoutUnpackingTheRest) {
    const std::string row("\1\2\3\4", 4);
    // An interlaced picture is made in seven passes, and its rows are all made only after the last.
    for (const bool interlaced : {false, true}) {
        ASSERT_EQ(TexelsOf(PictureOfOneRow(1, 8, 6, row, {}, {}, interlaced)),
                  std::vector<uint8_t>({1, 2, 3, 4}));
        // A few bytes past the row: the decoder itself finds them. Much more: the reading stops
        // long before the decoder would have unpacked it all to see that it is there.
        const struct {
            size_t bytesPast;
            const char* reason;
        } cases[] = {{16, "Too much image data"}, {200 << 10, "goes on past the last row"}};
        for (const auto& c : cases) {
            EXPECT_THAT(
                [&] {
                    Png::Read(PictureOfOneRow(1, 8, 6, row, {}, std::string(c.bytesPast, 'x'),
                                              interlaced));
                },
                ThrowsMessage<UnpacksTooLargeError>(testing::AllOf(
                    HasSubstr("unpacks to more than its 1 x 1 pixels"), HasSubstr(c.reason))))
                << c.bytesPast << (interlaced ? ", interlaced" : "");
        }
    }
}

TEST(Png, APictureThatEndsEarlyOrIsDamagedIsBroken) {
    const std::string whole = PictureOfOneRow(2, 8, 6, std::string(8, '\x7f'));
    std::string damaged = whole;
    damaged[45] ^= 1;
    for (const std::string& bytes : {whole.substr(0, whole.size() - 20), damaged,
                                     PictureOfOneRow(3, 8, 6, std::string(8, '\x7f'))}) {
        EXPECT_THAT([&] { Png::Read(bytes); },
                    ThrowsMessage<FormatError>(HasSubstr("The PNG picture is broken: ")));
    }
}

TEST(Png, ADecoderShortOfMemoryAtAnyStepFailsAndGivesBackAllThatItTook) {
    // With a palette, so that the header's read takes memory too.
    const std::string picture =
        PictureOfOneRow(2, 8, 3, std::string("\0\1", 2), Chunk("PLTE", std::string(6, '\x40')));
    ASSERT_EQ(TexelsOf(picture).size(), 8u);
    // Room below the ceiling for every step of the decoder in turn, its own state first.
    for (size_t room = 0; room < 24 << 10; room += 16) {
        const size_t before = Memory::InUse();
        const size_t filler = Memory::AllocationCeiling() - before - room;
        Memory::Charge(filler);
        try {
            Png::Read(picture);
        } catch (const std::exception&) {
            // Short of memory, it is refused as any picture that could not be decoded.
        }
        Memory::Release(filler);
        ASSERT_EQ(Memory::InUse(), before) << "with " << room << " bytes left";
    }
    Memory::ClearFailure();
}

}  // namespace
}  // namespace Platform
