/*
 * Drives the whole HUD through the course of a battle: endings and their statistics, pause and
 * speed, waves, messages, script controls, bars, pop-ups and the developer panel. Tests change the
 * simulation or call UiManager, run frames, and compare what is shown, logged or reported.
 * Outcomes records what the HUD tells its game controller, and Ending connects it and damages the
 * ship. Timing carries much of the meaning: a check on either side of a wait shows that something
 * was delayed, kept or removed.
 */
#include "engine/bridge/hud/waves/WaveButton.h"
#include "engine/simulation/outcome/EndGameSystem.h"
#include "platform/services/Preferences.h"
#include "tests/engine/bridge/hud/HudTest.h"
#include "tests/support/LogCapture.h"

namespace QELM::Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Keeps the calls in order but just the latest statistics, so figures of an earlier call have to
// be read before the next one.
struct Outcomes final : GameController {
    void Restart(const GameStats& stats) override { Note("restart", stats); }
    void Quit(const GameStats& stats) override { Note("quit", stats); }
    void OnDefeated(const GameStats& stats, bool hand) override {
        Note(hand ? "defeat, hand" : "defeat", stats);
    }
    void OnVictory(const GameStats& stats, bool hand) override {
        Note(hand ? "victory, hand" : "victory", stats);
    }

    void Note(std::string call, const GameStats& stats) {
        Calls.push_back(std::move(call));
        Stats = stats;
    }

    std::vector<std::string> Calls;
    GameStats Stats;
};

class Ending : public HudTest {
protected:
    Ending() {
        hud->SetGameController(&outcomes);
        // 759 of 1000 is 75.9 percent, reported as 75: the share is cut off, not rounded. The
        // status panel is opened because the HUD takes the ship's health from there.
        battle.Health(ship) = 759;
        ShowStatus(UnitStatusTypeShip, ship);
    }

    Outcomes outcomes;
    EndGameSystem& end = battle.System<EndGameSystem>();
};

TEST_F(Ending, AVictoryIsReportedOnceAfterTheWaitWithTheGoldAccountedFor) {
    // Falls count as spending, rises don't, and the frames between let the HUD see both amounts:
    // 100 to 80 books 20, the rise to 130 books nothing.
    for (const int gold : {80, 130}) {
        battle.Gold() = gold;
        RunFrames();
    }
    hud->ShowVictoryContinueHelper();
    end.RecordNumberValue("Stars", 3);
    end.EnqueueVictory();
    RunSeconds(1.4f);
    EXPECT_TRUE(outcomes.Calls.empty());
    RunSeconds(4);

    EXPECT_THAT(outcomes.Calls, ElementsAre("victory, hand"));
    EXPECT_EQ(outcomes.Stats.ShipHp, 75);
    EXPECT_EQ(outcomes.Stats.GoldUsed, 20);
    EXPECT_EQ(outcomes.Stats.GoldLeft, 130);
    EXPECT_EQ(outcomes.Stats.GameTime, battle.System<InputSystem>().GetTimeInMilliseconds());
    EXPECT_EQ(Platform::ParseJson(outcomes.Stats.ExtraEventAttributes)["Stars"], 3);
    EXPECT_TRUE(IsPaused());
}

TEST_F(Ending, GoldAtTheEndsOfItsRangeIsShownAndBookedWithoutOverflow) {
    // The drop from INT_MAX to INT_MIN is 4294967295, more than an int holds, so spending is
    // booked as INT_MAX. GoldLeft is expected at 0 although the battle ends with INT_MAX, so it is
    // no plain copy of the last amount.
    for (const int gold : {INT_MAX, INT_MIN, INT_MAX}) {
        battle.Gold() = gold;
        RunFrames();
        EXPECT_EQ(TextOf("Gold/Amount/text"), std::to_string(gold));
    }
    end.EnqueueVictory();
    RunSeconds(6);
    EXPECT_EQ(outcomes.Stats.GoldUsed, INT_MAX);
    EXPECT_EQ(outcomes.Stats.GoldLeft, 0);
}

TEST_F(Ending, ADefeatLeavesNoShipAndIsAnnouncedEvenWithoutAController) {
    hud->SetGameController(nullptr);
    // With no controller set, listeners to Reported still hear of the ending. No defeat is queued
    // in this test: the loss of the ship brings it about.
    UiManager::Reported.Add(*hud, [&](BattleEnding ending, const GameStats& stats) {
        outcomes.Note(ending == BattleEnding::Defeat ? "heard" : "wrong", stats);
    });
    // The panel keeps the last health it was told of, as it is when the ship goes down.
    battle.Entities().DestroyEntity(ship);
    RunSeconds(2);
    EXPECT_THAT(outcomes.Calls, ElementsAre("heard"));
    EXPECT_EQ(outcomes.Stats.ShipHp, 0);
}

