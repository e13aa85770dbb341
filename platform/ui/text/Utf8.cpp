/*
 * Steps through UTF-8 by decoding forward: Previous and Length walk with Next, which in turn moves
 * by one Read.
 */
#include "platform/ui/text/Utf8.h"

#include <unicode/utf8.h>

namespace Platform::Ui::Utf8 {

char32_t Read(std::string_view text, size_t& offset) {
    UChar32 character = 0;
    U8_NEXT_OR_FFFD(text, offset, text.size(), character);
    return character;
}

size_t Next(std::string_view text, size_t offset) {
    if (offset < text.size()) {
        Read(text, offset);
    }
    return offset;
}

// Scans from the start and keeps the last character start before `offset`: in "aé", offset 3
// visits 0 and 1 and gives 1.
size_t Previous(std::string_view text, size_t offset) {
    size_t previous = 0;
    for (size_t at = 0; at < offset && at < text.size(); at = Next(text, at)) {
        previous = at;
    }
    return previous;
}

size_t Length(std::string_view text) {
    size_t length = 0;
    for (size_t at = 0; at < text.size(); at = Next(text, at)) {
        ++length;
    }
    return length;
}

}  // namespace Platform::Ui::Utf8
