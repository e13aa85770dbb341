/*
 * Clicks the HUD's ability buttons and checks that what the player sees agrees with the
 * simulation, for the tower menu, the ship's spells and the hero's skill. A fixture opens the
 * panel of one unit. The tests then click, or change the unit's ability buffer, run frames so that
 * the change reaches the buttons, and read back sprites, texts and notifications. Expected prices
 * and button numbers come from the definitions in HudTest's Module.
 */
#include "engine/bridge/hud/towers/TowerAnalytics.h"
#include "engine/simulation/input/LocalInputSystem.h"
#include "tests/engine/bridge/hud/HudTest.h"

namespace QELM::Engine {
namespace {

using testing::Contains;
using testing::ElementsAre;

class TowerMenu : public HudTest {
protected:
    TowerMenu() { ShowAbilities(0, site); }

    // Looks the buffer up anew on each call, since a morph replaces the unit's abilities: Slot(1)
    // is the Keep on the building site, but the hidden Range R3 once the Bow stands there.
    AbilityBufferElement& Slot(int index) {
        return battle.Entities().GetBuffer<AbilityBufferElement>(site)[index];
    }
};

TEST_F(TowerMenu, BuildsATowerAndThenOffersTheTowersOwnAbilities) {
    EXPECT_EQ(SpriteOf("Button1/image"), "icon_tower_archer");
    EXPECT_EQ(TextOf("Button1/text_cost"), "60");
    EXPECT_EQ(TextOf("Button2/text_counter"), "1")
        << "an ability without an index takes a free button";
    EXPECT_THAT(Logged.Warnings(), Contains("Ability Stray has an invalid command card index: 8"));

    Use("Button1");
    EXPECT_EQ(TextOf("Gold/Amount/text"), "40");
    EXPECT_THAT(
        Events("Build Tower"),
        ElementsAre(R"x({"Wave":1,"Stage":"Test","Tower":"Bow","Rank":1,"Location":"(0, 0)"})x"));
    // The Bow's one visible ability has index 5. Its ability with index 4 is hidden, and unlike
    // the building site it gets no help button in that place.
    EXPECT_FALSE(IsShown("Button1") || IsShown("Button2") || IsShown("Button4"));
    EXPECT_EQ(TextOf("Button5/text_cost"), "5");

    Command({UiCommandType::HideAbilitiesUi, 0, site});
    EXPECT_FALSE(IsShown("TowerMenu"));
}

TEST_F(TowerMenu, RefusesWhatIsTooDearCappedOrDisabled) {
    Use("Button2");
    EXPECT_EQ(Notification(), "Not enough gold.");
    EXPECT_EQ(Get<Ui::Label>("Button2/text_cost").Tint(),
              hud->Animations().TowerMenuCostTextNotEnoughColor);

    // Gold must suffice now, or the refusal for the price could hide the one for the limit. The
    // Module allows one unit of card 2, and the spawned keep is that one.
    battle.Gold() = 1000;
    battle.Spawn("keep", {5, 5});
    RunFrames(4);
    Use("Button2");
    EXPECT_EQ(Notification(), "Keep limit reached");

    Slot(0).Enabled = false;
    RunFrames();
    Use("Button1");
    EXPECT_EQ(Notification(), "Not enabled.");
    EXPECT_FALSE(IsShown("Button1/text_cost"));
    EXPECT_EQ(battle.Gold(), 1000);

    RunSeconds(1.3f);
    EXPECT_EQ(Notification(), "");
}

TEST_F(TowerMenu, AnEnhancementIgnoresClicksForAQuarterOfASecond) {
    Use("Button1");
    RunSeconds(0.3f);
    // Two clicks eight frames apart fall within the quarter second, so 40 gold drops by 5 once.
    // The third comes sixteen frames after the first and counts again: 35 to 30.
    Use("Button5");
    Use("Button5");
    EXPECT_EQ(battle.Gold(), 35);
    Use("Button5");
    EXPECT_EQ(battle.Gold(), 30);
}

TEST_F(TowerMenu, TheFreeFourthButtonOpensTheHelpUntilAnAbilityNeedsIt) {
    EXPECT_EQ(SpriteOf("Button4/image"), "icon_ingame_towerslot_info");
    EXPECT_FALSE(IsShown("InfoPopup"));
    Use("Button4");
    EXPECT_EQ(TextOf("Slot2/InfoPopup_left/text_title"), "Archer Tower");
    Use("Button4");
    EXPECT_FALSE(IsShown("InfoPopup"));

    Slot(2).Hide = false;
    RunFrames();
    EXPECT_EQ(SpriteOf("Button4/image"), "icon_upgrade");
    Use("Button4");
    EXPECT_FALSE(IsShown("InfoPopup")) << "the click must go to the ability";
}

TEST_F(TowerMenu, AButtonThatTakesAnotherAbilityDropsTheMarksOfTheLastOne) {
    Use("Button1");
    // Range R3 inherits index 5 from R2 and takes over Button5, bringing the ornament and
    // enhancement icons that R2 lacks. Hiding it again hands the button back to R2.
    Slot(1).Hide = false;
    RunFrames();
    EXPECT_TRUE(IsShown("Button5/ornament") && IsShown("Button5/enhancement_level"));

    Slot(1).Hide = true;
    RunFrames();
    EXPECT_EQ(TextOf("Button5/text_cost"), "5");
    EXPECT_FALSE(IsShown("Button5/ornament") || IsShown("Button5/enhancement_level"));
}

TEST_F(TowerMenu, AMorphWhileAButtonCoolsDownLeavesTheInfoButtonWorking) {
    Use("Button1");
    // Slot 2 of the Bow is Undo Bow, with index 4. It sits on the very button that turns into the
    // help button after the morph, so a leftover cooldown there would swallow the next click.
    Slot(2).Hide = false;
    RunFrames();
    Use("Button4");  // Back to a building site, before the click's cooldown has run out.

    EXPECT_EQ(SpriteOf("Button4/image"), "icon_ingame_towerslot_info");
    EXPECT_FALSE(IsShown("InfoPopup"));
    Use("Button4");
    EXPECT_TRUE(IsShown("InfoPopup"));
}

TEST_F(TowerMenu, TheHandOpensTheHelpForItsAbility) {
    hud->ShowTowerMenuHelper(site, battle.Data->AbilityData.GetAbilityId("Morph Bow R1"));
    RunFrames();
    EXPECT_TRUE(IsShown("Button1/ClickHelper") && IsShown("InfoPopup_left"));
    hud->HideTowerMenuHelper();
    RunSeconds(0.4f);
    EXPECT_FALSE(IsShown("Button1/ClickHelper") || IsShown("InfoPopup"));
}

// The name carries the event: the tower, then a rank written as R3, or an enhancement, with Rank 0
// where the name gives none. A name that doesn't fit, the display text MAX or an enhancement
// called Max gives an empty list. Locations have one decimal: 0.25 and 7.75 lie exactly halfway
// and go to the even digit, 0.2 and 7.8.
TEST(TowerAnalytics, ReadsTheEventFromTheAbilitysName) {
    const struct {
        const char* name;
        const char* displayText;
        const char* events;
    } cases[] = {
        {"Morph Bow R3", "", R"x([{"Tower":"Bow","Rank":3,"Location":"(0.2, -7.8)"}])x"},
        {"Morph Bow 3", "", "[]"},
        {"Tower Bow Enhance Range", "",
         R"x([{"Tower":"Bow","Enhancement":"Range","Rank":0,"Location":"(0.2, -7.8)"}])x"},
        {"Tower Bow Enhance Range R2", "MAX", "[]"},
        {"Tower Bow Enhance Max", "", "[]"},
    };
    for (const auto& c : cases) {
        AbilityInfo ability{.Name = c.name};
        ability.Proto.set_preserve_menu(true);
        ability.Proto.set_command_card_display_text(c.displayText);
        EXPECT_EQ(Platform::Json(BuildTowerEvents(ability, {0.25, 0, -7.75})).dump(), c.events)
            << c.name;
    }
}

class ShipSpells : public HudTest {
protected:
    ShipSpells() {
        ShowAbilities(1, ship);
        ShowStatus(UnitStatusTypeShip, ship);
    }