TEST_F(Ending, ABattleGivenUpOverAMessageShowsTheResultAloneAndAsItStands) {
    hud->ShowMessage("Defend the ship!", "", "Got It!", {});
    RunSeconds(0.3f);
    ASSERT_TRUE(IsShown("MessageBoard"));
    end.EnqueueDefeat();
    RunFrames();
    // What the script says while the result comes must not come up over it.
    hud->ShowMessage("Too late", "", "Got It!", {});
    RunSeconds(2);

    EXPECT_THAT(outcomes.Calls, ElementsAre("defeat"));
    EXPECT_FALSE(IsShown("MessageBoard"));
    EXPECT_FALSE(hud->ShowsMessage());
    // The ship still stands, and no wave was called.
    EXPECT_EQ(outcomes.Stats.ShipHp, 75);
    EXPECT_EQ(outcomes.Stats.Wave, 0);
}

TEST_F(Ending, AShipAtAWholePercentageIsNotReportedOneLower) {
    // Whole percentages are where cutting off can go wrong: with doubles, 0.29 * 100 gives
    // 28.999999999999996, which would be reported as 28. Quit() reports without ending the battle,
    // so one battle serves a hundred values.
    for (int percent = 100; percent > 0; --percent) {
        battle.Health(ship) = percent * 10;
        RunFrames();
        hud->Quit();
        EXPECT_EQ(outcomes.Stats.ShipHp, percent);
    }
}

TEST_F(Ending, ThePauseMenuHoldsTheBattleAndReportsThePlayersChoice) {
    Use("PauseButton");
    EXPECT_TRUE(IsPaused());
    EXPECT_EQ(TextOf("frame_bar/text"), "The Coast Road");
    Use("btn_music");
    EXPECT_EQ(TextOf("text_music"), "Off");
    EXPECT_EQ(Platform::Preferences::GetInt("PlayMusic", 1), 0);

    Use("btn_restart");
    Use("btn_quit");
    // From here on neither restart nor quit reaches the controller, though the method names just
    // the quit button. Resume goes on working.
    hud->DisableQuitButton();
    Use("btn_restart");
    Use("btn_quit");
    EXPECT_THAT(outcomes.Calls, ElementsAre("restart", "quit"));
    EXPECT_EQ(outcomes.Stats.ShipHp, 75);

    Use("btn_resume");
    EXPECT_FALSE(IsPaused() || IsShown("PauseMenu"));
}

TEST_F(HudTest, QuickClicksOnFastForwardLeaveTheButtonItsSize) {
    Use("SpeedButton");
    EXPECT_EQ(battle.System<InputSystem>().DeltaTime(), 1.875f * FrameSeconds);
    // With the click above these make on, off, on, off: the speed ends at normal, and the two
    // events stand for the two times it was switched on. Coming without a wait, the clicks cut
    // into each other's animation, which must still end at full scale.
    Click("SpeedButton");
    Click("SpeedButton");
    Click("SpeedButton");
    RunSeconds(1);
    EXPECT_EQ(battle.System<InputSystem>().DeltaTime(), FrameSeconds);
    EXPECT_EQ(Get<Transform>("SpeedButton").LocalScale(), Vector3(1));
    EXPECT_EQ(Events("Fast Forward").size(), 2u);
}

TEST_F(HudTest, AWaveCanBeCalledEarlyForItsBonus) {
    EXPECT_EQ(TextOf("Waves/text"), "0/2");
    Use("WaveButton");
    // The button goes away with the first wave and comes back when the second can be called early.
    // Of that wave's countdown of 10 seconds, 8 are left after the wait below, hence 0.8 for
    // green.
    ASSERT_TRUE(RunUntil([] { return !IsShown("WaveButton"); }));
    ASSERT_TRUE(RunUntil([] { return IsShown("WaveButton"); }));
    EXPECT_EQ(TextOf("Waves/text"), "1/2");
    RunSeconds(2);
    EXPECT_NEAR(FillOf("fill_green"), 0.8, 0.01);
    EXPECT_NEAR(FillOf("fill_red"), 0.6, 0.01);

    hud->HideCallWaveIndicators();
    RunFrames();
    EXPECT_FALSE(IsShown("WaveButton"));
    hud->ShowCallWaveIndicators();
    RunFrames();
    Use("WaveButton");
    EXPECT_EQ(TextOf("GoldBonus"), "+20");
    // Ship_Hp is 0 because this test, unlike those of Ending, doesn't open the ship's status
    // panel.
    EXPECT_EQ(Events("Wave Start").back(),
              R"({"Wave":2,"Stage":"Test","Ship_Hp":0,"Type":"Call_Wave"})");
}

