#include "platform/lua/PatternMatcher.h"

#include <cstring>
#include <utility>

#include <fmt/format.h>

#include "platform/lua/Errors.h"

namespace Platform::Lua {
namespace {

/// How deep the matcher may recurse: Lua's own matcher stops at the same depth, with the same
/// words.
constexpr int MaxDepth = 200;

/// Steps are handed on in batches, so that counting costs next to nothing.
constexpr int64_t CountInterval = 1024;

/// A comparison of this many bytes at once costs about one step.
constexpr size_t BytesCompared = 16;

/// A set is read a byte at a time, and may be as long as the script likes: this many of its bytes
/// cost about one step, or else a long set tried at every place would run far past the budget.
constexpr size_t SetBytesRead = 4;

bool InRange(unsigned char c, char first, char last) {
    return static_cast<unsigned char>(first) <= c && c <= static_cast<unsigned char>(last);
}

/// The classes of the "C" locale, whatever the process's locale is, so that every machine agrees.
bool InNamedClass(unsigned char c, char name) {
    const bool lower = InRange(c, 'a', 'z');
    const bool upper = InRange(c, 'A', 'Z');
    const bool digit = InRange(c, '0', '9');
    const bool control = c < 0x20 || c == 0x7f;
    const bool graphic = c > 0x20 && c < 0x7f;
    switch (name) {
        case 'a': return lower || upper;
        case 'c': return control;
        case 'd': return digit;
        case 'g': return graphic;
        case 'l': return lower;
        case 'p': return graphic && !lower && !upper && !digit;
        case 's': return c == ' ' || InRange(c, '\t', '\r');
        case 'u': return upper;
        case 'w': return lower || upper || digit;
        case 'x': return digit || InRange(c, 'a', 'f') || InRange(c, 'A', 'F');
        case 'z': return c == '\0';  // from older scripts, before patterns could hold a zero
        default: return false;
    }
}

/// Whether `c` is in the class that the letter after a '%' names, or is that very character when
/// the letter names none. An upper-case letter names the complement of its lower-case class.
bool InCharacterClass(unsigned char c, char letter) {
    const auto code = static_cast<unsigned char>(letter);
    const bool isUpper = InRange(code, 'A', 'Z');
    const char name = isUpper ? static_cast<char>(code - 'A' + 'a') : letter;
    if (!std::strchr("acdglpsuwxz", name) || name == '\0') {
        return c == code;
    }
    return InNamedClass(c, name) != isUpper;
}

}  // namespace

PatternMatcher::PatternMatcher(std::string_view subject, std::string_view pattern,
                               StepCounter counter)
    : m_subject(subject), m_pattern(pattern), m_counter(std::move(counter)) {}

size_t PatternMatcher::Match(size_t start, size_t patternStart) {
    m_captureCount = 0;
    m_depthLeft = MaxDepth;
    return MatchFrom(start, patternStart);
}

size_t PatternMatcher::FindText(size_t start) {
    if (m_pattern.empty()) {
        return start;
    }
    for (size_t at = start; m_subject.size() - at >= m_pattern.size(); ++at) {
        const size_t from = at;
        at = m_subject.find(m_pattern.front(), at);
        // The search for the first character passes over the subject too, and a script may repeat
        // it over a long one as often as it likes.
        const size_t passed = (at == std::string_view::npos ? m_subject.size() : at) - from;
        Step(1 + static_cast<int64_t>(passed / BytesCompared));
        if (at == std::string_view::npos || m_subject.size() - at < m_pattern.size()) {
            return NoMatch;
        }
        Step(static_cast<int64_t>(m_pattern.size() / BytesCompared));
        if (m_subject.compare(at, m_pattern.size(), m_pattern) == 0) {
            return at;
        }
    }
    return NoMatch;
}

PatternMatcher::Capture PatternMatcher::CaptureAt(int index, size_t start, size_t end) const {
    if (index >= m_captureCount) {
        if (index != 0) {
            throw ScriptError(fmt::format("invalid capture index %{}", index + 1));
        }
        return {m_subject.substr(start, end - start)};
    }
    const Span& span = m_captures[index];
    if (span.Length == Open) {
        throw ScriptError("unfinished capture");
    }
    if (span.Length == PositionOnly) {
        return {{}, true, span.Start + 1};
    }
    return {m_subject.substr(span.Start, static_cast<size_t>(span.Length))};
}

void PatternMatcher::CountRemainingSteps() {
    const int64_t steps = std::exchange(m_uncounted, 0);
    if (steps > 0) {
        m_counter(steps);
    }
}

void PatternMatcher::Step(int64_t steps) {
    m_uncounted += steps;
    if (m_uncounted >= CountInterval) {
        m_counter(std::exchange(m_uncounted, 0));
    }
}

// Items that need no look back at the start of the match are taken in a loop; only a choice that
// may have to be undone (a quantifier, a capture) recurses, which keeps the depth to the choices.
size_t PatternMatcher::MatchFrom(size_t at, size_t item) {
    if (m_depthLeft-- == 0) {
        throw ScriptError("pattern too complex");
    }
    struct Depth {
        int& Left;
        ~Depth() { ++Left; }
    } depth{m_depthLeft};

    while (true) {
        Step();
        if (item >= m_pattern.size()) {
            return at;
        }
        switch (m_pattern[item]) {
            case '(':
                return PatternAt(item + 1) == ')' ? OpenCapture(at, item + 2, PositionOnly)
                                                  : OpenCapture(at, item + 1, Open);
            case ')': return CloseCapture(at, item + 1);
            case '$':
                if (item + 1 == m_pattern.size()) {
                    return at == m_subject.size() ? at : NoMatch;
                }
                break;
            case '%': {
                const char next = PatternAt(item + 1);
                if (next == 'b') {
                    at = MatchBalanced(at, item + 2);
                    if (at == NoMatch) {
                        return NoMatch;
                    }
                    item += 4;
                    continue;
                }
                if (next == 'f') {
                    item += 2;
                    if (PatternAt(item) != '[') {
                        throw ScriptError("missing '[' after '%f' in pattern");
                    }
                    const size_t setEnd = ItemEnd(item);
                    if (!IsFrontier(at, item, setEnd - 1)) {
                        return NoMatch;
                    }
                    item = setEnd;
                    continue;
                }
                if (next >= '0' && next <= '9') {
                    at = MatchEarlierCapture(at, next);
                    if (at == NoMatch) {
                        return NoMatch;
                    }
                    item += 2;
                    continue;
                }
                break;
            }
            default: break;
        }

        const size_t itemEnd = ItemEnd(item);
        const char quantifier = PatternAt(itemEnd);
        const bool isQuantified =
            itemEnd < m_pattern.size() && quantifier != '\0' && std::strchr("?*+-", quantifier);
        if (!ItemMatches(at, item, itemEnd)) {
            // Zero repetitions is a match for these three.
            if (isQuantified && quantifier != '+') {
                item = itemEnd + 1;
                continue;
            }
            return NoMatch;
        }
        if (!isQuantified) {
            ++at;
            item = itemEnd;
            continue;
        }
        switch (quantifier) {
            case '?': {
                const size_t end = MatchFrom(at + 1, itemEnd + 1);
                if (end != NoMatch) {
                    return end;
                }
                item = itemEnd + 1;
                continue;
            }
            case '+': return LongestRun(at + 1, item, itemEnd);
            case '*': return LongestRun(at, item, itemEnd);
            default: return ShortestRun(at, item, itemEnd);
        }
    }
}

size_t PatternMatcher::OpenCapture(size_t at, size_t item, ptrdiff_t mark) {
    if (m_captureCount >= MaxCaptures) {
        throw ScriptError("too many captures");
    }
    m_captures[m_captureCount++] = {at, mark};
    const size_t end = MatchFrom(at, item);
    if (end == NoMatch) {
        --m_captureCount;
    }
    return end;
}

size_t PatternMatcher::CloseCapture(size_t at, size_t item) {
    int index = m_captureCount - 1;
    while (index >= 0 && m_captures[index].Length != Open) {
        --index;
    }
    if (index < 0) {
        throw ScriptError("invalid pattern capture");
    }
    Span& capture = m_captures[index];
    capture.Length = static_cast<ptrdiff_t>(at - capture.Start);
    const size_t end = MatchFrom(at, item);
    if (end == NoMatch) {
        capture.Length = Open;
    }
    return end;
}

size_t PatternMatcher::MatchBalanced(size_t at, size_t item) {
    if (item + 1 >= m_pattern.size()) {
        throw ScriptError("malformed pattern (missing arguments to '%b')");
    }
    const char opening = m_pattern[item];
    const char closing = m_pattern[item + 1];
    if (at >= m_subject.size() || m_subject[at] != opening) {
        return NoMatch;
    }
    // The closing character is looked for first, so that a pair of quotes balances too.
    int depth = 1;
    for (size_t index = at + 1; index < m_subject.size(); ++index) {
        Step();
        if (m_subject[index] == closing) {
            if (--depth == 0) {
                return index + 1;
            }
        } else if (m_subject[index] == opening) {
            ++depth;
        }
    }
    return NoMatch;
}

size_t PatternMatcher::MatchEarlierCapture(size_t at, char digit) {
    const int index = digit - '1';
    if (index < 0 || index >= m_captureCount || m_captures[index].Length == Open) {
        throw ScriptError(fmt::format("invalid capture index %{}", index + 1));
    }
    const Span& capture = m_captures[index];
    // A position capture holds no text, and so repeats nowhere.
    if (capture.Length < 0) {
        return NoMatch;
    }
    const auto length = static_cast<size_t>(capture.Length);
    Step(1 + static_cast<int64_t>(length / BytesCompared));
    if (m_subject.size() - at < length ||
        m_subject.compare(at, length, m_subject.substr(capture.Start, length)) != 0) {
        return NoMatch;
    }
    return at + length;
}

size_t PatternMatcher::LongestRun(size_t at, size_t item, size_t itemEnd) {
    size_t count = 0;
    while (ItemMatches(at + count, item, itemEnd)) {
        Step();
        ++count;
    }
    for (;; --count) {
        const size_t end = MatchFrom(at + count, itemEnd + 1);
        if (end != NoMatch || count == 0) {
            return end;
        }
    }
}

size_t PatternMatcher::ShortestRun(size_t at, size_t item, size_t itemEnd) {
    while (true) {
        const size_t end = MatchFrom(at, itemEnd + 1);
        if (end != NoMatch) {
            return end;
        }
        if (!ItemMatches(at, item, itemEnd)) {
            return NoMatch;
        }
        ++at;
    }
}

size_t PatternMatcher::ItemEnd(size_t item) const {
    const char first = m_pattern[item++];
    if (first == '%') {
        if (item >= m_pattern.size()) {
            throw ScriptError("malformed pattern (ends with '%')");
        }
        return item + 1;
    }
    if (first == '[') {
        if (PatternAt(item) == '^') {
            ++item;
        }
        // The set's first member may be a ']', and an escaped one never closes it.
        do {
            if (item >= m_pattern.size()) {
                throw ScriptError("malformed pattern (missing ']')");
            }
            if (m_pattern[item++] == '%' && item < m_pattern.size()) {
                ++item;
            }
        } while (PatternAt(item) != ']');
        return item + 1;
    }
    return item;
}

bool PatternMatcher::ItemMatches(size_t at, size_t item, size_t itemEnd) {
    if (at >= m_subject.size()) {
        return false;
    }
    const auto c = static_cast<unsigned char>(m_subject[at]);
    switch (m_pattern[item]) {
        case '.': return true;
        case '%': return InCharacterClass(c, m_pattern[item + 1]);
        case '[': CountSetRead(item, itemEnd - 1); return InSet(c, item, itemEnd - 1);
        default: return static_cast<unsigned char>(m_pattern[item]) == c;
    }
}

bool PatternMatcher::IsFrontier(size_t at, size_t open, size_t close) {
    // The subject is taken to have a '\0' before its start and after its end.
    const auto before = static_cast<unsigned char>(at == 0 ? '\0' : m_subject[at - 1]);
    const auto here = static_cast<unsigned char>(at < m_subject.size() ? m_subject[at] : '\0');
    CountSetRead(open, close);
    return !InSet(before, open, close) && InSet(here, open, close);
}

void PatternMatcher::CountSetRead(size_t open, size_t close) {
    // Finding where the set ends has read it once already.
    Step(static_cast<int64_t>(2 * (close - open) / SetBytesRead));
}

bool PatternMatcher::InSet(unsigned char c, size_t open, size_t close) const {
    bool isMember = true;
    size_t index = open + 1;
    if (m_pattern[index] == '^') {
        isMember = false;
        ++index;
    }
    for (; index < close; ++index) {
        if (m_pattern[index] == '%') {
            ++index;
            if (InCharacterClass(c, m_pattern[index])) {
                return isMember;
            }
        } else if (m_pattern[index + 1] == '-' && index + 2 < close) {
            if (InRange(c, m_pattern[index], m_pattern[index + 2])) {
                return isMember;
            }
            index += 2;
        } else if (static_cast<unsigned char>(m_pattern[index]) == c) {
            return isMember;
        }
    }
    return !isMember;
}

}  // namespace Platform::Lua
