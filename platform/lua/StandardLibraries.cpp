#include "platform/lua/StandardLibraries.h"

#include "platform/lua/Allowance.h"
#include "platform/lua/State.h"

namespace Platform::Lua {
namespace {

// `package.loaded` holds the very library tables, so trimming `os` and `debug` trims their entries
// there too; `io` is dropped from both.
constexpr Allowance StandardAllowances[] = {
    {"_G",
     "_G _VERSION assert collectgarbage error getmetatable ipairs load next pairs pcall print "
     "rawequal rawget rawlen rawset require select setmetatable tonumber tostring type xpcall "
     "coroutine string table math utf8 bit32 os debug package"},
    {"os", "time clock date"},
    {"debug", "traceback"},
    {"package", "config loaded preload searchers"},
    {"package.loaded", "_G coroutine string table math utf8 bit32 os debug package"},
};

/// Lua's own searchers would run files from the working folder and native libraries, and its
/// `load` takes bytecode, which nothing checks. Only the searcher of built-in modules stays.
constexpr const char* TextOnly = R"(
    package.searchers = {package.searchers[1]}
    local anyLoad = load
    function load(chunk, name, _, ...) return anyLoad(chunk, name, "t", ...) end
)";

}  // namespace

void RestrictStandardLibraries(State& state) {
    KeepOnly(state, StandardAllowances);
    state.Run(TextOnly, "=libraries");
}

}  // namespace Platform::Lua
