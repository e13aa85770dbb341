/*
 * Builds the shared settings on first use; looks up environment values afresh each call.
 */
#include "platform/core/Settings.h"

#include <cstdlib>

namespace Platform {

Settings& Settings::Current() {
    static Settings settings;
    return settings;
}

std::string Settings::Value(std::string_view name, std::string_view fallback) {
    // A variable set but empty still wins over `fallback`.
    const char* value = std::getenv(std::string("TARNWICK_").append(name).c_str());
    return std::string(value ? value : fallback);
}

}  // namespace Platform
