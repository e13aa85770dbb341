#pragma once

#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace Platform::Ui {

/// The big-endian number of `bytes` bytes at `at`.
inline uint32_t ReadNumber(std::string_view font, size_t at, int bytes) {
    uint32_t number = 0;
    for (int i = 0; i < bytes; ++i) {
        number = number << 8 | static_cast<uint8_t>(font[at + i]);
    }
    return number;
}

inline void AppendNumber(std::string& bytes, uint32_t value, int size) {
    for (int shift = 8 * (size - 1); shift >= 0; shift -= 8) {
        bytes += static_cast<char>(value >> shift & 0xff);
    }
}

/// A TrueType font as a WOFF2 font of the same tables, none of them transformed, packed with the
/// decoder's largest window. What the tables unpack to is `unpacked`.
inline std::string AsWoff2(std::string_view font, size_t& unpacked) {
    const uint32_t count = ReadNumber(font, 4, 2);
    std::string directory;
    std::string tables;
    uint32_t sfntSize = 12 + 16 * count;
    for (size_t record = 12; record < 12 + 16 * count; record += 16) {
        const std::string_view tag = font.substr(record, 4);
        const uint32_t length = ReadNumber(font, record + 12, 4);
        // The tag is written out; the glyphs and their places are kept as they are only if so
        // marked.
        directory += static_cast<char>(tag == "glyf" || tag == "loca" ? 0xff : 0x3f);
        directory += tag;
        // Seven bits a byte, the highest first.
        std::string digits(1, static_cast<char>(length & 0x7f));
        for (uint32_t rest = length >> 7; rest != 0; rest >>= 7) {
            digits.insert(digits.begin(), static_cast<char>(0x80 | (rest & 0x7f)));
        }
        directory += digits;
        tables += font.substr(ReadNumber(font, record + 8, 4), length);
        sfntSize += (length + 3) / 4 * 4;
    }
    unpacked = tables.size();
    std::string packed(BrotliEncoderMaxCompressedSize(tables.size()), '\0');
    size_t packedSize = packed.size();
    EXPECT_TRUE(BrotliEncoderCompress(5, BROTLI_MAX_WINDOW_BITS, BROTLI_MODE_FONT, tables.size(),
                                      reinterpret_cast<const uint8_t*>(tables.data()), &packedSize,
                                      reinterpret_cast<uint8_t*>(packed.data())));
    packed.resize(packedSize);
    // The file ends on a whole number of four bytes.
    const size_t length = (48 + directory.size() + packed.size() + 3) / 4 * 4;
    std::string woff2 = "wOF2" + std::string(font.substr(0, 4));
    AppendNumber(woff2, length, 4);
    AppendNumber(woff2, count, 2);
    AppendNumber(woff2, 0, 2);
    AppendNumber(woff2, sfntSize, 4);
    AppendNumber(woff2, packed.size(), 4);
    // Version 1.0, and neither metadata nor private data.
    AppendNumber(woff2, 1, 2);
    AppendNumber(woff2, 0, 2);
    woff2 += std::string(20, '\0');
    woff2 += directory + packed;
    woff2.resize(length, '\0');
    return woff2;
}

}  // namespace Platform::Ui
