#include <gmock/gmock.h>

#include "platform/ui/events/EventSystem.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Dropdown.h"
#include "platform/ui/widgets/Group.h"
#include "platform/ui/widgets/InputField.h"
#include "platform/ui/widgets/Toggle.h"
#include "tests/support/UiTest.h"

namespace Platform::Ui {
namespace {

using testing::ElementsAre;

constexpr Vector2 Middle{640, 360};
constexpr Vector2 Outside{10, 10};

class ControlTest : public Tests::UiTest {
protected:
    /// One of the shipped templates, in the middle of the screen.
    SceneObject& Add(std::string_view name, Transform* parent = nullptr) {
        return InstantiateAsset(fmt::format("Assets/Ui/Widgets/{}.json", name),
                                parent ? parent : &canvas);
    }

    Button& AddButton(Transform* parent = nullptr) {
        auto& button = *Add("Button", parent).GetComponent<Button>();
        button.OnClick.Add([this] { ++clicks; });
        return button;
    }

    Transform& canvas = Build(R"({"Components": {"Canvas": {}}})").GetTransform();
    int clicks = 0;
};

TEST_F(ControlTest, AClickNeedsBothPressAndReleaseOnAnInteractableButton) {
    Button& button = AddButton();
    Click(Middle);
    EXPECT_EQ(clicks, 1);

    const MouseButtonEvent down{.Down = true}, up{.Down = false};
    Play({down, MouseMoveEvent{Outside}, up});
    Play({down, MouseMoveEvent{Middle}, up});
    Play({TouchEvent{0, TouchPhase::Began, Middle}, TouchEvent{0, TouchPhase::Canceled, Middle}});
    button.SetInteractable(false);
    Click(Middle);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Input::IsPointerOverUi());
}

TEST_F(ControlTest, ATapClicksOnceThoughItAlsoActsAsTheMouse) {
    AddButton();
    Play({TouchEvent{4, TouchPhase::Began, Middle}, TouchEvent{5, TouchPhase::Began, Outside}});
    EXPECT_TRUE(Input::IsPointerOverUi(4));
    EXPECT_FALSE(Input::IsPointerOverUi(5));
    Play({TouchEvent{4, TouchPhase::Ended, Middle}, TouchEvent{5, TouchPhase::Ended, Outside}});
    RunFrames();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlTest, AButtonThatDestroysItselfStillCoversTheWorldForThatFrame) {
    Button& button = AddButton();
    button.OnClick.Add([&] { DestroyNow(button.Owner()); });
    Click(Middle);
    EXPECT_TRUE(Input::IsPointerOverUi());
    RunFrames();
    EXPECT_FALSE(Input::IsPointerOverUi());
    EXPECT_THAT(Logged.Errors(), testing::IsEmpty());
}

TEST_F(ControlTest, HitsFollowOrderTurnAndScaleButNotDepth) {
    const SceneObject& back = AddButton().Owner();
    SceneObject& front = AddButton().Owner();
    const auto hitAt = [](Vector2 point) {
        const Widget* hit = EventSystem::HitTest(point);
        return hit ? &hit->Owner() : nullptr;
    };
    front.GetTransform().SetLocalScale({1, 1, 0});
    front.GetTransform().SetLocalEulerAngles({0, 180, 90});
    EXPECT_EQ(hitAt(Middle + Vector2(0, 90)), &front);
    EXPECT_EQ(hitAt(Middle + Vector2(90, 0)), &back);
    EXPECT_EQ(hitAt(Middle), &front);

    front.GetTransform().SetLocalScale({1, 0, 1});
    EXPECT_EQ(hitAt(Middle), &back);

    canvas.Owner().AddComponent<Group>().ClickThrough = true;
    EXPECT_EQ(hitAt(Middle), nullptr);
}

TEST_F(ControlTest, WhatAClipHidesOrAGroupLetsThroughIsMissedAndWhatLiesBehindIsHit) {
    const SceneObject& back = AddButton().Owner();
    SceneObject& panel =
        Build(R"({"Components": {"RectTransform": {"Size": [100, 100]}, "Group": {"Clip": true}}})",
              &canvas);
    const SceneObject& front = AddButton(&panel.GetTransform()).Owner();
    const auto hitAt = [](Vector2 point) {
        const Widget* hit = EventSystem::HitTest(point);
        return hit ? &hit->Owner() : nullptr;
    };
    EXPECT_EQ(hitAt(Middle + Vector2(40, 0)), &front);
    // Still on the front button, but outside the panel that clips it.
    EXPECT_EQ(hitAt(Middle + Vector2(80, 0)), &back);

    panel.GetComponent<Group>()->ClickThrough = true;
    EXPECT_EQ(hitAt(Middle), &back);
}

TEST_F(ControlTest, AToggleCallsWhatItsLayoutBindsButNotWhileLoading) {
    Build(R"({"Name": "Switch", "Template": "Assets/Ui/Widgets/Toggle.json",
              "Components": {"Toggle": {"OnValueChanged": "Lamp.SetActive", "IsOn": true}},
              "Children": [{"Name": "Lamp", "Active": false}]})",
          &canvas);
    EXPECT_TRUE(SceneObject::Find("Mark"));
    EXPECT_FALSE(SceneObject::Find("Lamp"));
    Click("Switch");
    EXPECT_FALSE(SceneObject::Find("Mark"));
    Click("Box");
    EXPECT_TRUE(Get<Toggle>("Switch").IsOn());
    EXPECT_TRUE(SceneObject::Find("Lamp"));
}

