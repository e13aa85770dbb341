#pragma once

#include <string_view>

/// Stepping through UTF-8 by byte offset. Malformed bytes read as U+FFFD.
namespace Platform::Ui::Utf8 {

/// The character at `offset`, which moves past it.
char32_t Read(std::string_view text, size_t& offset);

/// The offset of the character after or before the one at `offset`; it stays put at the ends.
size_t Next(std::string_view text, size_t offset);
size_t Previous(std::string_view text, size_t offset);

size_t Length(std::string_view text);

}  // namespace Platform::Ui::Utf8
