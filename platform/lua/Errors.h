#pragma once

#include <string>

#include "platform/core/Errors.h"

namespace Platform::Lua {

/// An error's text is cut to this many bytes as it comes out of Lua, saying how many were left out:
/// a script may raise a text of any length, and it is copied on its way to the log.
inline constexpr size_t MaxErrorLength = 4096;

/// The script's fault. One that comes out of Lua has the chunk and the line in its text; one that
/// a native function throws gets them on its way into Lua.
class ScriptError : public Error {
public:
    using Error::Error;
};

/// Any other exception, thrown by a native function and not caught by the script that called it.
class HostError : public Error {
public:
    HostError(const std::string& text, std::string stackTrace)
        : Error(text), m_stackTrace(std::move(stackTrace)) {}

    /// The Lua calls that led to it.
    const std::string& StackTrace() const { return m_stackTrace; }

private:
    std::string m_stackTrace;
};

}  // namespace Platform::Lua
