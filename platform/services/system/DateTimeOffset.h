#pragma once

#include <cstdint>
#include <string>

namespace Platform {

/// A moment, and the time zone in which it is told. The default one is the start of 1970 in UTC.
struct DateTimeOffset {
    /// Months and days count from 1; the week starts with Sunday as 0.
    struct Parts {
        int Year, Month, Day, Hour, Minute, Second, DayOfWeek;
    };

    /// In the machine's own zone.
    static DateTimeOffset Now();

    /// "2026-12-24", or "2026-12-24T18:30:05" with an optional fraction and a "Z" or "+01:00".
    /// No zone means UTC. Anything else is a FormatError.
    static DateTimeOffset Parse(const std::string& text);

    /// A result more than some thousands of years away is an ArgumentOutOfRangeError.
    DateTimeOffset AddSeconds(double seconds) const;
    DateTimeOffset ToOffset(int minutes) const { return {UnixMilliseconds, minutes}; }
    double SecondsSince(const DateTimeOffset& other) const;

    int64_t UnixSeconds() const;
    Parts Split() const;

    /// To the second, in the form that Parse reads.
    std::string ToString() const;

    int64_t UnixMilliseconds = 0;
    /// Ahead of UTC.
    int OffsetMinutes = 0;
};

}  // namespace Platform
