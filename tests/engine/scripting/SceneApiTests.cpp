/*
 * Checks the script calls that drive the HUD and the camera. One scene object plays both parts and
 * logs what it is asked to do; the fixture's log listener gathers those lines beside the script's
 * own prints, so TakePrinted shows both in the order they happened. Calls that open frames inside
 * the simulation are checked on the UI state system instead, and need no scene. Start has to come
 * before any use of the battle or the scripting system, since it creates them.
 */
#include <fmt/ranges.h>

#include "engine/simulation/ui/AbilitiesFrame.h"
#include "engine/simulation/ui/UiStateSystem.h"
#include "engine/simulation/ui/UnitStatusFrame.h"
#include "tests/engine/scripting/ScriptTest.h"

namespace QELM::Engine {
namespace {

/// Logs each call that it gets, as its name and arguments.
struct EchoScene final : ScriptHud, ScriptCamera {
    using Text = const std::string&;
    using Texts = const std::vector<std::string>&;

    template <typename... Arguments>
    static void Echo(const char* name, const Arguments&... arguments) {
        // The fold starts from the name and appends each argument with a space before it, so
        // ("ZoomToSmooth", 30, 2) gives "ZoomToSmooth 30 2", and no arguments give the bare name.
        // The inner brackets belong to the fold expression and cannot be dropped.
        Log::Info((std::string(name) + ... + fmt::format(" {}", arguments)));
    }

    std::string CurrentLevel() const override { return "World/Level"; }
    std::string CurrentLevelName() const override { return "Name"; }
    // __func__ is the name of the method that the host called, so an expected line shows which one
    // was reached, even where the script's method has another name.
    void ShowMessage(Text title, Text content, Text button, Texts images) override {
        Echo(__func__, title, content, button, images);
    }
    void ShowScreenMask() override { Echo(__func__); }
    void HideScreenMask() override { Echo(__func__); }
    void UpdateDropDownOptions(Texts values) override { Echo(__func__, values); }
    // Instead of logging, this calls straight back into the script while the script's own call is
    // still running. Script must be set first, as it starts out null.
    void UpdateInputField(Text text) override { Script->OnMessage("InputField", text); }
    void ShowCallWaveIndicators() override { Echo(__func__); }
    void HideCallWaveIndicators() override { Echo(__func__); }
    void HideFastForwardButton() override { Echo(__func__); }
    void DisableQuitButton() override { Echo(__func__); }
    void ShowShipSpellMenu(bool animated) override { Echo(__func__, animated); }
    void HideShipSpellMenu(bool animated) override { Echo(__func__, animated); }
    void UnblockShipSpell(int ability) override { Echo(__func__, ability); }
    void BlockAllShipSpells() override { Echo(__func__); }
    void UnblockAllShipSpells() override { Echo(__func__); }
    void ShowWaveIndicatorHelper() override { Echo(__func__); }
    void HideWaveIndicatorHelper() override { Echo(__func__); }
    // The three coordinates are logged apart, which shows that the script's (1, 2) arrives as x 1
    // and z 2, with a height of 0.
    void ShowPositionHelper(const Vector3& at) override { Echo(__func__, at.x, at.y, at.z); }
    void HidePositionHelper() override { Echo(__func__); }
    // The entity is left out of the line, so a test sees just the ability id.
    void ShowTowerMenuHelper(Entity, int ability) override { Echo(__func__, ability); }
    void HideTowerMenuHelper() override { Echo(__func__); }
    void ShowShipSpellHelper(Entity, int ability) override { Echo(__func__, ability); }
    void HideShipSpellHelper() override { Echo(__func__); }
    void ShowHeroClickHelper(int slot, bool on) override { Echo(__func__, slot, on); }
    void ShowHeroSkillClickHelper(int slot, bool on) override { Echo(__func__, slot, on); }
    void ShowMessageClickHelper(bool on) override { Echo(__func__, on); }
    void ShowVictoryContinueHelper() override { Echo(__func__); }
    void ShowDefeatReplayHelper() override { Echo(__func__); }

    void SetFocusSmooth(float x, float y, float time) override { Echo(__func__, x, y, time); }
    void ZoomToSmooth(float distance, float time) override { Echo(__func__, distance, time); }
    void SetBlockInput(bool blocked) override { Echo(__func__, blocked); }
    // The camera's answers all differ from one another, so that a mixed-up getter shows in the
    // printed line.
    float GetMaxDistance() const override { return 45; }
    float GetMinDistance() const override { return 20; }
    Vector2 GetCurrentFocalPoint() const override { return {1, 2}; }
    Vector2 GetVisibleAreaCenter() const override { return {3, 4}; }
    float GetVisibleAreaWidth() const override { return 32; }
    float GetVisibleAreaHeight() const override { return 18; }
    // A difference depends on the order of its operands: (9, 2) gives 7, while swapped coordinates
    // would give -7.
    float GetTargetPointMaxDistance(Vector2 point) const override { return point.x - point.y; }

