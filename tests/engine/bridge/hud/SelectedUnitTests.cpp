/*
 * Checks the debug text that describes the selected unit. Some tests go the full way, from a
 * status command through the simulation to the label in the panel; others hand made-up components
 * straight to the formatting methods. Exact comparisons pin the layout down to line breaks and
 * spaces, while fragments are matched where entity numbers or further digits may vary.
 */
#include "engine/bridge/hud/units/SelectedUnitUi.h"
#include "tests/engine/bridge/hud/HudTest.h"

namespace QELM::Engine {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::StartsWith;

class UnitReadOut : public HudTest {
protected:
    void Open() {
        hud->Layout.DebugToggle->SetActive(true);
        panel.SetActive(true);
    }

    std::string Text() const { return FirstPartOf<Ui::Label>(panel).Text(); }

    std::string Describe(Entity unit) {
        ShowStatus(UnitStatusTypeSelected, unit);
        return Text();
    }

    // Taken from hud, which the base class's constructor has filled by then.
    SceneObject& panel = *hud->Layout.SelectedUnitStatusUi;
};

TEST_F(UnitReadOut, IsWrittenOnlyWhileItsPanelIsOpen) {
    RunFrames(2);
    EXPECT_EQ(Text(), "");
    Open();
    RunFrames();
    EXPECT_EQ(Text(), "No selection");

    UnitStatusFrame crowd(99, UnitStatusTypeSelected, UnitStatusMode::Selected, {}, 0, 0, {});
    crowd.UnitCount = 3;
    // A second read-out on the same HUD writes to the same label, so a frame with 3 units can be
    // checked without selecting them.
    SelectedUnitUi(*hud).Update(crowd);
    EXPECT_EQ(Text(), "Selected 3 units.");
}

TEST_F(UnitReadOut, DescribesATowerTheHeroAndACreepOnItsLane) {
    Open();
    EXPECT_THAT(Describe(battle.Spawn("bow", {5, 5})),
                AllOf(StartsWith("Name: bow, Entity: "), HasSubstr("\nState: TdTower, "),
                      HasSubstr("\nBehavior: \nWeapon: \nAbility: \n  (Tower Bow Enhance Range R2, "
                                "Enabled, Show, Ready, "),
                      HasSubstr("\n  not on waypoint.\nValue:\n - Cost: 60")));
    EXPECT_THAT(Describe(battle.Spawn("hero", {-5, 5})),
                AllOf(HasSubstr("\nState: TdHero, "), HasSubstr("\nMana: 30/30 - Regen Delay ")));

    const Entity creep = battle.Spawn("ogre", {1, 0}, Battle::Enemy);
    // Id 1 is the Module's route, road. The 0 after it in the text is the lane position of a creep
    // that hasn't moved on yet.
    battle.Get<WaypointsMoveComponent>(creep).WaypointsId = 1;
    EXPECT_THAT(Describe(creep), AllOf(StartsWith("Name: ogre"), HasSubstr(", road, 0, RD: ")));
}

TEST_F(UnitReadOut, BehavioursAndWeaponsShowTheirState) {
    const SelectedUnitUi readOut(*hud);
    PassiveBehaviorBufferElement lasting{.BehaviorId = 1, .StackCount = 3, .Enabled = true};
    lasting.Duration = 2;
    lasting.DamageResponseStatus.RemainingCooldown = FP::One;
    // Has the same three stacks as the one above, but a disabled behavior reports 0, and without a
    // duration it reads Forever.
    PassiveBehaviorBufferElement resting{.BehaviorId = 1, .StackCount = 3, .Enabled = false};
    const PassiveBehaviorBufferElement behaviors[] = {lasting, resting};
    EXPECT_EQ(readOut.FormatBehaviors(behaviors),
              "\n (Rage: Enabled,  Stack: 3, Duration: 2, ElapsedTime: 0) DamageResponse: 1"
              "\n (Rage: Disabled,  Stack: 0, Duration: Forever, ElapsedTime: 0)");

    WeaponComponent shared;
    const WeaponBufferElement weapons[] = {WeaponBufferElement(1, FP(), FP(), true)};
    EXPECT_EQ(readOut.FormatWeapons(shared, weapons),
              "\n  (Sling, Enabled, Ready, 0, 0)\n    CriticalChance: 0.25 +(0)");
    // The shared speed line appears once there is a modifier. The check below stops after 0.1 and
    // leaves open which digits follow.
    shared.AttackSpeedModifier.AdditiveFactor = FP::One / 2;
    shared.CriticalChanceModifier.Unscaled = FP::One / 10;
    EXPECT_THAT(readOut.FormatWeapons(shared, weapons),
                AllOf(StartsWith("\n  Attack Speed: 1 (+0.5)\n  (Sling, "),
                      HasSubstr("CriticalChance: 0.25 +(0.1")));
}

TEST(UnitReadOutParts, FlagsAndTagsShowWhatIsInForce) {
    UnitStatsComponent stats;
    stats.UnitState.Set(UnitStateFlags::Selectable | UnitStateFlags::Air, true);
    stats.UnitState.SuppressWeapon = {0, 2};
    // The pair {0, 2} adds up to 2 and is listed, while {1, -1} adds up to 0 and is left out.
    stats.UnitState.Stealth = {1, -1};
    EXPECT_EQ(SelectedUnitUi::FormatUnitStats(stats), " Air Selectable [no weapon: (0,2)]");

    // Two digits stand before the point, so 12345 and -9999 both read Inf. -5 gets a minus in the
    // sign column, while -0.001 rounds to 00.00 and loses it.
    const UnitStatusFrame::Tag tags[] = {{"wet", 1.5f, 2},
                                         {"old", 12345, 1},
                                         {"odd", -9999, 1},
                                         {"low", -5, 1},
                                         {"dry", -0.001f, 3}};
    EXPECT_EQ(SelectedUnitUi::FormatUnitTags(tags),
              "[wet:  01.50)  2][old: Inf  1][odd: Inf  1][low: - 05.00)  1][dry:  00.00)  3]");
}

}  // namespace
}  // namespace QELM::Engine
