#pragma once

#include <fmt/format.h>

#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Terminal.h"

namespace QELM::Engine {

/// Logs an error and repeats it on standard output, where a release build shows it too. For faults
/// in the data that keep enemies from appearing as the level's author meant.
template <typename... Arguments>
void LogErrorAndEcho(const Platform::LogSubject& subject, fmt::format_string<Arguments...> format,
                     Arguments&&... arguments) {
    const std::string text = fmt::format(format, std::forward<Arguments>(arguments)...);
    Platform::Log::Write(Platform::LogLevel::Error, text, Platform::LogKind::Plain, subject);
    Platform::Terminal::Output(text);
}

template <typename... Arguments>
void LogErrorAndEcho(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    LogErrorAndEcho(Platform::LogSubject(), format, std::forward<Arguments>(arguments)...);
}

}  // namespace QELM::Engine
