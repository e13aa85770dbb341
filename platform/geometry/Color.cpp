/*
 * Reads hex text into one 32-bit number, red in the top byte, and splits that into channels.
 */
#include "platform/geometry/Color.h"

#include <charconv>

namespace Platform {

std::optional<Color> Color::Parse(std::string_view text) {
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) {
        return std::nullopt;
    }
    uint32_t bits = 0;
    const char* end = text.data() + text.size();
    // Stopping early means that a character was no hex digit.
    if (std::from_chars(text.data() + 1, end, bits, 16).ptr != end) {
        return std::nullopt;
    }
    if (text.size() == 7) {
        // Without alpha the color is opaque: #FF8000 becomes 0xFF8000FF.
        bits = bits << 8 | 0xFF;
    }
    return FromBytes(bits >> 24, bits >> 16 & 0xFF, bits >> 8 & 0xFF, bits & 0xFF);
}

}  // namespace Platform
