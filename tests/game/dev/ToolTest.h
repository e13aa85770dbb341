#pragma once

#include <gmock/gmock.h>

#include <cstdlib>

#include "engine/bridge/loading/LevelSource.h"
#include "game/app/GameTypes.h"
#include "game/shell/Names.h"
#include "platform/scene/Scenes.h"
#include "platform/ui/widgets/Label.h"
#include "tests/support/UiTest.h"

namespace QELM::TarnWick {

/// A development build with the game's own assets, a home of its own and, at first, no server.
class ToolTest : public Tests::UiTest {
protected:
    ToolTest() {
        Platform::Settings::Current() = {.Development = true, .FrameTime = FrameSeconds};
        setenv("XDG_DATA_HOME", Home.Path().c_str(), 1);
        UseServer("");
        RegisterGameTypes();
    }

    void TearDown() override {
        UiTest::TearDown();
        Engine::OverridingLevelSource.reset();
    }

    static void UseServer(const std::string& url) { setenv("TARNWICK_DEV_SERVER", url.c_str(), 1); }

    static void Open(std::string_view scene) {
        Platform::Scenes::LoadNow(scene);
        RunFrames(12);
    }

    static std::string TextOf(std::string_view path) { return Get<Ui::Label>(path).Text(); }

    /// The texts of the shown labels below that object, from the top down.
    static std::vector<std::string> TextsBelow(std::string_view path) {
        std::vector<std::string> texts;
        for (const auto* label :
             Get<Transform>(path).Owner().GetComponentsInChildren<Ui::Label>()) {
            texts.push_back(label->Text());
        }
        return texts;
    }

    /// Clicks the shown label whose text starts so.
    static void ClickText(std::string_view start) {
        for (const auto* label : SceneObject::FindComponents<Ui::Label>()) {
            if (label->Text().starts_with(start)) {
                return Click(label->GetComponent<Ui::RectTransform>()->ScreenRect().Center());
            }
        }
        ADD_FAILURE() << "Nothing reads " << start;
    }

    Tests::TemporaryFolder Home;
};

}  // namespace QELM::TarnWick
