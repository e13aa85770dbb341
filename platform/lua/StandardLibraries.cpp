#include "platform/lua/StandardLibraries.h"

#include "platform/core/Terminal.h"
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

/// Lua's own `print` writes to standard output as it stands, and with --dev the menus' code may
/// come from a pack; its lines are shown as every other line that reaches the terminal is.
void PrintToTheTerminal(State& state) {
    const auto print = [toText = state.Globals()["tostring"]](const Arguments& arguments) {
        std::string line;
        for (int index = 0; index < arguments.Count(); ++index) {
            line += index > 0 ? "\t" : "";
            line += arguments.IsString(index) ? arguments.As<std::string_view>(index)
                                              : toText(arguments.RefAt(index)).As<std::string>();
        }
        Terminal::Output(line);
        return Value();
    };
    state.Globals().Set("print", state.NewFunction(print));
}

}  // namespace

void RestrictStandardLibraries(State& state) {
    KeepOnly(state, StandardAllowances);
    state.Run(TextOnly, "=libraries");
    PrintToTheTerminal(state);
}

}  // namespace Platform::Lua
