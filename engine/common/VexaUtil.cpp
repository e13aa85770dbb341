/*
 * Writes timing lines in development builds, hands tasks to the component that runs them, and
 * picks out the asset keys worth requesting.
 */
#include "engine/common/VexaUtil.h"

#include "platform/core/Settings.h"
#include "platform/core/Text.h"
#include "platform/core/Time.h"
#include "platform/scene/Component.h"

namespace QELM {

void VexaUtil::LogTiming(std::string_view format) {
    // The overload with arguments formats its text before it gets here, so other builds still pay
    // for the formatting.
    if (Platform::IsDevelopmentBuild()) {
        const auto seconds = static_cast<float>(Platform::Time::RealTime());
        Platform::Log::Info("[TIMING][{0}][{1}] {2}", Platform::Time::FrameCount(),
                            Platform::Text::FromFloat(seconds), format);
    }
}

Platform::TaskHandle VexaUtil::StartCoroutine(Platform::Component& owner,
                                              Platform::Task enumerator) {
    return owner.StartTask(std::move(enumerator));
}

Platform::TaskHandle VexaUtil::StartCoroutineMaybeInEditMode(Platform::Component& owner,
                                                             Platform::Task enumerator) {
    return StartCoroutine(owner, std::move(enumerator));
}

std::vector<std::string> VexaUtil::FindLocations(const std::vector<std::string>& paths) {
    std::vector<std::string> locations;
    // Keeps the order of first appearance: {a, b, a} with b unknown gives {a}. The loading task
    // matches assets to keys by their position in this list.
    for (const std::string& path : paths) {
        if (std::ranges::find(locations, path) == locations.end() &&
            Platform::Assets::Exists(path)) {
            locations.push_back(path);
        }
    }
    return locations;
}

}  // namespace QELM