// The place keeps 80 from the edges: 900 becomes 720 - 80 = 640, and -50 becomes 80. Near a corner
// panel it moves further: {1280, 0} would stop at {1200, 80} but goes on to 1097. A point in the
// clear stays where it is.
TEST(WaveButton, KeepsClearOfTheEdgesAndTheCornerPanels) {
    const struct {
        Vector2 entry, place;
    } cases[] = {
        {{640, 900}, {640, 640}}, {{-50, 400}, {80, 400}}, {{0, 0}, {80, 226}},
        {{1280, 0}, {1097, 80}},  {{0, 720}, {80, 558}},   {{500, 300}, {500, 300}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WaveButton::AdjustWaveIndicator(1280, 720, c.entry), c.place)
            << c.entry.x << ", " << c.entry.y;
    }
}

TEST_F(HudTest, MessagesQueueUpAndHoldTheBattleUntilTheLastIsDismissed) {
    hud->ShowMessage("First", "", "Next", {"ship", "wave"});
    hud->ShowMessage("Second", "", "Got It!", {});
    RunSeconds(0.3f);
    EXPECT_EQ(SpriteOf("two/image02/image"), "wave");
    Use("Dialog/Frame/button");
    RunSeconds(0.3f);
    EXPECT_EQ(TextOf("Dialog/Frame/banner/text"), "Second");
    EXPECT_TRUE(IsPaused() && ActiveChildren("bg/images").empty());

    Use("Dialog/Frame/button");
    EXPECT_FALSE(IsPaused() || IsShown("MessageBoard"));
    EXPECT_THAT(Events("Dismiss Popup"), ElementsAre(HasSubstr("First"), HasSubstr("Second")));
}

TEST_F(HudTest, AMessagesPictureThatTheAtlasLacksLeavesItsPlaceEmptyWithAWarning) {
    Tests::LogCapture log;
    // The second message shows in the same frame, so nothing of the first may stay in it.
    hud->ShowMessage("Mind the sea", "", "Next", {"wave", "ship", "wave"});
    hud->ShowMessage("Mind the sky", "", "Got It!", {"ship", "dragon", "wave"});
    RunSeconds(0.3f);
    Use("Dialog/Frame/button");
    RunSeconds(0.3f);
    const std::vector<SceneObject*> shown = ActiveChildren("bg/images");
    // The number of names picks the layout, three here even though one picture is missing. The
    // first message's ship stood in the middle place, so a leftover would show up there.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->Name(), "three");
    EXPECT_EQ(SpriteOf("three/image01/image"), "ship");
    EXPECT_EQ(Get<Ui::Image>("three/image02/image").GetSprite(), nullptr);
    EXPECT_EQ(SpriteOf("three/image03/image"), "wave");
    EXPECT_THAT(log.Warnings(),
                ElementsAre(testing::AllOf(HasSubstr("\"dragon\""),
                                           HasSubstr("Atlases/Tutorial/dragon.png"))));
}

TEST_F(HudTest, AtMostAHundredMessagesWaitTheirTurn) {
    Tests::LogCapture log;
    // Message 0 is on show, 1 to 100 wait, and the last four are dropped with a single warning
    // between them. The bound of 105 in the loop below ends the test even if the board fails to
    // close.
    for (int i = 0; i < 105; ++i) {
        hud->ShowMessage(std::to_string(i), "", "Got It!", {});
    }
    RunSeconds(0.3f);
    int shown = 0;
    for (; IsShown("MessageBoard") && shown < 105; ++shown) {
        Use("Dialog/Frame/button");
        RunFrames();
    }
    EXPECT_EQ(shown, 101) << "the one shown and a hundred waiting";
    EXPECT_THAT(log.Warnings(), ElementsAre(testing::StartsWith("ShowMessage: 100 messages")));
}

