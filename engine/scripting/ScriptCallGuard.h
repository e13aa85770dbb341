#pragma once

#include <functional>

namespace Platform::Lua {
class State;
}  // namespace Platform::Lua

namespace QELM::Engine {

class FrameBudget;

/// Where the Lua stack trace of a failure of the engine goes, beside its "Script execution
/// exception" line. A script's own errors are logged without one.
enum class TracePlacement { None, SameLine, OwnLine };

/// Runs a call into the script of `lua` and lets no error out: returns whether the call ran to its
/// end, and logs why it did not. Once `budget` has stopped the battle a script error goes unlogged:
/// the stop is its cause, and the stop's own line says what ran away. A failure of the engine is
/// logged all the same.
bool GuardScriptCall(Platform::Lua::State& lua, TracePlacement placement,
                     const std::function<void()>& call, const FrameBudget* budget = nullptr);

}  // namespace QELM::Engine
