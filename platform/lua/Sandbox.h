#pragma once

#include <cstddef>
#include <cstdint>

namespace Platform::Lua {

/// A sandboxed script comes from outside the game, and may be faulty: these are what it may take,
/// so that it ends in an error message and not in a hang or in taking the machine's memory.
inline constexpr size_t SandboxMemoryBytes = size_t{256} << 20;
inline constexpr int64_t SandboxInstructionsPerEntry = 100'000'000;

class State;

/// Leaves a fresh state only what an allow-list names: iteration, `string`, `table`, `math`,
/// `bit32` and the basic functions. A script can then reach no file, process, loader, metatable or
/// coroutine, and cannot catch an error. `print` goes to the log, and `math.random` has a
/// generator of its own, so that no state inherits anything from another. (State first puts in
/// pattern functions, `string.rep`, `table.insert` and `table.remove` whose work counts against
/// the instruction budget.)
void RestrictToSandbox(State& state);

}  // namespace Platform::Lua
