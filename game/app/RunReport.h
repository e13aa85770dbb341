#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Json.h"

namespace QELM::TarnWick {

enum class Outcome { Unfinished, Victory, Defeat, Quit, LoadFailed };

/// What a run came to. Where it held several battles, the outcome, time and statistics are the
/// last one's, and the rest covers them all.
struct RunReport {
    TarnWick::Outcome Outcome = TarnWick::Outcome::Unfinished;
    int Frames = 0;
    float GameSeconds = 0;
    Platform::Json Stats;
    int PeakUnits = 0;
    int Errors = 0;
    uint64_t StateHash = 0;
    int PeakDrawCalls = 0;

    /// One entry for each frame in which a battle ran.
    std::vector<float> SimulationMs;
    std::vector<float> FrameMs;

    std::string_view OutcomeName() const;
    Platform::Json ToJson() const;
};

}  // namespace QELM::TarnWick