    static SceneObject& Spell(int index) { return *ActiveChildren("Spells").at(index); }
    static void Cast(int index) {
        Click(PartOf<Ui::RectTransform>(Spell(index)).ScreenRect().Center());
        RunFrames(8);
    }
    bool IsTargeting() { return battle.System<LocalInputSystem>().SelectionStatus.IsTargeting(); }
};

TEST_F(ShipSpells, ASecondClickCancelsTheAimAndABlockedSpellDoesNothing) {
    EXPECT_EQ(ActiveChildren("Spells").size(), 2u);
    Cast(0);
    EXPECT_TRUE(IsTargeting() && IsShown("Spell/image/select"));
    Cast(0);
    EXPECT_FALSE(IsTargeting() || IsShown("Spell/image/select"));

    hud->BlockAllShipSpells();
    Cast(0);
    EXPECT_FALSE(IsTargeting());
    EXPECT_EQ(Notification(), "");
    hud->UnblockShipSpell(battle.Data->AbilityData.GetAbilityId("Meteor"));
    Cast(0);
    EXPECT_TRUE(IsTargeting());
}

TEST_F(ShipSpells, ACastSpendsManaAndChargeAndTheirLackIsRefused) {
    // The Horn costs 20 of the ship's 50 mana. Of a maximum of 100 that leaves 0.3, while the cost
    // bar is still sliding down from 0.5.
    Cast(1);
    EXPECT_EQ(TextOf("Mana/image/text"), "30");
    EXPECT_NEAR(FillOf("Mana/fill"), 0.3, 1e-4);
    EXPECT_NEAR(FillOf("Mana/fill_cost"), 0.49, 0.01);

    Cast(1);
    EXPECT_EQ(Notification(), "Spell is not ready.");
    Cast(0);
    EXPECT_EQ(Notification(), "Not enough mana.");
    EXPECT_FALSE(IsTargeting());

    // Together with the 24 frames of the three casts this is about 4 of the Horn's 8 seconds, so
    // half the mask is left.
    RunSeconds(3.6f);
    EXPECT_NEAR(PartOf<Ui::Image>(Spell(1), "mask_cd").FillAmount(), 0.5, 0.02);
    EXPECT_EQ(FillOf("Mana/fill_cost"), FillOf("Mana/fill"));
}

class Heroes : public HudTest {
protected:
    Entity SpawnHero() {
        const Entity hero = battle.Spawn("hero", {4, 4});
        RunFrames();
        ShowStatus(UnitStatusTypeHero, hero);
        ShowAbilities(2, hero);
        return hero;
    }
};

TEST_F(Heroes, ThePortraitSelectsAndTheSkillButtonIsUpWhileTheSkillCanBeUsed) {
    const Entity hero = SpawnHero();
    EXPECT_EQ(SpriteOf("Hero/Affinity"), "icon_affinity_blue");
    Use("Block/Hero");
    EXPECT_TRUE(IsShown("Hero/select"));
    Use("Block/Hero");
    EXPECT_FALSE(IsShown("Hero/select"));

    Use("HeroSkill");
    // The skill costs 20 of 30 mana and recharges in 8 seconds. After 9 it is ready, but the 10
    // mana left don't pay for it.
    RunSeconds(9);
    EXPECT_FALSE(IsShown("HeroSkill") || IsShown("skill_on")) << "ready again, but short of mana";
    battle.Get<UnitManaComponent>(hero).CurMana = 20;
    RunFrames();
    EXPECT_TRUE(IsShown("HeroSkill") && IsShown("skill_on"));
}

TEST_F(Heroes, ADeadHeroCountsDownToZeroAndReturnsToTheSameSlot) {
    const Entity hero = SpawnHero();
    // The duration goes into the status frame before the kill, since the countdown is taken from
    // there. 2.2 seconds show as 3, so the text rounds up, and it stays at 0 once the time has run
    // out.
    battle.System<UiStateSystem>()
        .GetUnitStatusFrame(UnitStatusMode::Unit, hero, UnitStatusTypeHero)
        ->RespawnDuration = 2.2f;
    battle.Actions().EnqueueKillAction(hero, hero);
    RunFrames(4);
    EXPECT_EQ(TextOf("text_cd"), "3");
    EXPECT_FALSE(IsShown("HeroBar"));
    RunSeconds(4);
    EXPECT_EQ(TextOf("text_cd"), "0");
    EXPECT_THAT(Events("Hero Death"), ElementsAre(R"({"Wave":1,"Stage":"Test","Hero":"hero"})"));

    SpawnHero();
    EXPECT_EQ(ActiveChildren("Heroes").size(), 1u);
    EXPECT_FALSE(IsShown("text_cd"));
    Use("Block/Hero");
    EXPECT_TRUE(IsShown("Hero/select"));
}

}  // namespace
}  // namespace QELM::Engine
