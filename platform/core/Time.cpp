#include "platform/core/Time.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/core/Settings.h"

namespace Platform {
namespace {

/// A stall (loading, a dragged window) counts as one slow frame, not as a jump in time.
constexpr double LongestFrame = 1.0 / 3.0;

const auto ProcessStart = std::chrono::steady_clock::now();

}  // namespace

double Time::RealTime() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - ProcessStart).count();
}

int Time::ClockMillisecond() {
    if (Settings::Current().FrameTime) {
        return 0;
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<int>(now / std::chrono::milliseconds(1) % 1000);
}

void Time::BeginFrame() {
    const double start = RealTime();
    const auto measured = static_cast<float>(std::min(start - s_lastFrameStart, LongestFrame));
    s_lastFrameStart = start;
    BeginFrame(Settings::Current().FrameTime.value_or(measured));
}

void Time::BeginFrame(float seconds) {
    ++s_frameCount;
    s_unscaledDeltaTime = seconds;
    s_deltaTime = seconds * s_scale;
    s_unscaledNow += seconds;
    s_now += s_deltaTime;
}

void Time::Sleep(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void Time::Reset() {
    s_frameCount = 0;
    s_deltaTime = 0;
    s_unscaledDeltaTime = 0;
    s_scale = 1;
    s_now = 0;
    s_unscaledNow = 0;
    s_lastFrameStart = RealTime();
}

}  // namespace Platform
