#include <benchmark/benchmark.h>

#include "platform/lua/State.h"

namespace Platform::Lua {
namespace {

/// What a script does with patterns: split, look up, trim and rewrite short texts.
constexpr const char* Work = R"lua(
    local line = "  wave=3; units=orc,orc,mage; gold=120; note=\"keep (left) safe\"  "
    return function()
        local found = 0
        for key, value in line:gmatch("(%w+)=([^;]+)") do found = found + #key + #value end
        local trimmed = line:match("^%s*(.-)%s*$")
        local quoted = line:match("%b\"\"")
        local rewritten = line:gsub("%a+", string.upper)
        return found + #trimmed + #quoted + #rewritten + (line:find("mage", 1, true) or 0)
    end
)lua";

/// The library's own matcher and ours on the same work: compare the two times, whose ratio is what
/// counting each step costs.
void MatchTheSameWork(benchmark::State& state) {
    State lua(state.range() == 0 ? State::Libraries::Standard : State::Libraries::Sandbox);
    const Ref work = lua.Run(Work);
    for (auto _ : state) {
        benchmark::DoNotOptimize(work());
    }
    state.SetLabel(state.range() == 0 ? "library" : "counted");
}
BENCHMARK(MatchTheSameWork)->Arg(0)->Arg(1);

}  // namespace
}  // namespace Platform::Lua
