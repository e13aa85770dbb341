#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/scene/Task.h"

namespace Platform {
class Component;
}

namespace QELM {

/// The timing log, and asset loading as step-wise tasks.
///
/// A loading task calls back once a key, in the order of the keys, with null for one that the
/// catalogue does not know. It calls from within the task, so never after the task's owner is gone.
class VexaUtil {
public:
    template <typename T>
    using Callback = Platform::Assets::Callback<T>;

    /// Marks a step of loading with the frame and the time, in development builds only. A single
    /// argument is logged as it stands; with more, the first is a format.
    static void LogTiming(std::string_view format);

    template <typename First, typename... Rest>
    static void LogTiming(fmt::format_string<const First&, const Rest&...> format,
                          const First& first, const Rest&... rest) {
        LogTiming(fmt::format(format, first, rest...));
    }

    // The player has no editor, and its catalogue needs no preparing.
    static constexpr bool IsInEditMode() { return false; }
    static constexpr bool IsInEditor() { return false; }
    static constexpr bool IsInEditorPlayMode() { return false; }
    static void HackStowables() { HackeStowablesInternal(); }
    static void HackeStowablesInternal() {}

    static Platform::TaskHandle StartCoroutine(Platform::Component& owner,
                                               Platform::Task enumerator);
    static Platform::TaskHandle StartCoroutineMaybeInEditMode(Platform::Component& owner,
                                                              Platform::Task enumerator);

    template <typename T>
    static Platform::Task LoadAssetMaybeInEditMode(std::string path, Callback<T> resultCallback) {
        return LoadAssetInternal<T>(std::move(path), std::move(resultCallback));
    }

    template <typename T>
    static Platform::Task LoadAssetsMaybeInEditMode(std::vector<std::string> paths,
                                                    Callback<T> resultCallback) {
        return LoadAssetsInternal<T>(std::move(paths), std::move(resultCallback));
    }

    template <typename T>
    static Platform::Task LoadAssetUsingStowables(std::string path, Callback<T> resultCallback) {
        return LoadAssetsUsingStowables<T>({std::move(path)}, std::move(resultCallback));
    }

    /// Spends a frame on finding the assets, and another on loading them if there are any.
    template <typename T>
    static Platform::Task LoadAssetsUsingStowables(std::vector<std::string> paths,
                                                   Callback<T> resultCallback);

private:
    template <typename T>
    static Platform::Task LoadAssetInternal(std::string path, Callback<T> resultCallback) {
        return LoadAssetUsingStowables<T>(std::move(path), std::move(resultCallback));
    }

    template <typename T>
    static Platform::Task LoadAssetsInternal(std::vector<std::string> paths,
                                             Callback<T> resultCallback) {
        Platform::Task load =
            LoadAssetsUsingStowables<T>(std::move(paths), std::move(resultCallback));
        co_await std::move(load);
    }

    /// The keys that the catalogue knows, each once.
    static std::vector<std::string> FindLocations(const std::vector<std::string>& paths);
};

template <typename T>
Platform::Task VexaUtil::LoadAssetsUsingStowables(std::vector<std::string> paths,
                                                  Callback<T> resultCallback) {
    if (paths.empty()) {
        co_return;
    }
    const std::vector<std::string> locations = FindLocations(paths);
    co_await Platform::NextFrame();

    std::vector<std::shared_ptr<T>> assets;
    if (!locations.empty()) {
        const auto request = Platform::Assets::LoadAllAsync<T>(locations);
        co_await request;
        assets = request.Result();
    }
    for (const std::string& path : paths) {
        const size_t index = std::ranges::find(locations, path) - locations.begin();
        Platform::Log::Guard(
            [&] { resultCallback(index < assets.size() ? assets[index] : nullptr); });
    }
}

}  // namespace QELM
