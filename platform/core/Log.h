#pragma once

#include <fmt/format.h>

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace Platform {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel Level = LogLevel::Info;
    std::string Text;
};

/// The one log of the process; any thread may write to it. Lines reach standard error only while
/// the log is enabled, which is in development builds. Listeners and the error count see them all.
///
/// A call with one argument logs it as it stands; with more, the first is a format.
namespace Log {

void Write(LogLevel level, std::string_view text);

void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);

/// Logs an error that was caught so that the frame could go on.
void Exception(const std::exception& error);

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
