// The real program on real levels, frame by frame once their crowds are whole. Run it on one core
// (`taskset -c N`): the program that it starts inherits the core.

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"

namespace {

namespace fs = std::filesystem;
using Platform::Json;

/// What the frames of a level between two frames cost, and how many units it held.
struct Stretch {
    double FrameMs = 0;
    double SimulationMs = 0;
    double Units = 0;
};

class Scratch {
public:
    Scratch() {
        std::string pattern = fs::temp_directory_path() / "tarnwick-levels-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            throw Platform::IoError("Cannot make a folder for the levels' runs.");
        }
        m_path = pattern;
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

/// The report of the program's run of a level to that frame, with a home of its own.
Json Play(const Scratch& scratch, const std::string& level, const std::string& assets, int frames) {
    const fs::path program = Platform::Files::GeneratedAssets().parent_path() / "tarnwick";
    const fs::path report = scratch.Path() / "report.json";
    fs::remove(report);
    const std::string command = fmt::format(
        "cd '{0}' && XDG_DATA_HOME='{0}/home' '{1}' --level '{2}' {3} --display none "
        "--frame-time 0.0166667 --autoplay --frames {4} --report '{5}' >/dev/null 2>&1",
        scratch.Path().string(), program.string(), level,
        assets.empty() ? "" : fmt::format("--assets '{}'", assets), frames, report.string());
    const int status = std::system(command.c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !fs::exists(report)) {
        throw Platform::IoError(fmt::format("The run of {} failed: {}", level, command));
    }
    return Platform::ParseJson(Platform::Files::Read(report));
}

/// Played to `from`, where the crowd is whole, and to `to`: the frames between cost the difference
/// of the two runs' totals. The units are the most that the longer run held at once.
Stretch Measure(const Scratch& scratch, const std::string& level, const std::string& assets,
                int from, int to) {
    const Json before = Play(scratch, level, assets, from);
    const Json after = Play(scratch, level, assets, to);
    const auto total = [](const Json& report, const char* figure) {
        return report[figure]["mean"].get<double>() * report["frames"].get<double>();
    };
    const double frames = after["frames"].get<double>() - before["frames"].get<double>();
    return {(total(after, "frameMs") - total(before, "frameMs")) / frames,
            (total(after, "simulationMs") - total(before, "simulationMs")) / frames,
            after["peakUnits"].get<double>()};
}

/// A copy of a campaign level whose script makes 10,000 grunts on 900 points all over the map half
/// a second in, which then make for the player's towers and ship.
std::string PackOfAScriptMadePile(const Scratch& scratch) {
    const fs::path pack = scratch.Path() / "pack";
    const fs::path level = pack / "Bundles/Levels/Campaign/World02/Pile";
    fs::create_directories(level);
    fs::copy(Platform::Files::SourceAssets() / "Bundles/Levels/Campaign/World02/Level01", level,
             fs::copy_options::recursive);
    const fs::path script = level / "Trigger.lua.txt";
    Platform::Files::Write(script, Platform::Files::Read(script) + R"(
QELM.TriggerAddTimerEventElapsed(function()
    for i = 1, 10000 do QELM.CreateUnit(-1, -1, "Grunt", 1 + (i % 30), 1 + (i // 30) % 30) end
end, 0.5)
)");
    return pack.string();
}

// The pile against Benchmarks/Crowd10k, a unit a unit: "perUnitRatio" is what a unit of the pile
// costs a frame over what a unit of the crowd does, and "simulationPerUnitRatio" the same of the
// simulation alone. The pile is whole from frame 30 and is beaten down soon after frame 250; the
// crowd holds its 11,000 to 12,000 units from frame 300 on.
void ScriptMadePileAgainstCrowd10k(benchmark::State& state) {
    const Scratch scratch;
    const std::string pack = PackOfAScriptMadePile(scratch);
    for (auto _ : state) {
        const Stretch pile = Measure(scratch, "Campaign/World02/Pile", pack, 40, 240);
        const Stretch crowd = Measure(scratch, "Benchmarks/Crowd10k", "", 300, 1200);
        state.counters["pileFrameMs"] = pile.FrameMs;
        state.counters["pileUnits"] = pile.Units;
        state.counters["crowdFrameMs"] = crowd.FrameMs;
        state.counters["crowdUnits"] = crowd.Units;
        state.counters["perUnitRatio"] =
            (pile.FrameMs / pile.Units) / (crowd.FrameMs / crowd.Units);
        state.counters["simulationPerUnitRatio"] =
            (pile.SimulationMs / pile.Units) / (crowd.SimulationMs / crowd.Units);
    }
}
BENCHMARK(ScriptMadePileAgainstCrowd10k)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