    // Not owned. It can be set only after Start, which creates the scripting system.
    ScriptingSystem* Script = nullptr;
};

class ScriptSceneApi : public ScriptTest {
protected:
    void StartInScene(const std::string& script) { Start(script, {&scene, &scene}); }
    UiStateSystem& Ui() { return battle->System<UiStateSystem>(); }

    // Gives null when the unit has no frame of that type, which the tests use to see that one was
    // closed.
    UnitStatusFrame* StatusFrame(std::string_view unit, int typeId) {
        return Ui().GetUnitStatusFrame(UnitStatusMode::Unit, Only(unit), typeId);
    }

    EchoScene scene;
};

TEST_F(ScriptSceneApi, CallsReachTheHudAndTheCamera) {
    // The pairs also pin the defaults and conversions. A missing or nil button text becomes "Got
    // It!", the ability name "zap" becomes its id 1, and a smooth camera move without a time takes
    // 1. The distance of 1e5 passes through unchanged, although the scene gives 45 as its maximum.
    const std::pair<const char*, const char*> cases[] = {
        {"ShowMessage('t', 'c')", "ShowMessage t c Got It! []"},
        {"ShowMessage('t', 'c', nil, 'b')", R"(ShowMessage t c Got It! ["b"])"},
        {"ShowMessageWithButtonText('t', 'c', 'Go', 'a', 'b', 'c')",
         R"(ShowMessage t c Go ["a", "b", "c"])"},
        {"UpdateDropDownOptions {'x', 'y'}", R"(UpdateDropDownOptions ["x", "y"])"},
        {"ShowPositionHelper(1, 2)", "ShowPositionHelper 1 0 2"},
        {"ShowTowerMenuHelper(QELM.UnitNull, 'zap')", "ShowTowerMenuHelper 1"},
        {"ShowShipSpellHelper(QELM.UnitNull, 'zap')", "ShowShipSpellHelper 1"},
        {"UnblockShipSpell('zap')", "UnblockShipSpell 1"},
        {"ShowHeroHelper(2)", "ShowHeroClickHelper 2 true"},
        {"HideHeroSkillHelper(1)", "ShowHeroSkillClickHelper 1 false"},
        {"HideMessageClickHelper()", "ShowMessageClickHelper false"},
        {"ShowShipSpellMenuAnimated()", "ShowShipSpellMenu true"},
        {"DisableQuitButton()", "DisableQuitButton"},
        {"SetCameraFocusSmooth(3, 4)", "SetFocusSmooth 3 4 1"},
        {"SetCameraDistanceSmoothOvertime(30, 2)", "ZoomToSmooth 30 2"},
        {"SetCameraDistanceSmooth(1e5)", "ZoomToSmooth 100000 1"},
        {"BlockCameraInput(true)", "SetBlockInput true"},
    };
    for (const auto& [call, echo] : cases) {
        StartInScene(std::string("QELM.") + call);
        // The match is on the whole output, so a call that logged anything more would fail as
        // well.
        EXPECT_THAT(TakePrinted(), ElementsAre(echo));
    }
}

TEST_F(ScriptSceneApi, ReadsTheLevelAndTheCamera) {
    // The second line reads, in order, the minimum 20, the maximum 45, the width 32, the height
    // 18, the focal point's y of 2, the centre's x of 3, and 9 - 2 = 7.
    StartInScene(R"(print(QELM.GetLevel(), QELM.GetLevelName())
        print(QELM.GetCameraMinDistance(), QELM.GetCameraMaxDistance(), QELM.GetCameraBoundsWidth(),
              QELM.GetCameraBoundsHeight(), QELM.GetCameraCurrentFocalPoint().y,
              QELM.GetCameraBoundsCenterPoint().x, QELM.GetCameraTargetPointMaxDistance(9, 2)))");
    EXPECT_THAT(TakePrinted(), ElementsAre("World/Level Name", "20 45 32 18 2 3 7"));
}

TEST_F(ScriptSceneApi, TheInputFieldMayCallBackIntoTheScript) {
    StartInScene(R"(function OnMessage(sender, text) print(sender, text) error("inner") end
                    function Fill() QELM.UpdateInputField("hello") print("went on") end)");
    // This has to stand between the two calls: Start has just built the scripting system, and Fill
    // will need the pointer.
    scene.Script = &*scripting;
    // Fill calls the scene, which calls OnMessage, which prints and then fails. The inner call is
    // guarded by itself, so its error is logged there and does not unwind Fill, which still prints
    // "went on".
    scripting->CallFunction("Fill");
    EXPECT_THAT(TakePrinted(), ElementsAre("InputField hello", "went on"));
    EXPECT_THAT(TakeErrors(), ElementsAre("Script execution error: Trigger.txt:1: inner"));
}

TEST_F(ScriptSceneApi, CutsHudTextsAndBoundsTheQueueWarningOncePerMethod) {
    // The three rounds pass six long texts to ShowSpeechBubble and three to ShowMessage, but each
    // method warns once. The cut applies every time, as the three shortened messages show. The
    // 10001 hide commands are one more than the queue's limit by themselves.
    StartInScene(R"(keep = QELM.FindUnit("keep")
        local long = string.rep("x", 5000)
        for _ = 1, 3 do
            QELM.ShowSpeechBubble(keep, 400, long, long)
            QELM.ShowMessage("t", long)
        end
        for _ = 1, 10001 do QELM.HideUnitStatusUi(4, keep) end
        QELM.UpdateDropDownOptions {long})");
    const std::string kept(4096, 'x');
    // The bubble must still be there with its cut texts, so overrunning the queue does not throw
    // away what was asked for before.
    const UnitStatusFrame* bubble = StatusFrame("keep", 6);
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->SpeechBubbleAttributes->Text, kept);
    EXPECT_EQ(bubble->SpeechBubbleAttributes->Title, kept);
    const std::string message = "ShowMessage t " + kept + " Got It! []";
    // The warnings are logged below the error level, so they arrive among the printed lines, each
    // ahead of the output of the call that caused it.
    EXPECT_THAT(
        TakePrinted(),
        ElementsAre(StartsWith("ShowSpeechBubble: a text of 5000 bytes is cut to its first 4096"),
                    StartsWith("ShowMessage: a text of 5000 bytes"), message, message, message,
                    StartsWith("HideUnitStatusUi: more than 10000 HUD commands"),
                    StartsWith("UpdateDropDownOptions: a text of 5000 bytes"),
                    "UpdateDropDownOptions [\"" + kept + "\"]"));
}

TEST_F(ScriptSceneApi, OpensAndClosesFrames) {
    // The first bubble call takes the content before the title and the second the title before the
    // content, so both units must end up with the same two texts.
    Start(R"(keep, mage = QELM.FindUnit("keep"), QELM.CreateUnit(1, 1, "mage", 0, 0)
             QELM.ShowSpeechBubble(keep, 400, "content", "title")
             QELM.ShowSpeechBubbleWithTitle(mage, "title", "content")
             QELM.ShowShipHealthBar(keep)
             QELM.ShowUnitStatusUiInSlot(3, mage, 2)
             QELM.ShowAbilitiesUiInSlot(2, mage, 1)
             QELM.ShowFeedbackMessage("careful")
             function Later()
                 QELM.OnUnitSpawning(mage, 12)
                 QELM.HideSpeechBubble(keep)
                 QELM.HideAbilitiesUi(2, mage)
             end)");
    // Ability frames are not found by StatusFrame, so this walks all the frames and counts those
    // of type 2 in slot 1, the numbers given to ShowAbilitiesUiInSlot. Frames of another class
    // fail the cast and are passed over.
    const auto skillFrames = [this] {
        return std::ranges::count_if(Ui().UiFrames(), [](const auto& entry) {
            const auto* frame = dynamic_cast<const AbilitiesFrame*>(entry.second.get());
            return frame && frame->TypeId == 2 && frame->UiSlotKey == 1;
        });
    };
    for (const char* unit : {"keep", "mage"}) {
        const UnitStatusFrame* bubble = StatusFrame(unit, 6);
        ASSERT_TRUE(bubble);
        EXPECT_EQ(bubble->SpeechBubbleWidth(), 400);
        EXPECT_EQ(bubble->SpeechBubbleAttributes->Title, "title");
        EXPECT_EQ(bubble->SpeechBubbleAttributes->Text, "content");
    }
    // The frames are dereferenced below, so the test has to stop here if either is missing.
    ASSERT_TRUE(StatusFrame("keep", 0) && StatusFrame("mage", 3));
    EXPECT_EQ(StatusFrame("keep", 0)->Property, 1);
    EXPECT_EQ(StatusFrame("mage", 3)->UiSlotKey, 2);
    EXPECT_EQ(skillFrames(), 1);
    EXPECT_EQ(Ui().UserFeedbackMessage(), "careful");

    scripting->CallFunction("Later");
    // A frame is played before the results are read, so that what Later asked for can take effect.
    battle->Step();
    // The respawn time lands on the status frame that the mage was given above; a unit without one
    // gets an error line instead.
    EXPECT_EQ(StatusFrame("mage", 3)->RespawnDuration, 12);
    EXPECT_FALSE(StatusFrame("keep", 6));
    EXPECT_EQ(skillFrames(), 0);
}

}  // namespace
}  // namespace QELM::Engine
