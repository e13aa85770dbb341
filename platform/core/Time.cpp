#include "platform/core/Time.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#include "platform/core/Settings.h"

namespace Platform {
namespace {

/// A stall (loading, a dragged window) counts as one slow frame, not as a jump in time.
constexpr double LongestFrame = 1.0 / 3.0;

/// How long ago the process began, by the system's own record of it: that is when whoever
/// started it began to wait, and it stays the same across an exec, as from a launcher into the
/// program. Zero where the system keeps no such record.
std::chrono::nanoseconds AgeOfProcess() {
#if defined(__linux__)
    std::ifstream file("/proc/self/stat");
    const std::string stat{std::istreambuf_iterator<char>(file), {}};
    // The program's name comes in parentheses, and may hold anything, parentheses too.
    const size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos) {
        return {};
    }
    std::istringstream fields(stat.substr(nameEnd + 1));
    // The start is the twentieth field after the name, in clock ticks since the system booted.
    std::string field;
    for (int i = 0; i < 20 && fields >> field; ++i) {
    }
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (!fields || ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) {
        return {};
    }
    const auto started =
        std::chrono::duration<double>(std::strtod(field.c_str(), nullptr) / ticksPerSecond);
    const auto age = std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec) -
                     std::chrono::duration_cast<std::chrono::nanoseconds>(started);
    // A clock that disagrees with the record says nothing.
    return age > std::chrono::nanoseconds(0) && age < std::chrono::hours(1)
               ? age
               : std::chrono::nanoseconds(0);
#else
    return {};
#endif
}

const auto ProcessStart = std::chrono::steady_clock::now() - AgeOfProcess();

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
