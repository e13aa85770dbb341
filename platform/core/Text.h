#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Text helpers. None depends on the locale; case means ASCII case.
namespace Platform::Text {

/// The general form, with up to 7 significant digits: "0.5", "1E+07", "1E-05", "NaN", "-Infinity".
std::string FromFloat(float value);

/// The general form, with the fewest digits that read back as the same value.
std::string FromDouble(double value);

/// A float in a numeric format: "f1" or "F1" for one decimal, "n0" with thousands separators, or
/// a pattern of required and optional digits such as "0.00", "00" and "0.##". Halves round away
/// from zero. An empty format or "G" gives the general form; anything else is a FormatError.
std::string FromFloat(float value, std::string_view format);

/// The number that the whole text spells, blanks around it aside.
std::optional<int> ParseInt(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

std::string_view Trim(std::string_view text);

/// The length in bytes of the well-formed UTF-8 character that starts `text`; 0 when none does
/// (the text is empty, or starts with a stray byte, an overlong form, a surrogate or a code point
/// past U+10FFFF).
size_t Utf8CharacterLength(std::string_view text);

/// Whether the whole text is well-formed UTF-8.
bool IsUtf8(std::string_view text);

/// The longest start of a UTF-8 text that has at most `bytes` bytes and ends between characters.
std::string_view CutAt(std::string_view text, size_t bytes);

/// The text itself when it has at most `bytes` bytes; else its start, cut as by CutAt, followed
/// by " [... N bytes left out]".
std::string Shortened(std::string_view text, size_t bytes);
std::string_view WithoutByteOrderMark(std::string_view text);
std::string ToLower(std::string_view text);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

/// The text with the user name and password of every address in it replaced by "***", so that a
/// line never gives them away. What is hidden lies between a scheme's ":" and the slashes after it,
/// however many and whichever way they lean, and the last "@" before the host's end.
std::string WithoutUserInfo(std::string_view text);

/// Whether WithoutUserInfo would hide anything in the text.
bool QuotesUserInfo(std::string_view text);

/// A size for a message: "16 MiB" when it is whole mebibytes, "2 KiB" when whole kibibytes, else
/// "1000 bytes".
std::string FromByteCount(uint64_t bytes);

/// The pieces between separators, empty ones included.
std::vector<std::string> Split(std::string_view text, char separator);

/// The known name closest to `name`, for a hint such as "did you mean ...": one that differs by
/// letter case, or by a few letters added, left out, changed or swapped with their neighbour (one
/// for a short name, more for a longer one). Of names equally close, the first. Nothing when none
/// is that close, or when `name` is itself known or longer than a name is likely to be.
std::optional<std::string> Nearest(std::string_view name,
                                   const std::vector<std::string_view>& known);

/// The line, counted from 1, on which byte `at` of `text` stands.
long LineAt(std::string_view text, size_t at);

}  // namespace Platform::Text
