/*
 * Plays mouse, touch and key input against a camera rig and checks where the view ends up and
 * which events reach the simulation. Scripted entries enter the input system, the input controller
 * reads them and either moves the rig or queues events in the local input system. The fixture
 * builds the rig, but input has no effect on it until Begin has skipped the opening zoom and
 * connected the controller. The last test covers the developer switches, which work without any of
 * this.
 */
#include "engine/bridge/controls/DebugToggle.h"
#include "engine/bridge/controls/InputController.h"
#include "engine/bridge/controls/ViewFootprint.h"
#include "engine/simulation/hooks/DebugSwitches.h"
#include "engine/simulation/input/LocalInputSystem.h"
#include "platform/input/InputScript.h"
#include "platform/render/RenderTypes.h"
#include "platform/services/Preferences.h"
#include "platform/ui/Ui.h"
#include "tests/support/SceneTest.h"

namespace QELM::Engine {
namespace {

namespace Input = Platform::Input;

class ControlsTest : public Tests::SceneTest {
protected:
    // The types have to be registered before Build, which looks up the components by the names in
    // the text.
    ControlsTest() {
        Input::Reset();
        Platform::RegisterRenderTypes();
        Platform::Ui::RegisterUiTypes();
        Platform::RegisterTypes<CameraController, DebugToggle>();
        m_rig = Build(R"({
            "Position": [15.5, 0, 15.5], "Rotation": [51, 0, 0],
            "Components": {"CameraController": {"Camera": "Eye"}},
            "Children": [{"Name": "Eye", "Tag": "MainCamera", "Position": [0, 0, -30],
                          "Components": {"Camera": {"FieldOfView": 21}}}]})")
                    .GetComponent<CameraController>();
        m_rig->Initialize();
    }

    /// Past the opening zoom, and reading input.
    void Begin() {
        // Set before SetLoadFinished, because that call sets the opening zoom going.
        m_rig->SkipIntroSequence = true;
        m_rig->SetLoadFinished(true);
        InputController& input = Make<InputController>();
        input.CameraController = m_rig;
        input.LocalInputSystem = &m_localInput;
        RunFrames(3);
    }

    /// Plays the entries of an input file, each in a frame of its own.
    void Play(std::initializer_list<const char*> entries) {
        for (const char* entry : entries) {
            Platform::InputScript::Parse(fmt::format(R"([{{"frame": 1, {}}}])", entry), "").Feed(1);
            RunFrames();
        }
    }

    // Follows the pixel's ray to the ground at height 0 and gives the point in ground coordinates.
    // Comparing it before and after a move tells whether the same ground is still under the
    // cursor.
    Vector2 GroundAt(Vector2 pixel) const {
        return PlaneHit(m_rig->Camera->ScreenPointToRay(pixel), 0).Point;
    }
    ViewFootprint View() const { return {*m_rig->Camera, 0}; }

    std::vector<InputEventType> Queued() const {
        std::vector<InputEventType> types;
        for (const InputEvent& event : m_localInput.PendingEvents()) {
            types.push_back(event.Type);
        }
        return types;
    }