TEST_F(ControlTest, AnInputFieldEditsWholeCharactersAtTheCaret) {
    auto& field = *Add("InputField").GetComponent<InputField>();
    field.CharacterLimit = 4;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
    field.OnValueChanged.Add([&](const std::string& text) { changes.push_back(text); });
    field.OnEndEdit.Add([&](const std::string& text) { ends.push_back(text); });

    Play({TextEvent{"unheard"}});
    Click(Middle);
    EXPECT_TRUE(Input::IsTextWanted());
    Play({TextEvent{"aé\n€bc"}});
    Press(Key::LeftArrow);
    Press(Key::Backspace);
    Click(Vector2(field.GetRect().ScreenRect().x + 2, Middle.y));
    Press(Key::Backspace);
    Press(Key::Delete);
    Play({TextEvent{"x"}});
    EXPECT_THAT(changes, ElementsAre("aé€b", "aéb", "éb", "xéb"));
    EXPECT_TRUE(ends.empty());

    Press(Key::Enter);
    Click(Middle);
    Click(Outside);
    EXPECT_THAT(ends, ElementsAre("xéb", "xéb"));
    EXPECT_FALSE(Input::IsTextWanted());
}

TEST_F(ControlTest, ADropdownOpensOverLaterWidgetsAndReportsOnlyChanges) {
    auto& dropdown = *Add("Dropdown").GetComponent<Dropdown>();
    AddButton().GetRect().SetOffset({0, -88});
    dropdown.SetOptions({"Easy", "Hard", "Grim"});
    std::vector<int> changes;
    dropdown.OnValueChanged.Add([&](int index) { changes.push_back(index); });

    for (const char* choice : {"Hard", "Hard", "Grim"}) {
        Click(Middle);
        Click(choice);
        EXPECT_FALSE(dropdown.IsOpen());
    }
    Click(Middle);
    Click(Outside);
    EXPECT_FALSE(dropdown.IsOpen());
    EXPECT_THAT(changes, ElementsAre(1, 2));
    EXPECT_EQ(clicks, 0);

    dropdown.SetOptions({"Only"});
    EXPECT_EQ(dropdown.Selected(), 0);
    dropdown.Open();
    DestroyNow(dropdown.Owner());
    EXPECT_FALSE(SceneObject::Find("DropdownList"));
}

TEST_F(ControlTest, AListIsDraggedByItsButtonsWithoutClickingThemAndStopsAtItsEnds) {
    Add("List").GetComponent<RectTransform>()->SetSize({300, 200});
    auto& content = Get<RectTransform>("Content");
    for (int i = 0; i < 10; ++i) {
        AddButton(&content.GetTransform());
    }
    RunFrames();
    EXPECT_FALSE(EventSystem::HitTest(Middle - Vector2(0, 130)));

    Play({TouchEvent{0, TouchPhase::Began, Middle},
          TouchEvent{0, TouchPhase::Moved, Middle + Vector2(0, 40)}});
    EXPECT_EQ(content.Offset(), Vector2(0, 40));
    Play({TouchEvent{0, TouchPhase::Ended, Middle + Vector2(0, 40)}});
    RunSeconds(2);
    EXPECT_GT(content.Offset().y, 100);
    EXPECT_EQ(clicks, 0);

    Play({MouseMoveEvent{Middle}, WheelEvent{{0, -100}}});
    EXPECT_NEAR(content.Offset().y, content.Size().y - 200, 0.01f);
    Play({WheelEvent{{0, 100}}});
    EXPECT_NEAR(content.Offset().y, 0, 0.01f);
    Click(Middle);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace Platform::Ui
