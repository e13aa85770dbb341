/*
 * Turns the figures gathered in a run into one JSON object, shortening the frame timings to a mean
 * and a 99th percentile and adding the peaks of the bounds, which are read at the time of the
 * call.
 */
#include "game/app/RunReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>

#include "platform/core/Bound.h"

namespace QELM::TarnWick {
namespace {

// Takes its own copy of the samples, since nth_element reorders them and the report's lists stay
// in frame order.
Platform::Json Summary(std::vector<float> samples) {
    if (samples.empty()) {
        return {{"mean", 0}, {"p99", 0}};
    }
    // The index stays below the size: 1 sample gives 0, 250 give 247, which leaves two samples
    // above it.
    const auto p99 = samples.begin() + samples.size() * 99 / 100;
    std::ranges::nth_element(samples, p99);
    return {{"mean", std::accumulate(samples.begin(), samples.end(), 0.0) / samples.size()},
            {"p99", *p99}};
}

/// Each bound on what a level may hold or do, with the most that the run used of it.
Platform::Json Bounds() {
    Platform::Json bounds = Platform::Json::object();
    for (const Platform::Bound* bound : Platform::Bound::All()) {
        bounds[std::string(bound->Name())] = {
            {"figure", bound->Figure()}, {"unit", bound->Unit()}, {"peak", bound->Peak()}};
    }
    return bounds;
}

}  // namespace

std::string_view RunReport::OutcomeName() const {
    // Indexed by the value of Outcome, so the names must keep the order of the enum.
    constexpr std::string_view Names[] = {"unfinished", "victory", "defeat", "quit", "load-failed"};
    return Names[static_cast<int>(Outcome)];
}

Platform::Json RunReport::ToJson() const {
    return {{"outcome", OutcomeName()},
            {"frames", Frames},
            {"gameSeconds", GameSeconds},
            {"stats", Stats},
            {"peakUnits", PeakUnits},
            {"errors", Errors},
            {"stateHash", fmt::format("{:016x}", StateHash)},
            {"simulationMs", Summary(SimulationMs)},
            {"frameMs", Summary(FrameMs)},
            {"peakDrawCalls", PeakDrawCalls},
            {"bounds", Bounds()}};
}

}  // namespace QELM::TarnWick
