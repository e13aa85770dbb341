#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

enum class DisplayMode { Window, Offscreen, None };

/// How this run was started. `main` fills it in before anything else wakes; tests do likewise.
struct Settings {
    /// A development build prints its log, runs its checks and offers the developer tools.
    bool Development = false;

    DisplayMode Display = DisplayMode::None;

    /// When set, every frame lasts this many seconds, none waits, and every seed and load is
    /// pinned, so that the run repeats exactly.
    std::optional<float> FrameTime;

    static Settings& Current();

    /// A value that belongs to the installation, such as a server's address or key: the
    /// environment variable "TARNWICK_" + name, or `fallback` when that is not set.
    static std::string Value(std::string_view name, std::string_view fallback = {});
};

inline bool IsDevelopmentBuild() {
    return Settings::Current().Development;
}

}  // namespace Platform
