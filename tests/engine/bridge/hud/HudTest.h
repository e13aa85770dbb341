/*
 * Puts the real HUD over a small battle and gives the tests short ways to drive and read it. A
 * test sends UI commands or clicks, runs frames, and then looks at scene objects by path; the
 * frame loop updates the battle's world, and the HUD shows its state. Changes need frames to
 * become visible, so the helpers that send or click wait by themselves, while the readers look at
 * the scene as it is now.
 */
#pragma once

#include <gmock/gmock.h>

#include "engine/bridge/hud/HudParts.h"
#include "engine/bridge/hud/UiManager.h"
#include "engine/bridge/hud/units/UnitStatusFrameUi.h"
#include "engine/bridge/loading/LevelSource.h"
#include "engine/scripting/ScriptingSystem.h"
#include "engine/simulation/core/InputSystem.h"
#include "engine/simulation/ui/UiStateSystem.h"
#include "platform/render/Camera.h"
#include "platform/services/AnalyticsSdk.h"
#include "tests/engine/simulation/Battle.h"
#include "tests/support/UiTest.h"

namespace QELM::Engine {

/// The game's own HUD over a small battle, with its bars unfolded. The camera looks down on the
/// origin, where a building site stands; the player has a ship and 100 gold.
class HudTest : public Tests::UiTest {
protected:
    // The data behind the tests' expected numbers. Entries inherit through baseUnit and parent:
    // Range R3 takes its cost of 5 and index 5 from R2. Some tests lean on the odd entries: Morph
    // Keep R1 has no index, Stray's index 9 is too high, Secret, Range R3 and Undo Bow start
    // hidden, and card 2 has a build limit of 1. Changing a cost, a maximum or an index here
    // shifts expectations in several test files.
    static constexpr std::string_view Module = R"({
        "units": {
            "building": {"components": {"unit": {"unitType": "STRUCTURE"}, "health": {"maxHealth": 9},
                                        "behavior": {"behaviorType": "TD_TOWER"}}},
            "site": {"baseUnit": "building",
                     "references": {"abilityList": ["Morph Bow R1", "Morph Keep R1", "Secret", "Stray"]}},
            "bow": {"baseUnit": "building", "components": {"unitValue": {"goldCost": 60}},
                    "references": {"abilityList": ["Tower Bow Enhance Range R2", "Tower Bow Enhance Range R3",
                                                   "Undo Bow"]}},
            "keep": {"baseUnit": "building", "cardId": 2, "components": {"unitValue": {"goldCost": 250}}},
            "ship": {"references": {"abilityList": ["Meteor", "Horn"]},
                     "components": {"health": {"maxHealth": 1000}, "mana": {"maxMana": 100, "startMana": 50},
                                    "behavior": {"behaviorType": "TD_SHIP"}}},
            "hero": {"ingameIcon": "icon_hero", "affinityIndex": 3, "references": {"abilityList": ["Horn"]},
                     "components": {"health": {"maxHealth": 50}, "mana": {"maxMana": 30, "startMana": 30},
                                    "behavior": {"behaviorType": "TD_HERO"}}},
            "ogre": {"displayName": "unit_ogre", "components": {"health": {"maxHealth": 1000}}}},
        "abilities": {
            "Use": {"castType": "MANUAL", "abilityType": "INSTANT", "effect": "Nothing",
                    "commandCardIcon": "icon_upgrade"},
            "Morph Bow R1": {"parent": "Use", "effect": "Bow", "useUnitCostDifference": true,
                             "commandCardIndex": 1, "commandCardIcon": "DArrow",
                             "title": "unit_archer_tower", "description": "build_archer_help"},
            "Morph Keep R1": {"parent": "Use", "effect": "Keep", "useUnitCostDifference": true,
                              "title": "unit_barracks", "description": "build_barracks_help"},
            "Secret": {"parent": "Use", "hide": true, "commandCardIndex": 4},
            "Stray": {"parent": "Use", "commandCardIndex": 9},
            "Tower Bow Enhance Range R2": {"parent": "Use", "preserveMenu": true, "cost": {"gold": 5},
                                           "commandCardIndex": 5},
            "Tower Bow Enhance Range R3": {"parent": "Tower Bow Enhance Range R2", "hide": true,
                                           "commandCardOrnamentIcon": "icon_upgrade",
                                           "commandCardEnhancementIcon": "icon_upgrade"},
            "Undo Bow": {"parent": "Use", "effect": "Site", "hide": true, "preserveMenu": true,
                         "commandCardIndex": 4},
            "Meteor": {"parent": "Use", "abilityType": "TARGET", "cost": {"mana": 40}, "stats": {"range": 99}},
            "Horn": {"parent": "Use", "cost": {"mana": 20}, "stats": {"period": 8}}},
        "effects": {"Nothing": {"set": {}}, "Bow": {"morph": {"targetUnit": "bow"}},
                    "Keep": {"morph": {"targetUnit": "keep"}},
                    "Site": {"morph": {"targetUnit": "site"}}},
        "behaviors": {"Rage": {}}, "weapons": {"Sling": {"effectName": "Nothing", "criticalChance": 0.25, "criticalEffect": "Nothing"}},
        "spawnPatterns": {"Line": {}},
        "spawnWaves": {
            "1": {"spawnLanes": [{"routeName": "road", "subWaves": [{"unitType": "ogre", "count": 1, "patternName": "Line"}]}]},
            "2": {"bonusGold": 20, "startDelay": 1, "callWaveCountdown": 10,
                  "spawnLanes": [{"routeName": "road", "subWaves": [{"unitType": "ogre", "count": 1, "patternName": "Line"}]}]}},
        "ingameSettings": {"towerBuildLimits": [{"cardId": 2, "buildLimit": 1, "cardName": "Keep"}]}})";

    // Runs after the members below are set up, so battle, site and ship already exist. The level
    // source has to be in place before the HUD is created, because the HUD reads it while being
    // instantiated.
    HudTest() {
        RegisterHudTypes();
        OverridingLevelSource =
            LevelSource{.LevelName = "Campaign/World02/Level01", .Level = "Test"};
        Build(
            R"({"Tag": "MainCamera", "Position": [0, 30, 0], "Rotation": [90, 0, 0], "Components": {"Camera": {}}})");
        hud = Platform::InstantiateAsset("Assets/Hud/Hud.json").GetComponent<UiManager>();
        hud->SetWorld(&battle.GetWorld());
        hud->SetScriptingSystem(&script);
        hud->ShowInGameUi();
        // Lets the frame loop step the simulation. The lambda holds the fixture's address, so
        // frames may run only while the fixture lives.
        Platform::FrameLoop::SetWorld([this] { battle.GetWorld().Update(); });
        battle.Gold() = 100;
        RunFrames(10, 0.5f);
    }

    void TearDown() override {
        // Errors fail the test, warnings don't: the Stray ability logs one whenever the site's
        // menu opens. The level source is reset so that it doesn't reach the next test.
        EXPECT_THAT(battle.Logged.Errors(), testing::IsEmpty());
        OverridingLevelSource.reset();
        UiTest::TearDown();
    }

    /// Sends the command, and waits until what it opens or closes has stopped moving.
    void Command(UiCommand command) {
        // Queued, not carried out here: the effect comes when the world updates in the frames that
        // follow.
        battle.System<UiStateSystem>().EnqueueUiCommand(std::move(command));
        RunSeconds(0.4f);
    }
    void ShowAbilities(int typeId, Entity unit) {
        Command({UiCommandType::ShowAbilitiesUi, typeId, unit});
    }
    void ShowStatus(int typeId, Entity unit) {
        Command({UiCommandType::ShowUnitStatusUi, typeId, unit});
    }

    /// Clicks, and waits for the simulation's answer.
    static void Use(std::string_view path) {
        Click(path);
        RunFrames(8);
    }

    // Relies on Find passing over inactive objects, so a hidden object and a missing one read the
    // same. Check the spelling of a path with care where a test expects false.
    static bool IsShown(std::string_view path) { return SceneObject::Find(path) != nullptr; }
    static std::string TextOf(std::string_view path) { return Get<Ui::Label>(path).Text(); }
    static float FillOf(std::string_view path) { return Get<Ui::Image>(path).FillAmount(); }
    static std::string SpriteOf(std::string_view path) {
        // The image must have a sprite. For one that may be empty, compare GetSprite() with
        // nullptr instead.
        return Get<Ui::Image>(path).GetSprite()->Name();
    }
    static std::string Notification() {
        return IsShown("Notification/Text") ? TextOf("Notification/Text") : "";
    }

    // Gives the direct children in sibling order. Pooled objects waiting for reuse are inactive
    // and left out, and ActiveSelf doesn't ask whether a parent is hidden.
    static std::vector<SceneObject*> ActiveChildren(std::string_view path) {
        std::vector<SceneObject*> active;
        for (const Transform* child : Get<Transform>(path).Children()) {
            if (child->Owner().ActiveSelf()) {
                active.push_back(&child->Owner());
            }
        }
        return active;
    }

    /// The parameters of each analytics event of that name.
    static std::vector<std::string> Events(std::string_view name) {
        std::vector<std::string> found;
        for (const auto& event : Platform::AnalyticsSdk::Instance().Events()) {
            if (event.Name == name) {
                found.push_back(event.Properties);
            }
        }
        return found;
    }

    // Reads the pause from the simulation's time step, not from what the HUD shows.
    bool IsPaused() { return battle.System<InputSystem>().DeltaTime() == 0; }

    // The order of these members matters: script, site and ship are built from battle, so it has
    // to come first, and it is the last of them to be destroyed.
    Battle battle{Module};
    ScriptingSystem script{battle.GetWorld()};
    Entity site = battle.Spawn("site");
    Entity ship = battle.Spawn("ship", {-10, -10});
    Handle<UiManager> hud;
};

}  // namespace QELM::Engine
