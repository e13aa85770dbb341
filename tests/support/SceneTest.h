#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "platform/assets/Assets.h"
#include "platform/core/Settings.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryFolder.h"

namespace Tests {

/// An empty scene at frame 0, with an asset root of its own ahead of the shipped ones.
class SceneTest : public testing::Test {
protected:
    static constexpr float FrameSeconds = 1.0f / 64;

    SceneTest() {
        Platform::FrameLoop::Reset();
        Platform::Assets::PushRoot(m_assets.Path());
    }

    // Objects go here, while the members of a derived fixture that they may use still exist.
    void TearDown() override {
        Platform::FrameLoop::Reset();
        Platform::Settings::Current() = m_settings;
    }

    static void RunFrames(int count = 1, float seconds = FrameSeconds) {
        for (int i = 0; i < count; ++i) {
            Platform::FrameLoop::RunFrame(seconds);
        }
    }

    static void RunSeconds(float seconds) {
        RunFrames(static_cast<int>(std::ceil(seconds / FrameSeconds)));
    }

    /// Whether `condition` came true within `limit` frames.
    static bool RunUntil(const std::function<bool()>& condition, int limit = 1000) {
        for (int i = 0; i < limit && !condition(); ++i) {
            RunFrames();
        }
        return condition();
    }

    /// A component on a new object.
    template <typename T>
    static T& Make(std::string name = "Object", Platform::Transform* parent = nullptr) {
        return Platform::SceneObject::Create(std::move(name), parent).AddComponent<T>();
    }

    /// An object from its description in JSON.
    static Platform::SceneObject& Build(std::string_view json,
                                        Platform::Transform* parent = nullptr) {
        return Platform::InstantiateJson(Platform::ParseJson(json), parent);
    }

    /// `address` starts with "Assets/".
    void WriteAsset(std::string_view address, std::string_view bytes) const {
        m_assets.Write(address.substr(address.find('/') + 1), bytes);
    }

    LogCapture Logged;

private:
    TemporaryFolder m_assets;
    Platform::Settings m_settings = Platform::Settings::Current();
};

}  // namespace Tests
