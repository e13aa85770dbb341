#include "engine/scripting/ScriptCallGuard.h"

#include "engine/scripting/JoinedScript.h"
#include "engine/simulation/core/FrameBudget.h"
#include "platform/core/Log.h"
#include "platform/lua/State.h"

namespace QELM::Engine {
namespace {

namespace Lua = Platform::Lua;
namespace Log = Platform::Log;

/// The line carries the place in the joined script that the interpreter's words give, so that
/// the account that ends a run can lead back to the module's own line.
void LogFault(const std::string& text) {
    Log::Write(Platform::LogLevel::Error, text, Platform::LogKind::Plain,
               JoinedScript::PlaceIn(text));
}

void LogException(const char* message, const std::string& trace, TracePlacement placement) {
    const std::string tail = placement == TracePlacement::SameLine ? ", " + trace : "";
    LogFault(fmt::format("Script execution exception: {}{}", message, tail));
    if (placement == TracePlacement::OwnLine) {
        LogFault(trace);
    }
}

/// A failure that came from no native function has no trace of its own: what Lua is running as it
/// arrives here is the nearest there is.
std::string CurrentTrace(Lua::State& lua) {
    try {
        return lua.StackTrace();
    } catch (const std::exception&) {
        return "stack traceback: (unavailable)";
    }
}

}  // namespace

bool GuardScriptCall(Lua::State& lua, TracePlacement placement, const std::function<void()>& call,
                     const FrameBudget* budget) {
    const auto quiet = [budget] { return budget != nullptr && budget->Stopped(); };
    try {
        call();
        return true;
    } catch (const Lua::ScriptError& error) {
        if (!quiet()) {
            LogFault(fmt::format("Script execution error: {}", error.what()));
        }
    } catch (const Lua::HostError& error) {
        LogException(error.what(), error.StackTrace(), placement);
    } catch (const std::exception& error) {
        LogException(error.what(), placement == TracePlacement::None ? "" : CurrentTrace(lua),
                     placement);
    }
    return false;
}

}  // namespace QELM::Engine