TEST_F(HudTest, TheScriptHearsOfItsOwnControls) {
    battle.Data->ScriptData =
        "function OnMessage(sender, text) QELM.ShowFeedbackMessage(sender .. text) end";
    script.Initialize();
    hud->UpdateInputField("abc");
    RunFrames();
    EXPECT_EQ(TextOf("Feedback/Text"), "InputFieldabc");
    hud->UpdateDropDownOptions({"a", "b"});
    Get<Ui::Dropdown>("DropDown").SetSelected(1);
    RunFrames();
    // The dropdown sends the index counted from zero, 1 for the second option, not its text.
    EXPECT_EQ(TextOf("Feedback/Text"), "DropDown1");
    EXPECT_GT(Get<Ui::Label>("Feedback/Text").Tint().a, 0.99f);
    RunSeconds(2);
    EXPECT_EQ(Get<Ui::Label>("Feedback/Text").Tint().a, 0);
}

TEST_F(HudTest, HealthBarsShowOverTheWoundedAndAreReused) {
    const Entity first = battle.Spawn("ogre", {}, Battle::Enemy);
    RunFrames(2);
    EXPECT_FALSE(IsShown("CreepBar"));
    battle.Health(first) = 250;
    RunFrames();
    EXPECT_EQ(FillOf("CreepBar/fill"), 0.25f);
    const SceneObject* bar = SceneObject::Find("CreepBar");

    battle.Actions().EnqueueKillAction(first, first);
    RunFrames(4);
    EXPECT_FALSE(IsShown("CreepBar"));
    const Entity second = battle.Spawn("ogre", {}, Battle::Enemy);
    RunFrames(2);
    battle.Health(second) = 500;
    RunFrames();
    // The same object again: the dead ogre's bar was put back and handed to the next unit.
    EXPECT_EQ(SceneObject::Find("CreepBar"), bar);
}

TEST_F(HudTest, HealthBarsKeepToTheirUnitsAsOthersDieAndComeBackAboveAHealedOneThatMoved) {
    // The fill of each shown bar, from left to right on the screen.
    const auto fills = [] {
        std::vector<std::pair<float, float>> shown;
        for (SceneObject* bar : ActiveChildren("Bars")) {
            shown.emplace_back(bar->GetTransform().Position().x,
                               PartOf<Ui::Image>(*bar, "fill").FillAmount());
        }
        std::ranges::sort(shown);
        std::vector<float> fills;
        for (const auto& [x, fill] : shown) {
            fills.push_back(fill);
        }
        return fills;
    };
    std::vector<Entity> ogres;
    for (const int x : {-4, 0, 4}) {
        ogres.push_back(battle.Spawn("ogre", {x, 0}, Battle::Enemy));
    }
    RunFrames(2);
    for (int i = 0; i < 3; ++i) {
        // 250, 500 and 750 of 1000 give the ogres different fills, so a bar that jumps to another
        // unit after the middle one's death shows up as a wrong number.
        battle.Health(ogres[i]) = 250 * (i + 1);
    }
    RunFrames();
    EXPECT_THAT(fills(), ElementsAre(0.25f, 0.5f, 0.75f));

    battle.Actions().EnqueueKillAction(ogres[1], ogres[1]);
    battle.Health(ogres[2]) = 600;
    RunFrames(4);
    EXPECT_THAT(fills(), ElementsAre(0.25f, 0.6f));

    battle.Health(ogres[0]) = 1000;
    RunFrames();
    EXPECT_THAT(fills(), ElementsAre(0.6f));
    // The healed ogre has lost its bar and moves while it has none. Wounded again, its bar must
    // come up at the new place at once, not where it was last seen.
    battle.Position(ogres[0]) = battle.Position(ogres[2]);
    RunFrames(2);
    battle.Health(ogres[0]) = 100;
    RunFrames();
    const auto bars = ActiveChildren("Bars");
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0]->GetTransform().Position(), bars[1]->GetTransform().Position());
}

TEST_F(HudTest, BossPanelsStackShrinkAndRoundUp) {
    std::vector<Entity> bosses;
    // Percentages round up: 992 of 1000 shows 100%, and 4 shows 1% rather than 0%. When the first
    // boss dies, the second moves to the top, and the third follows below at half size.
    for (const int health : {992, 4, 500}) {
        bosses.push_back(battle.Spawn("ogre", {}, Battle::Enemy));
        RunFrames(2);
        battle.Health(bosses.back()) = health;
        ShowStatus(UnitStatusTypeBoss, bosses.back());
    }
    EXPECT_EQ(TextOf("Item/Name"), "The Ogre");
    EXPECT_EQ(TextOf("Item/HealthBar/text"), "100%");

    battle.Actions().EnqueueKillAction(ship, bosses[0]);
    RunFrames(4);
    const auto panels = ActiveChildren("BossInfo");
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_EQ(TextOf("Item/HealthBar/text"), "1%");
    EXPECT_EQ(panels[1]->GetTransform().LocalScale(), Vector3(0.5f));
    const auto& second = PartOf<Ui::RectTransform>(*panels[1]);
    EXPECT_EQ(second.Offset(), Vector2(0, -second.Size().y / 2));
}

