#include "platform/core/Terminal.h"

#include <fmt/format.h>

#include <cstdio>

#include "platform/core/Text.h"

namespace Platform::Terminal {
namespace {

char32_t CodePoint(std::string_view character) {
    const auto byte = [&](size_t i) { return static_cast<char32_t>(character[i]) & 0xFF; };
    switch (character.size()) {
        case 1: return byte(0);
        case 2: return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
        case 3: return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
        default:
            return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 |
                   (byte(3) & 0x3F);
    }
}

/// C1 controls, which some terminals obey as they do ESC sequences, the line and paragraph
/// separators, and every mark that sets the direction of text: the embeddings, overrides and
/// isolates, and the three single marks (left-to-right, right-to-left, Arabic letter), any of
/// which can make a line read otherwise than it is written.
bool HiddenAbove127(char32_t c) {
    return (c >= 0x80 && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F || c == 0x2028 ||
           c == 0x2029 || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

void AppendAscii(std::string& shown, char c) {
    switch (c) {
        case '\n': shown += "\\n"; return;
        case '\r': shown += "\\r"; return;
        case '\t': shown += c; return;
        default: break;
    }
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
        shown += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
    } else {
        shown += c;
    }
}

void Write(std::FILE* stream, std::string_view line) {
    const std::string shown = Printable(Text::WithoutUserInfo(line)) + "\n";
    std::fwrite(shown.data(), 1, shown.size(), stream);
    std::fflush(stream);
}

}  // namespace

std::string Printable(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    while (!text.empty()) {
        const size_t length = Text::Utf8CharacterLength(text);
        if (length == 0) {
            shown += fmt::format("\\x{:02x}", static_cast<unsigned char>(text[0]));
            text.remove_prefix(1);
            continue;
        }
        const std::string_view character = text.substr(0, length);
        if (length == 1) {
            AppendAscii(shown, character[0]);
        } else if (const char32_t c = CodePoint(character); HiddenAbove127(c)) {
            shown += fmt::format("\\u{:04x}", static_cast<uint32_t>(c));
        } else {
            shown += character;
        }
        text.remove_prefix(length);
    }
    return shown;
}

void Error(std::string_view line) {
    Write(stderr, line);
}

void Output(std::string_view line) {
    Write(stdout, line);
}

}  // namespace Platform::Terminal
