#pragma once

namespace Platform::Lua {

class State;

/// Leaves a fresh state only what an allow-list names: iteration, `string`, `table`, `math`,
/// `bit32` and the basic functions. A script can then reach no file, process, loader, metatable or
/// coroutine, and cannot catch an error. `print` goes to the log, and `math.random` has a
/// generator of its own, so that no state inherits anything from another.
void RestrictToSandbox(State& state);

}  // namespace Platform::Lua
