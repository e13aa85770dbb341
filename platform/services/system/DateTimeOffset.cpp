/*
 * Keeps a moment as milliseconds since 1970 in UTC, beside an offset that changes only how the
 * moment is told. Parse reads the text piece by piece and ends in AddSeconds, so its range check
 * covers parsed dates too. Split shifts the moment by the offset, and ToString prints the parts
 * that Split gives.
 */
#include "platform/services/system/DateTimeOffset.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/core/Errors.h"

namespace Platform {
namespace {

namespace Chrono = std::chrono;

// About 7,900 years either side of 1970. In milliseconds that is 2.5e14, well within what int64_t
// holds and a double counts exactly.
constexpr double FurthestSeconds = 2.5e11;

/// Moves `rest` past what fits the format, if it does.
bool Take(const char*& rest, const char* format, std::tm& time) {
    // A mismatch gives null and leaves `rest` where it was, so that Parse can try another format
    // at the same place.
    const char* end = strptime(rest, format, &time);
    rest = end ? end : rest;
    return end != nullptr;
}

// Leaves `rest` at the first character that is no digit: ".25" adds 2 * 0.1 and 5 * 0.01.
double TakeFraction(const char*& rest) {
    double fraction = 0;
    if (*rest == '.') {
        for (double unit = 0.1; std::isdigit(static_cast<unsigned char>(*++rest)); unit /= 10) {
            fraction += (*rest - '0') * unit;
        }
    }
    return fraction;
}

}  // namespace

DateTimeOffset DateTimeOffset::Now() {
    const auto now = Chrono::system_clock::now();
    const std::time_t seconds = Chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    return {Chrono::floor<Chrono::milliseconds>(now.time_since_epoch()).count(),
            static_cast<int>(local.tm_gmtoff / 60)};
}

DateTimeOffset DateTimeOffset::Parse(const std::string& text) {
    std::tm time{};
    // The zone has a tm of its own, since timegm may rewrite the one it is given.
    std::tm zone{};
    double fraction = 0;
    const char* rest = text.c_str();
    const bool hasDate = Take(rest, "%Y-%m-%d", time);
    // After a bare date neither format fits, and the time stays at midnight.
    if (Take(rest, "T%H:%M:%S", time) || Take(rest, " %H:%M:%S", time)) {
        fraction = TakeFraction(rest);
        Take(rest, "%z", zone);
    }
    // strptime takes any day up to 31, and timegm would roll 30 February over into March; ok()
    // refuses it.
    const auto date = Chrono::year(time.tm_year + 1900) / (time.tm_mon + 1) / time.tm_mday;
    if (!hasDate || !date.ok() || rest != text.c_str() + text.size()) {
        throw FormatError(fmt::format("\"{}\" is not a date and time", text));
    }
    const DateTimeOffset start{0, static_cast<int>(zone.tm_gmtoff / 60)};
    // Local time runs ahead by the offset, so it is taken off: 18:30+01:00 is 17:30 in UTC.
    return start.AddSeconds(static_cast<double>(timegm(&time) - zone.tm_gmtoff) + fraction);
}

DateTimeOffset DateTimeOffset::AddSeconds(double seconds) const {
    // Written as a negated "less than" so that a NaN is refused as well.
    if (!(std::abs(SecondsSince({}) + seconds) < FurthestSeconds)) {
        throw ArgumentOutOfRangeError("The date is out of range");
    }
    return {UnixMilliseconds + std::llround(seconds * 1000), OffsetMinutes};
}

double DateTimeOffset::SecondsSince(const DateTimeOffset& other) const {
    return static_cast<double>(UnixMilliseconds - other.UnixMilliseconds) / 1000;
}

int64_t DateTimeOffset::UnixSeconds() const {
    // Rounds down, also before 1970: -1 ms belongs to second -1, not to second 0.
    return Chrono::floor<Chrono::seconds>(Chrono::milliseconds(UnixMilliseconds)).count();
}

DateTimeOffset::Parts DateTimeOffset::Split() const {
    // With the offset added, reading the sum as UTC yields the local clock.
    const std::time_t seconds = UnixSeconds() + int64_t{OffsetMinutes} * 60;
    std::tm time{};
    gmtime_r(&seconds, &time);
    return {time.tm_year + 1900, time.tm_mon + 1, time.tm_mday, time.tm_hour,
            time.tm_min,         time.tm_sec,     time.tm_wday};
}

std::string DateTimeOffset::ToString() const {
    const Parts parts = Split();
    // The sign is printed apart, so -90 minutes becomes "-01:30".
    const int64_t offset = std::abs(int64_t{OffsetMinutes});
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}{}{:02}:{:02}", parts.Year, parts.Month,
                       parts.Day, parts.Hour, parts.Minute, parts.Second,
                       OffsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
}

}  // namespace Platform