    // Opens an input frame in the input phase of each frame, so tests need not do it themselves.
    Platform::FrameHook m_readInput{Platform::Phase::Input, Input::BeginFrame};
    Platform::Handle<CameraController> m_rig;
    LocalInputSystem m_localInput;
};

TEST_F(ControlsTest, TheOpeningZoomHoldsThenEasesInAndIgnoresThePlayer) {
    const float rest = m_rig->Distance;
    m_rig->SetLoadFinished(true);
    RunSeconds(1);
    EXPECT_FLOAT_EQ(m_rig->Distance, rest + 6);
    // This must be ignored while the opening runs; otherwise the distance two seconds later, with
    // a quarter of the extra 6 left, would be off by the zoom.
    m_rig->DirectZoom(5);
    RunSeconds(2);
    EXPECT_NEAR(m_rig->Distance, rest + 1.5f, 0.05f);
    RunSeconds(2.1f);
    EXPECT_FALSE(m_rig->BlockInputControl());
    EXPECT_NEAR(View().FarWidth(), m_rig->VisibleAreaWidth, 0.01f);
}

TEST_F(ControlsTest, TheWheelZoomsAtTheCursorAndSpringsBackFromTheNearLimit) {
    Begin();
    const float before = m_rig->Distance;
    const Vector2 spot = GroundAt({800, 300});
    Play({R"("move": [800, 300])", R"("wheel": 1)"});
    RunSeconds(1);
    EXPECT_NEAR(m_rig->Distance, before - 5, 0.2f);
    EXPECT_LT(Platform::Distance(GroundAt({800, 300}), spot), 0.01f);

    // With the key held, the view may rest beyond the near limit by the bounce length. It springs
    // back to the limit only after the key is let go.
    Play({R"("keyDown": "LeftShift")", R"("wheel": 9)"});
    RunSeconds(1);
    EXPECT_NEAR(m_rig->Distance, m_rig->MinDistance - m_rig->ZoomBounceLength, 0.05f);
    Play({R"("keyUp": "LeftShift")"});
    RunSeconds(3);
    EXPECT_NEAR(m_rig->Distance, m_rig->MinDistance, 0.01f);
}

TEST_F(ControlsTest, ADragKeepsTheGroundUnderTheCursorAndTheViewInsideTheArea) {
    Begin();
    // At the resting distance the view is as wide as the visible area and has no room to pan.
    // Going closer makes some.
    m_rig->DirectZoom(15);
    RunFrames();
    const Vector2 spot = GroundAt({600, 300});
    Play({R"("mouseDown": [600, 300], "button": "Middle")", R"("move": [700, 350])"});
    RunSeconds(0.5f);
    EXPECT_LT(Platform::Distance(GroundAt({700, 350}), spot), 0.01f);

    // A push far larger than the area, so the view comes to rest in its corner. The area is
    // centred on the rig's starting point, 15.5, which puts the upper edge at 15.5 plus half its
    // height.
    m_rig->AddPanMoveForce({-100, 0, 100});
    RunSeconds(0.5f);
    EXPECT_NEAR(View().TopLeft.x, 0.5f, 0.01f);
    EXPECT_NEAR(View().TopLeft.y, 15.5f + m_rig->VisibleAreaHeight / 2, 0.01f);
}

TEST_F(ControlsTest, ATowerNearTheEdgeGetsRoomForItsMenu) {
    Begin();
    m_rig->DirectZoom(15);
    RunFrames();
    const Vector3 tower = Platform::FromGround(GroundAt({1230, 360}));
    m_rig->AdjustForTowerMenu(tower);
    RunSeconds(0.5f);
    // The tower stood at x = 1230, so the view has shifted by 60 pixels to leave room on its side.
    EXPECT_NEAR(m_rig->Camera->WorldToScreenPoint(tower).x, 1170, 1);
}

TEST_F(ControlsTest, ASmoothMoveOrZoomTakesOverFromTheOneUnderWay) {
    Begin();
    // Long ones first: were they left running, they would pull the view back once the short ones
    // end, and a script that moves the camera in a loop would heap them up.
    m_rig->SetFocusSmooth(12, 12, 10);
    m_rig->ZoomToSmooth(40, 10);
    RunFrames();
    m_rig->SetFocusSmooth(16, 17, 0.2f);
    m_rig->ZoomToSmooth(25, 0.2f);
    RunSeconds(1);
    EXPECT_NEAR(m_rig->FocalPoint.x, 16, 0.01f);
    EXPECT_NEAR(m_rig->FocalPoint.y, 17, 0.01f);
    EXPECT_NEAR(m_rig->Distance, 25, 0.1f);
}

TEST_F(ControlsTest, OneFingerGoesToTheSimulationAndTwoToTheCamera) {
    // Touches are to be read as fingers, so the mouse is taken away before the controller starts.
    Input::SetMousePresent(false);
    Begin();
    const float before = m_rig->Distance;
    Play({R"("touchDown": [600, 300])", R"("touchMove": [600.5, 300.5])",
          R"("touchMove": [590, 300])", R"("touchDown": [700, 300], "finger": 1)",
          R"("touchMove": [720, 300], "finger": 1)", R"("touchUp": [720, 300], "finger": 1)",
          R"("touchMove": [580, 300])", R"("touchUp": [580, 300])"});
    using enum InputEventType;
    // The half-pixel move is too small and arrives as Invalid. While the second finger is down
    // nothing is queued, and the fingers going from 110 to 130 pixels apart zoom instead. The last
    // move and the lift go to the simulation again.
    EXPECT_EQ(Queued(), (std::vector{TouchDown, Invalid, TouchMove, TouchMove, TouchUp}));
    EXPECT_LT(m_rig->Distance, before - 1);

    const InputEvent& afterPinch = m_localInput.PendingEvents()[3];
    // The first move after the pinch starts from its own position, so the simulation sees no jump
    // from where the finger was before.
    EXPECT_EQ(afterPinch.RayDirectionLast, afterPinch.RayDirection);
}

TEST_F(ControlsTest, EachMouseButtonReportsItsPressHoldAndRelease) {
    Begin();
    Play({R"("move": [5, 5])", R"("mouseDown": [5, 5])",
          R"("mouseDown": [5, 5], "button": "Right")", R"("mouseUp": [5, 5])",
          R"("mouseUp": [5, 5], "button": "Right")"});
    RunFrames();
    using enum InputEventType;
    // A held button reports MouseMove in each frame, left before right. In the third frame the
    // left is held and the right goes down; in the fourth the left comes up and the right is held.
    // The idle frame at the end adds nothing.
    EXPECT_EQ(Queued(),
              (std::vector{MouseMove, MouseLeftButtonDown, MouseMove, MouseRightButtonDown,
                           MouseLeftButtonUp, MouseMove, MouseRightButtonUp}));
}

TEST_F(ControlsTest, DeveloperSwitchesAreRememberedAndGoWithTheirPanel) {
    // Stored before the panel is built, so the toggle comes up switched on and passes that on to
    // the waypoint switch.
    Platform::Preferences::SetInt("DebugToggle/Lanes", 1);
    Platform::SceneObject& panel = Build(R"({
        "Components": {"DebugToggle": {"TrackingToggles": ["Lanes"]}},
        "Children": [{"Name": "Lanes",
                      "Components": {"Toggle": {"OnValueChanged": "/:DebugToggle.SetDrawWaypoints"}}}]})");
    EXPECT_TRUE(DebugSwitches::Current().DrawWaypoints);
    panel.GetComponentInChildren<Platform::Ui::Toggle>()->SetIsOn(false);
    EXPECT_FALSE(DebugSwitches::Current().Any());
    // The default of -1 tells a stored 0 from a missing entry.
    EXPECT_EQ(Platform::Preferences::GetInt("DebugToggle/Lanes", -1), 0);

    panel.GetComponent<DebugToggle>()->WinButton();
    // The switches outlive the panel object, so it has to clear the flag it set as it goes.
    Platform::DestroyNow(panel);
    EXPECT_FALSE(DebugSwitches::Current().WinFlag);
}

}  // namespace
}  // namespace QELM::Engine
