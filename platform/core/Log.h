#pragma once

#include <fmt/format.h>

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/LogKind.h"
#include "platform/core/LogSubject.h"

namespace Platform {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel Level = LogLevel::Info;
    std::string Text;
    LogKind Kind = LogKind::Plain;
    LogSubject Subject;
};

/// The one log of the process; any thread may write to it. Lines reach standard error only while
/// the log is enabled, which is in development builds, and then as Terminal::Printable shows them.
/// Listeners and the error count see them all, as they were written but for the user name and
/// password of any address in them, which no line shows.
///
/// A call with one argument logs it as it stands; with more, the first is a format.
namespace Log {

/// A longer line is cut, on a character boundary, to at most this many bytes of its text, and
/// ends by saying how many bytes were left out: a script or a file can hand over any text.
inline constexpr size_t MaxLineLength = 8192;

void Write(LogLevel level, std::string_view text, LogKind kind = LogKind::Plain,
           const LogSubject& subject = {});

void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);

/// Logs an error that was caught so that the frame could go on, of the kind that it carries.
void Exception(const std::exception& error);

/// The kind that `error` carries, Plain for one that is not the game's own.
LogKind KindOf(const std::exception& error);

/// What `error` is about, nothing for one that is not the game's own.
LogSubject SubjectOf(const std::exception& error);

template <typename First, typename... Rest>
void Write(LogLevel level, LogKind kind, fmt::format_string<const First&, const Rest&...> format,
           const First& first, const Rest&... rest) {
    Write(level, fmt::format(format, first, rest...), kind);
}

/// Warns of a slip (see LogKind::Slip).
inline void Slip(std::string_view text) {
    Write(LogLevel::Warning, text, LogKind::Slip);
}

template <typename First, typename... Rest>
void Slip(fmt::format_string<const First&, const Rest&...> format, const First& first,
          const Rest&... rest) {
    Slip(fmt::format(format, first, rest...));
}

/// Logs an error about `subject`, which the account that ends a run points at.
template <typename... Arguments>
void Error(const LogSubject& subject, fmt::format_string<const Arguments&...> format,
           const Arguments&... arguments) {
    Write(LogLevel::Error, fmt::format(format, arguments...), LogKind::Plain, subject);
}

/// Warns of a slip about `subject`.
template <typename... Arguments>
void Slip(const LogSubject& subject, fmt::format_string<const Arguments&...> format,
          const Arguments&... arguments) {
    Write(LogLevel::Warning, fmt::format(format, arguments...), LogKind::Slip, subject);
}

template <typename First, typename... Rest>
void Info(fmt::format_string<const First&, const Rest&...> format, const First& first,
          const Rest&... rest) {
    Info(fmt::format(format, first, rest...));
}

template <typename First, typename... Rest>
void Warning(fmt::format_string<const First&, const Rest&...> format, const First& first,
             const Rest&... rest) {
    Warning(fmt::format(format, first, rest...));
}

template <typename First, typename... Rest>
void Error(fmt::format_string<const First&, const Rest&...> format, const First& first,
           const Rest&... rest) {
    Error(fmt::format(format, first, rest...));
}

/// Runs `action`; what it throws is logged. Returns whether it ran to its end.
template <typename Action>
bool Guard(Action&& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        Exception(error);
        return false;
    }
}

bool Enabled();
void SetEnabled(bool enabled);

/// Error lines since the process began, printed or not.
int ErrorCount();

/// The log keeps a few lines for the account that ends a run, printed or not, in bounded memory:
/// the first error lines and the line that looks most like the cause of the others.
inline constexpr size_t KeptErrorLines = 5;
/// Kept lines are cut to this many bytes.
inline constexpr size_t KeptLineLength = 400;

/// How surely a warning or error line of a kind names the cause of trouble: 0 when it does not,
/// more for a cause that others follow from, such as a level that is not there (whose files then
/// cannot be read either) over a file that could not be read. It runs under the log's lock on
/// every such line; the first line of the highest rank is kept.
using CauseTest = int (*)(LogKind kind);

/// Lines logged from now on are put to `test`; null stops looking.
void SetCauseTest(CauseTest test);

/// The first error lines, in order, at most KeptErrorLines.
std::vector<LogLine> FirstErrors();

/// The first warning or error line of the highest rank that the cause test gave.
std::optional<LogLine> FirstCause();

/// Drops the kept lines (not the count), so that a test can start from none.
void ForgetKeptLines();

}  // namespace Log

/// Hears every line for as long as it lives, on the thread that logs it, one line at a time.
class LogListener {
public:
    using Callback = std::function<void(const LogLine&)>;

    explicit LogListener(Callback callback);
    ~LogListener();
    LogListener(const LogListener&) = delete;
    LogListener& operator=(const LogListener&) = delete;

private:
    Callback m_callback;
};

}  // namespace Platform
