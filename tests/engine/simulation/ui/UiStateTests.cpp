/*
 * Checks the frames that the UI state keeps for the HUD: which exist, what they show and when they
 * go. A test queues a command, an action or a simulated input, steps the battle and reads the
 * frames, since the queues are worked off in the step. Frames are held by instance id and updated
 * in place, so tests keep a reference to one and watch it change over several steps. Messages,
 * developer drawing and a menu with incomplete data are covered too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/simulation/core/TagSystem.h"
#include "engine/simulation/core/TowerBuildLimitSystem.h"
#include "engine/simulation/hooks/DebugCanvas.h"
#include "engine/simulation/ui/AbilitiesFrame.h"
#include "engine/simulation/ui/BattleFrames.h"
#include "engine/simulation/ui/UnitStatusFrame.h"
#include "tests/engine/simulation/Village.h"

namespace QELM::Engine {
namespace {

using enum UiCommandType;

class UiState : public Village {
protected:
    // The frames are ordered by instance id, and later frames get higher ids, so the last entry is
    // the newest. The cast to a reference throws if that frame is of another type, which fails the
    // test at once.
    template <typename Frame>
    const Frame& Newest() {
        return dynamic_cast<const Frame&>(*ui.UiFrames().rbegin()->second);
    }

    void Command(const UiCommand& command) {
        ui.EnqueueUiCommand(command);
        battle.Step();
    }

    /// The HUD walks the frames through ForEachFrame: it must meet those of UiFrames(), in order.
    void ExpectTheWalkMeetsEveryFrame() {
        // Compares addresses, not contents: the walk must hand out the very frames that are held,
        // in the same order and without gaps or repeats.
        std::vector<const UiFrame*> walked;
        ui.ForEachFrame([&](const UiFrame& frame) { walked.push_back(&frame); });
        std::vector<const UiFrame*> held;
        for (const auto& [instanceId, frame] : ui.UiFrames()) {
            held.push_back(frame.get());
        }
        EXPECT_EQ(walked, held);
    }
};

TEST_F(UiState, ABattleBeginsWithThePlayerThePanelAndTheWavesAndNoBarForHeroOrTower) {
    // Shown as 12: the fraction is cut off, not rounded up to 13.
    battle.Gold() = 12.9;
    Hover({10, 0.5});
    const auto& frames = ui.UiFrames();
    // Only ids 1 to 3 exist, so neither the hero nor the tower on the field has been given a
    // health bar.
    ASSERT_EQ(frames.size(), 3u);
    const auto& player = dynamic_cast<const PlayerFrame&>(*frames.at(1));
    EXPECT_EQ(player.PlayerGold, 12);
    EXPECT_EQ(player.MousePosition, FVector(FP(10), FP(0), FP(0.5)));
    EXPECT_EQ(player.HitActors->size(), 1u);
    EXPECT_EQ(dynamic_cast<const UnitStatusFrame&>(*frames.at(2)).Name, "tower");
    EXPECT_EQ(dynamic_cast<const WaveStatusFrame&>(*frames.at(3)).Status, SpawnStatus::Finished);
}

TEST_F(UiState, AHealthBarHasNoDetailsAndGoesWithItsUnitsLife) {
    const Entity unit = battle.Spawn("troop", {5, 5});
    battle.Step();
    const UnitStatusFrame* bar = ui.GetUnitStatusFrame(UnitStatusMode::Unit, unit, 0);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->UnitHealth.CurHealth, FP(20));
    // A bar carries the health but not the rest of the unit's data, so this field keeps its
    // initial value.
    EXPECT_EQ(bar->UnitStats.EntityState, EntityState::Uninitialized);

    battle.Actions().EnqueueKillAction(unit, unit);
    battle.Step();
    EXPECT_EQ(ui.GetUnitStatusFrame(UnitStatusMode::Unit, unit, 0), nullptr);
    EXPECT_EQ(ui.GetMessages<UnitDeathMessage>()->at(0).E, unit);
    ui.ClearUiMessages();
    // Clearing empties the list but keeps it, so the pointer is not null afterwards, unlike for a
    // type never sent.
    EXPECT_THAT(*ui.GetMessages<UnitDeathMessage>(), testing::IsEmpty());
}

TEST_F(UiState, AHealthBarsNewsChangesWithTheHealthThatItShowsAndNothingElse) {
    const Entity unit = battle.Spawn("wolf", {5, 5}, Battle::Enemy);
    battle.Step();
    // Returns the news of the only health bar, the wolf's, and checks that it names the frame it
    // came with.
    const auto news = [&] {
        std::vector<HealthBarNews> told;
        ui.ForEachFrame([](const UiFrame&) {},
                        [&](const UiFrame& frame, const HealthBarNews& bar) {
                            EXPECT_EQ(bar.InstanceId, frame.InstanceId);
                            told.push_back(bar);
                        });
        EXPECT_EQ(told.size(), 1u);
        // EXPECT_EQ does not stop the test, so an empty list needs a fallback before the element
        // is read.
        return told.empty() ? HealthBarNews{} : told[0];
    };
    const HealthBarNews first = news();
    battle.Step(2);
    // Two steps without a change of health must leave the mark as it was, so a reader can compare
    // marks to see whether to redraw.
    EXPECT_THAT(news(), testing::FieldsAre(first.InstanceId, first.HealthChangedBy));

    battle.Health(unit) = 12;
    battle.Step();
    const HealthBarNews hurt = news();
    EXPECT_GT(hurt.HealthChangedBy, first.HealthChangedBy);

    // Moves the unit alone, to show that only health advances the mark.
    battle.Position(unit) = FVector(FP(7), FP(0), FP(5));
    battle.Step(2);
    EXPECT_EQ(news().HealthChangedBy, hurt.HealthChangedBy) << "it moved, with the same health";
    ExpectTheWalkMeetsEveryFrame();
}

TEST_F(UiState, TheSelectionPanelFollowsAClickAndKeepsItsDataWhileSeveralAreSelected) {
    Command({.Type = ShowUnitStatusUi, .TypeId = 1, .UnitStatusMode = UnitStatusMode::Selected});
    // The same frame is read to the end of the test, so the panel has to follow the selection in
    // place instead of being replaced.
    const auto& panel = Newest<UnitStatusFrame>();
    battle.System<TagSystem>().AddTag(hero, 1, "wet", -1, 2);
    Click({0, 0});
    EXPECT_EQ(panel.UnitEntity, hero);
    EXPECT_EQ(panel.UnitAbilities.size(), 2u);
    EXPECT_THAT(panel.UnitTags, testing::ElementsAre(testing::FieldsAre("wet", testing::_, 2)));

    // Adds the tower to the selection, which still holds the hero: the count is 2.
    battle.Actions().EnqueueSelectUnitAction(tower);
    battle.Step();
    EXPECT_EQ(panel.UnitCount, 2);
    EXPECT_TRUE(panel.UnitEntity.IsNull());
    // With several units selected the entity is null but the old name stays, so the name alone
    // does not tell that one unit is shown.
    EXPECT_EQ(panel.Name, "hero");
}

TEST_F(UiState, ShowingAgainChangesNothingUntilTheFrameHasBeenHidden) {
    const auto bubble = [&](UiCommandType type, std::string text) {
        Command({.Type = type, .TypeId = 6, .BindingEntity = hero, .Text = text});
    };
    bubble(ShowUnitStatusUi, "first");
    // Showing a bubble that is already there is ignored, even with a new text.
    bubble(ShowUnitStatusUi, "second");
    EXPECT_EQ(Newest<UnitStatusFrame>().SpeechBubbleAttributes->Text, "first");
    bubble(HideUnitStatusUi, "");
    bubble(ShowUnitStatusUi, "third");
    EXPECT_EQ(Newest<UnitStatusFrame>().SpeechBubbleAttributes->Text, "third");
    // The battle begins with frames 1 to 3 and the first bubble is 4. The ignored request used up
    // no id, and the id of the hidden bubble is not reused, so the third one is 5.
    EXPECT_EQ(Newest<UnitStatusFrame>().InstanceId, 5);
}

TEST_F(UiState, ATowerMenuShowsCostsAndLimitsAndFollowsTheMorph) {
    Command({.Type = ShowAbilitiesUi, .BindingEntity = tower});
    const auto& menu = Newest<AbilitiesFrame>();
    EXPECT_THAT(menu.AbilityCosts, testing::ElementsAre(FP(150), FP(0)));
    EXPECT_EQ(menu.AbilityLocalStates[0].AffinityIndex, 4);
    // This pointer is read again after the morph and even after the tower is gone, so the limit
    // must live outside the menu.
    const BuildLimit* limit = menu.AbilityLocalStates[0].BuildLimit;
    ASSERT_NE(limit, nullptr);
    EXPECT_EQ(limit->Available(), 1);

    // Exactly the cost of the morph, so having just enough gold must suffice.
    battle.Gold() = 150;
    PressButton(InputEventType::UseAbilityForUnit, tower, "TowerMorph");
    battle.Step(2);
    EXPECT_EQ(menu.Info->Name, "keep");
    // The morph took the one place that was available.
    EXPECT_TRUE(limit->Limited());
    PressButton(InputEventType::ActivateAbilityForUnit, tower, "Rally");
    ASSERT_EQ(menu.AbilityLocalStates.size(), 1u);
    EXPECT_TRUE(menu.AbilityLocalStates[0].IsActivated);

    // Removing the tower also removes its menu, so the menu reference must not be read from here
    // on. The limit gets its place back: Built returns to 0.
    battle.Actions().EnqueueRemoveUnitAction(tower, tower);
    battle.Step();
    EXPECT_EQ(ui.UiFrames().size(), 3u);
    ExpectTheWalkMeetsEveryFrame();
    EXPECT_EQ(limit->Built, 0);
}

TEST_F(UiState, FeedbackIsNewForOneFrame) {
    ui.SetUserFeedbackMessage("first");
    // Both messages come before the same step, so the later one replaces the earlier.
    ui.SetUserFeedbackMessage("second");
    battle.Step();
    const auto& line = Newest<UserFeedbackFrame>();
    EXPECT_TRUE(line.IsSet);
    // One step later the message is no longer marked as new, but its text stays.
    battle.Step();
    EXPECT_FALSE(line.IsSet);
    EXPECT_EQ(line.Message, "second");
}

TEST_F(UiState, ABadCommandFailsOnceAndLosesNoOther) {
    // The default command has the type Invalid and is queued before a good one, so an error that
    // ended the work on the queue would lose the second.
    ui.EnqueueUiCommand({});
    Command({.Type = HideWaveStatusUi});
    // A further step shows that the bad command is not tried again: there is still just one error.
    battle.Step();
    EXPECT_THAT(battle.Logged.Errors(),
                testing::ElementsAre(testing::HasSubstr("Unhandled UI command type Invalid")));
    // One less than the three frames of the start, as the wave status was hidden.
    EXPECT_EQ(ui.UiFrames().size(), 2u);
    ExpectTheWalkMeetsEveryFrame();
    battle.Logged.Clear();
}

TEST_F(UiState, TheDevelopersSwitchesChooseWhatIsDrawn) {
    // Records the colours of the one-frame circles and spheres; the other overrides are there only
    // because the interface demands them.
    struct final : DebugCanvas {
        void DrawCircleWireFrame(const Vector3&, const Vector3&, float, bool, bool, int,
                                 float) override {}
        void DrawCircleSectorWireFrame(const Vector3&, float, float, const Vector3&, float, int,
                                       float) override {}
        void DrawRectangleWireFrame(const Vector3&, const Vector3&, float, float, float) override {}
        void DrawRectangleWireFrame(const std::array<Vector3, 4>&, const Vector3&, float) override {
        }
        void DrawWaypoint(const Waypoints&, float, float) override {}
        void DrawWaypoint(std::span<const PathfindingWayPoints>, float) override {}
        void DrawCircleWireFrameOneFrame(const Vector3&, const Vector3&, float, Color color, bool,
                                         int, bool) override {
            Circles.push_back(color);
        }
        void DrawSphereWireFrameOneFrame(const Vector3&, float, Color color, int, bool) override {
            Spheres.push_back(color);
        }
        std::vector<Color> Circles, Spheres;
    } canvas;
    // Current is a plain pointer to a local object, so it has to be set back before the test ends
    // and the canvas dies.
    DebugCanvas::Current = &canvas;
    // Steps once before the switches are set. The lists compared below cover both steps, so
    // whatever was drawn here would show up as an extra entry.
    battle.Step();
    DebugSwitches::Current() = {
        .DrawResetRadius = true, .DrawUnitRadius = true, .DrawBoundingSphere = true};
    battle.Step();
    DebugCanvas::Current = nullptr;
    EXPECT_EQ(canvas.Circles, (std::vector{Color::Green, Color::Blue, Color::Blue}));
    EXPECT_EQ(canvas.Spheres, (std::vector{Color::Blue, Color::Red, Color::Blue, Color::Red}));
}

// The data names a unit type that nobody defined: the button keeps its own price and no card.
TEST(AbilitiesMenu, AMorphIntoAnUnknownTypeCostsItsOwnPriceAndBuildsNoCard) {
    // The effect turns the tower into a type that is not defined, so there is no price to take a
    // difference from, and the ability's own 30 gold must stand. The build limit is set for card 0
    // on purpose.
    Battle battle(R"({
        "units": {"tower": {"cardId": 1, "references": {"abilityList": ["Vanish"]},
                            "components": {"unit": {"unitType": "STRUCTURE"},
                                           "unitValue": {"goldCost": 100}}}},
        "abilities": {"Vanish": {"castType": "MANUAL", "abilityType": "INSTANT", "effect": "Gone",
                                 "cost": {"gold": 30}, "useUnitCostDifference": true}},
        "effects": {"Gone": {"morph": {"targetUnit": "nobody"}}},
        "ingameSettings": {"towerBuildLimits": [{"cardId": 0, "buildLimit": 1}]}})");
    const Entity tower = battle.Spawn("tower", {10, 0});
    battle.Step();
    auto& ui = battle.System<UiStateSystem>();
    ui.EnqueueUiCommand({.Type = ShowAbilitiesUi, .BindingEntity = tower});
    battle.Step();
    const auto& menu = dynamic_cast<const AbilitiesFrame&>(*ui.UiFrames().rbegin()->second);
    EXPECT_THAT(menu.AbilityCosts, testing::ElementsAre(FP(30)));
    ASSERT_EQ(menu.AbilityLocalStates.size(), 1u);
    EXPECT_EQ(menu.AbilityLocalStates[0].CardId, 0);
    // The button has card 0 because no card is known. Looking that number up would find the limit
    // above, so 0 has to be treated as no card.
    EXPECT_EQ(menu.AbilityLocalStates[0].BuildLimit, nullptr);
}

}  // namespace
}  // namespace QELM::Engine
