#pragma once

#include <string>

#include "platform/core/Errors.h"

namespace Platform::Lua {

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
