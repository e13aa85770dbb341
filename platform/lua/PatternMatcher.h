#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace Platform::Lua {

/// Matches a Lua string pattern against a subject, with the results of the string library's own
/// matcher, and counts its steps as it goes: a pattern that backtracks without end then uses up a
/// budget instead of the machine. Positions are 0-based byte offsets into the subject.
///
/// The matcher holds views of both texts, which must outlive it. A malformed pattern throws a
/// ScriptError with Lua's own words, when the match first reaches the faulty part.
class PatternMatcher {
public:
    static constexpr int MaxCaptures = 32;
    static constexpr size_t NoMatch = SIZE_MAX;

    /// Receives the steps taken since it was last called. It may throw to end the match.
    using StepCounter = std::function<void(int64_t steps)>;

    /// A capture of the last match: its text, or for `()` its 1-based position in the subject.
    struct Capture {
        std::string_view Text;
        bool IsPosition = false;
        size_t Position = 0;
    };

    PatternMatcher(std::string_view subject, std::string_view pattern, StepCounter counter);

    /// The end of a match of the pattern, from `patternStart` on, that begins at `start`; or
    /// NoMatch.
    size_t Match(size_t start, size_t patternStart = 0);

    /// Where the pattern first occurs in the subject at or after `start`, taken as plain text; or
    /// NoMatch.
    size_t FindText(size_t start);

    /// How many captures the pattern of the last match made.
    int CaptureCount() const { return m_captureCount; }

    /// Capture `index` of the last match, which covered [start, end). Without captures of its own,
    /// a pattern's capture 0 is the whole match.
    Capture CaptureAt(int index, size_t start, size_t end) const;

    /// Hands the steps that the counter has not yet seen to it.
    void CountRemainingSteps();

private:
    /// Marks of a capture's length.
    static constexpr ptrdiff_t Open = -1;
    static constexpr ptrdiff_t PositionOnly = -2;

    struct Span {
        size_t Start = 0;
        ptrdiff_t Length = 0;
    };

    size_t MatchFrom(size_t at, size_t item);
    size_t OpenCapture(size_t at, size_t item, ptrdiff_t mark);
    size_t CloseCapture(size_t at, size_t item);
    size_t MatchBalanced(size_t at, size_t item);
    size_t MatchEarlierCapture(size_t at, char digit);
    size_t LongestRun(size_t at, size_t item, size_t itemEnd);
    size_t ShortestRun(size_t at, size_t item, size_t itemEnd);

    /// Where the single-character item at `item` ends.
    size_t ItemEnd(size_t item) const;
    bool ItemMatches(size_t at, size_t item, size_t itemEnd);
    /// `open` is the set's '[', `close` its ']'.
    bool InSet(unsigned char c, size_t open, size_t close) const;
    /// Whether the subject passes from outside the set to inside it just before `at`.
    bool IsFrontier(size_t at, size_t open, size_t close);
    /// Counts the steps of reading the set from `open` to `close` to match a character.
    void CountSetRead(size_t open, size_t close);

    char PatternAt(size_t index) const {
        return index < m_pattern.size() ? m_pattern[index] : '\0';
    }
    void Step(int64_t steps = 1);

    std::string_view m_subject;
    std::string_view m_pattern;
    StepCounter m_counter;
    int64_t m_uncounted = 0;
    int m_depthLeft = 0;
    int m_captureCount = 0;
    Span m_captures[MaxCaptures];
};

}  // namespace Platform::Lua
