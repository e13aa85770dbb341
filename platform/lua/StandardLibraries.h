#pragma once

namespace Platform::Lua {

class State;

/// Trims Lua's standard libraries to what the game's own code may use, so that a state reaches no
/// file, process or native library: `io` is gone, `os` keeps `time`, `clock` and `date`, `debug`
/// keeps `traceback`, and `require` finds only built-in modules and those of the loaders that the
/// host adds. `load` takes source text only. Neither the globals nor `package.loaded` nor `require`
/// leads to anything that was taken away. `print` writes its line through Platform::Terminal.
void RestrictStandardLibraries(State& state);

}  // namespace Platform::Lua
