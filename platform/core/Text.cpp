#include "platform/core/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include "platform/core/Errors.h"

namespace Platform::Text {
namespace {

struct NumericFormat {
    size_t WholeDigits = 1;
    int Decimals = 0;
    int OptionalDecimals = 0;
    bool Grouped = false;
};

std::string_view NameOfNonFinite(double value) {
    return std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity";
}

NumericFormat ParseFormat(std::string_view format) {
    if (std::string_view("fFnN").find(format[0]) != std::string_view::npos) {
        const std::optional<int> decimals = format.size() == 1 ? 2 : ParseInt(format.substr(1));
        if (decimals && *decimals >= 0 && *decimals < 100) {
            return {.Decimals = *decimals, .Grouped = format[0] == 'n' || format[0] == 'N'};
        }
    } else if (format.find_first_not_of("0#.,") == std::string_view::npos) {
        const std::string_view whole = format.substr(0, format.find('.'));
        const std::string_view fraction = format.substr(whole.size());
        const auto optional = static_cast<int>(std::ranges::count(fraction, '#'));
        return {.WholeDigits = static_cast<size_t>(std::ranges::count(whole, '0')),
                .Decimals = static_cast<int>(std::ranges::count(fraction, '0')) + optional,
                .OptionalDecimals = optional,
                .Grouped = whole.find(',') != std::string_view::npos};
    }
    throw FormatError(fmt::format("\"{}\" is not a numeric format.", format));
}

/// The digits of |value| x 10^decimals, rounded from its seven significant ones, so that 2.675f
/// counts as the half that it is written as.
std::string ScaledDigits(float value, int decimals) {
    const std::string scientific = fmt::format("{:.6e}", std::abs(value));
    const int shift = std::stoi(scientific.substr(9)) - 6 + decimals;
    long long digits = std::stoll(scientific.substr(0, 1) + scientific.substr(2, 6));
    if (shift < 0) {
        digits = std::llround(static_cast<double>(digits) / std::pow(10.0, -shift));
    }
    return digits == 0 ? "" : std::to_string(digits) + std::string(std::max(shift, 0), '0');
}

template <typename Number>
std::optional<Number> Parse(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-")) {
        text.remove_prefix(1);
    }
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string FromFloat(float value) {
    if (!std::isfinite(value)) {
        return std::string(NameOfNonFinite(value));
    }
    return value == 0 ? "0" : fmt::format("{:.7G}", value);
}

std::string FromDouble(double value) {
    if (!std::isfinite(value)) {
        return std::string(NameOfNonFinite(value));
    }
    return value == 0 ? "0" : Replace(fmt::format("{}", value), "e", "E");
}

std::string FromFloat(float value, std::string_view format) {
    if (format.empty() || format == "G" || format == "g" || !std::isfinite(value)) {
        return FromFloat(value);
    }
    const NumericFormat layout = ParseFormat(format);
    std::string digits = ScaledDigits(value, layout.Decimals);
    const bool negative = value < 0 && !digits.empty();
    digits = fmt::format("{:0>{}}", digits, layout.WholeDigits + layout.Decimals);

    std::string whole = digits.substr(0, digits.size() - layout.Decimals);
    std::string fraction = digits.substr(whole.size());
    for (int i = 0; i < layout.OptionalDecimals && fraction.ends_with('0'); ++i) {
        fraction.pop_back();
    }
    for (int at = static_cast<int>(whole.size()) - 3; layout.Grouped && at > 0; at -= 3) {
        whole.insert(at, 1, ',');
    }
    return fmt::format("{}{}{}{}", negative ? "-" : "", whole, fraction.empty() ? "" : ".",
                       fraction);
}

std::optional<int> ParseInt(std::string_view text) {
    return Parse<int>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    return Parse<double>(text);
}

size_t Utf8CharacterLength(std::string_view text) {
    const auto within = [&](size_t i, unsigned char low, unsigned char high) {
        return i < text.size() && static_cast<unsigned char>(text[i]) >= low &&
               static_cast<unsigned char>(text[i]) <= high;
    };
    if (text.empty()) {
        return 0;
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return within(1, 0x80, 0xBF) ? 2 : 0;
    }
    // The second byte's range is what rules out overlong forms, surrogates and code points past
    // U+10FFFF.
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return within(1, low, high) && within(2, 0x80, 0xBF) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return within(1, low, high) && within(2, 0x80, 0xBF) && within(3, 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

bool IsUtf8(std::string_view text) {
    while (!text.empty()) {
        const size_t length = Utf8CharacterLength(text);
        if (length == 0) {
            return false;
        }
        text.remove_prefix(length);
    }
    return true;
}

std::string_view CutAt(std::string_view text, size_t bytes) {
    if (text.size() <= bytes) {
        return text;
    }
    // A character's continuation bytes are 10xxxxxx; it is at most four bytes long, so a text that
    // is not UTF-8 is still cut within three bytes of the mark.
    size_t end = bytes;
    while (end > 0 && bytes - end < 3 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    if ((static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        end = bytes;
    }
    return text.substr(0, end);
}

std::string Shortened(std::string_view text, size_t bytes) {
    const std::string_view start = CutAt(text, bytes);
    if (start.size() == text.size()) {
        return std::string(text);
    }
    return fmt::format("{} [... {} bytes left out]", start, text.size() - start.size());
}

namespace {

/// A span of text to be shown as "***".
struct UserInfoSpan {
    size_t Start = 0;
    size_t End = 0;
};

/// The user information of the first address at or after `from`, if any. The network library
/// takes an address's scheme to end at the first ":" and skips up to three slashes after it, so
/// "http:/me:pw@host" and "http:///me:pw@host" send the password as "http://me:pw@host" does. Any
/// run of slashes and backslashes is skipped here, a few more spellings than the library takes,
/// so that none of them is missed.
std::optional<UserInfoSpan> NextUserInfo(std::string_view text, size_t from) {
    const auto inScheme = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '+' || c == '-' || c == '.';
    };
    const auto isSlash = [](char c) { return c == '/' || c == '\\'; };
    // Where an address's host and port end: at its path, query or fragment, or at a space or
    // control character, which no address holds. A password may hold brackets, quotes, colons
    // and backslashes, which the network library takes as part of it, so they cannot end it here.
    const auto endsAuthority = [](char c) {
        return c == '/' || c == '?' || c == '#' || static_cast<unsigned char>(c) <= ' ' ||
               c == '\x7f';
    };
    size_t next = from;
    for (size_t colon; (colon = text.find(':', next)) != std::string_view::npos;) {
        next = colon + 1;
        if (colon == 0 || !inScheme(text[colon - 1]) || next == text.size() ||
            !isSlash(text[next])) {
            continue;
        }
        size_t start = colon + 1;
        while (start < text.size() && isSlash(text[start])) {
            ++start;
        }
        const size_t end = static_cast<size_t>(
            std::find_if(text.begin() + static_cast<long>(start), text.end(), endsAuthority) -
            text.begin());
        if (const size_t at = text.substr(start, end - start).rfind('@');
            at != std::string_view::npos) {
            return UserInfoSpan{start, start + at};
        }
        // A mark further on in the same stretch would end where this one does, with no "@"
        // either; skipping past it keeps a long text read once. But a "/" that ends the stretch
        // may follow a scheme's ":" and so begin an address of its own, as in "C:/x,http://...".
        next = end > start && text[end - 1] == ':' ? end - 1 : end;
    }
    return std::nullopt;
}

}  // namespace

bool QuotesUserInfo(std::string_view text) {
    return NextUserInfo(text, 0).has_value();
}

std::string WithoutUserInfo(std::string_view text) {
    std::string shown;
    size_t done = 0;
    for (auto span = NextUserInfo(text, 0); span; span = NextUserInfo(text, span->End)) {
        shown.append(text.substr(done, span->Start - done)).append("***");
        done = span->End;
    }
    return done == 0 ? std::string(text) : shown.append(text.substr(done));
}

std::string FromByteCount(uint64_t bytes) {
    constexpr uint64_t KiB = uint64_t{1} << 10;
    constexpr uint64_t MiB = uint64_t{1} << 20;
    if (bytes > 0 && bytes % MiB == 0) {
        return fmt::format("{} MiB", bytes / MiB);
    }
    return bytes > 0 && bytes % KiB == 0 ? fmt::format("{} KiB", bytes / KiB)
                                         : fmt::format("{} bytes", bytes);
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view Blanks = " \t\r\n\f\v";
    text.remove_prefix(std::min(text.find_first_not_of(Blanks), text.size()));
    return text.substr(0, text.find_last_not_of(Blanks) + 1);
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view Mark = "\xEF\xBB\xBF";
    return text.starts_with(Mark) ? text.substr(Mark.size()) : text;
}

std::string ToLower(std::string_view text) {
    std::string lower(text);
    for (char& letter : lower) {
        if (letter >= 'A' && letter <= 'Z') {
            letter += 'a' - 'A';
        }
    }
    return lower;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    for (size_t at; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (size_t at; (at = text.find(separator)) != std::string_view::npos;) {
        pieces.emplace_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    pieces.emplace_back(text);
    return pieces;
}

namespace {

/// How many single letters must be added, left out, changed or swapped with their neighbour to
/// turn one text into the other, letter case aside; `most` + 1 once it is more than `most`.
size_t EditDistance(std::string_view from, std::string_view to, size_t most) {
    const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    std::vector<size_t> twoBack(to.size() + 1), previous(to.size() + 1), current(to.size() + 1);
    for (size_t j = 0; j <= to.size(); ++j) {
        previous[j] = j;
    }
    for (size_t i = 1; i <= from.size(); ++i) {
        current[0] = i;
        size_t rowLeast = current[0];
        for (size_t j = 1; j <= to.size(); ++j) {
            const bool same = lower(from[i - 1]) == lower(to[j - 1]);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + !same});
            if (i > 1 && j > 1 && lower(from[i - 1]) == lower(to[j - 2]) &&
                lower(from[i - 2]) == lower(to[j - 1])) {
                current[j] = std::min(current[j], twoBack[j - 2] + 1);
            }
            rowLeast = std::min(rowLeast, current[j]);
        }
        if (rowLeast > most) {
            return most + 1;
        }
        twoBack.swap(previous);
        previous.swap(current);
    }
    return std::min(previous[to.size()], most + 1);
}

}  // namespace

std::optional<std::string> Nearest(std::string_view name,
                                   const std::vector<std::string_view>& known) {
    constexpr size_t LongestName = 64;
    if (name.empty() || name.size() > LongestName ||
        std::ranges::find(known, name) != known.end()) {
        return std::nullopt;
    }
    const size_t most = std::max<size_t>(1, name.size() / 4);
    std::optional<std::string> nearest;
    size_t nearestDistance = most + 1;
    for (const std::string_view candidate : known) {
        const size_t apart = candidate.size() > name.size() ? candidate.size() - name.size()
                                                            : name.size() - candidate.size();
        if (apart >= nearestDistance || candidate.size() > LongestName) {
            continue;
        }
        if (const size_t distance = EditDistance(name, candidate, nearestDistance - 1);
            distance < nearestDistance) {
            nearest = std::string(candidate);
            nearestDistance = distance;
        }
    }
    return nearest;
}

long LineAt(std::string_view text, size_t at) {
    const std::string_view before = text.substr(0, at);
    return static_cast<long>(std::ranges::count(before, '\n')) + 1;
}

}  // namespace Platform::Text