TEST_F(HudTest, ASpeechBubbleWrapsAtItsWidthAndOutlivesItsFrameBriefly) {
    Command({.Type = UiCommandType::ShowUnitStatusUi,
             .TypeId = UnitStatusTypeSpeechBubble,
             .BindingEntity = ship,
             .Property = 200,
             .Title = "unit_ogre",
             .Text = "A sentence that is too long for one line"});
    EXPECT_EQ(TextOf("Message/Title"), "The Ogre");
    EXPECT_LE(ScreenRectOf("MaxWidth/Message").width, 200);

    // Sent without Command(), whose wait of 0.4 seconds would outlast the short time the bubble
    // stays on.
    battle.System<UiStateSystem>().EnqueueUiCommand(
        {UiCommandType::HideUnitStatusUi, UnitStatusTypeSpeechBubble, ship});
    RunFrames(2);
    EXPECT_TRUE(IsShown("SpeechBubble"));
    RunSeconds(0.2f);
    EXPECT_FALSE(IsShown("SpeechBubble"));
}

TEST_F(HudTest, GoldPopUpsSkipCrumbsAndAReusedOneStaysVisible) {
    auto& ui = battle.System<UiStateSystem>();
    // Amounts below 1 show nothing, and fractions are dropped: 16.5 reads +16. Fifteen pop-ups are
    // the limit, so the sixteenth message takes over one already on show, which must then stay
    // visible for the new amount.
    ui.AddUiMessage(UnitDeathMessage{.Bounty = 0.9});
    RunFrames();
    EXPECT_FALSE(IsShown("Bounty"));
    for (int gold = 1; gold <= 16; ++gold) {
        ui.AddUiMessage(AddGoldEffectMessage{.GoldAmount = gold + 0.5});
    }
    RunFrames(2);
    EXPECT_EQ(ActiveChildren("Bounties").size(), 15u);
    EXPECT_EQ(TextOf("Bounty"), "+16");
    RunSeconds(0.4f);
    EXPECT_FALSE(IsShown("Bounty"));
}

TEST_F(HudTest, ACommandMarkMovesWithTheNextCommandAndWaitsOutAPause) {
    hud->ShowCommandMove({1, 0, 1});
    hud->ShowCommandMove({2, 0, 2});
    hud->Pause();
    // The pause stops the mark's clock: 2 seconds pass without removing it, while 1 second after
    // Resume() does.
    RunSeconds(2);
    EXPECT_EQ(Get<Transform>("Move").Position(), Vector3(2, 0, 2));
    hud->Resume();
    RunSeconds(1);
    EXPECT_FALSE(IsShown("Move"));
}

TEST_F(HudTest, OnlyABooleanIsDevOpensTheDeveloperPanel) {
    const struct {
        Platform::Value isDev;
        bool shown;
    } cases[] = {{"true", false}, {1, false}, {true, true}};
    for (const auto& c : cases) {
        // The old HUD must be gone at once, or Find could meet its objects. The new value is set
        // before the next HUD is created, which reads it then. The case that opens the panel comes
        // last, because the steps after the loop use that HUD.
        Platform::DestroyNow(hud->Owner());
        OverridingLevelSource->DataContext =
            DataContext(Platform::Value::Record{{"IsDev", c.isDev}});
        hud = Platform::InstantiateAsset("Assets/Hud/Hud.json").GetComponent<UiManager>();
        EXPECT_EQ(IsShown("Developer"), c.shown);
    }
    hud->SetWorld(&battle.GetWorld());
    Use("Developer/Open");
    Use("ShowPlayerStatus");
    // The clicks have had their frames, yet the HUD's updates wait until it has a script as well
    // as a world.
    EXPECT_EQ(hud->UpdateCounter(), 0) << "there is no script yet";
    hud->SetScriptingSystem(&script);
    RunFrames();
    EXPECT_THAT(TextOf("PlayerStatus"), testing::StartsWith("Player gold: 100,\n GameTime: "));
}

}  // namespace
}  // namespace QELM::Engine
