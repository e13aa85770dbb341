#pragma once

#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "tests/support/SceneTest.h"

namespace Tests {

/// A scene test that works widgets through the same path as a player's input.
class UiTest : public SceneTest {
protected:
    UiTest() {
        Platform::Ui::RegisterUiTypes();
        Platform::Input::Reset();
    }

    /// Runs a frame for each event.
    static void Play(std::initializer_list<Platform::InputEvent> events) {
        for (const Platform::InputEvent& event : events) {
            Platform::Input::Queue(event);
            RunFrames();
        }
    }

    static void Click(Platform::Vector2 point) {
        Platform::Input::Queue(Platform::MouseMoveEvent{point});
        Play({Platform::MouseButtonEvent{.Down = true}, Platform::MouseButtonEvent{.Down = false}});
    }

    /// In the middle of the active object at that path, as for `SceneObject::Find`.
    static void Click(std::string_view path) { Click(ScreenRectOf(path).Center()); }

    static void Press(Platform::Key key) {
        Play({Platform::KeyEvent{key, true}, Platform::KeyEvent{key, false}});
    }

    /// Throws when there is no such active object, or it has no such component.
    template <typename T>
    static T& Get(std::string_view path) {
        const Platform::SceneObject* object = Platform::SceneObject::Find(path);
        T* component = object ? object->GetComponent<T>() : nullptr;
        if (!component) {
            throw Platform::KeyNotFoundError("Nothing suitable is active at " + std::string(path));
        }
        return *component;
    }

    static Platform::Rect ScreenRectOf(std::string_view path) {
        return Get<Platform::Ui::RectTransform>(path).ScreenRect();
    }

private:
    Platform::FrameHook m_input{Platform::Phase::Input, Platform::Input::BeginFrame};
};

}  // namespace Tests
