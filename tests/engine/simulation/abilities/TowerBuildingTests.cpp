/*
 * Takes one tower through its whole life as a player would, from plot to turret to bastion to
 * sale, by queueing input events instead of calling the ability code. The gold is set so that the
 * steps depend on each other: what one leaves over decides whether the next is affordable. Each
 * step checks the frame in which the ability starts as well as the gold.
 */
#include <gtest/gtest.h>

#include "engine/simulation/input/LocalInputSystem.h"
#include "tests/engine/simulation/Battle.h"

namespace QELM::Engine {
namespace {

// With useUnitCostDifference, a morph costs the new unit's goldCost less the old one's: 70 from
// plot to turret, and 180 - 70 = 110 from turret to bastion.
constexpr std::string_view Module = R"({
  "units": {
    "plot": {"references": {"abilityList": ["build"]}, "components": {
      "health": {"maxHealth": 1, "startHealth": 1}, "behavior": {"behaviorType": "TD_TOWER"}}},
    "turret": {"references": {"abilityList": ["upgrade", "sell"]}, "components": {
      "health": {"maxHealth": 1, "startHealth": 1}, "behavior": {"behaviorType": "TD_TOWER"},
      "unitValue": {"goldCost": 70}}},
    "bastion": {"baseUnit": "turret", "components": {"unitValue": {"goldCost": 180}}}},
  "abilities": {
    "build": {"abilityType": "INSTANT", "castType": "MANUAL", "effect": "toTurret",
              "useUnitCostDifference": true},
    "upgrade": {"parent": "build", "effect": "toBastion"},
    "sell": {"abilityType": "INSTANT", "castType": "MANUAL", "effect": "refund"}},
  "effects": {
    "toTurret": {"morph": {"targetUnit": "turret"}},
    "toBastion": {"morph": {"targetUnit": "bastion"}},
    "refund": {"sell": {"valueType": "PERCENTAGE", "refund": 0.5}}}
})";

TEST(TowerBuilding, BuildingUpgradingAndSellingEachTakeEffectThreeFramesAfterTheClick) {
    Battle battle(Module);
    const Entity tower = battle.Spawn("plot");
    battle.Step();
    // One less than the 70 + 110 that both morphs need, so 109 is left after the first.
    battle.Gold() = 179;

    // Returns whether exactly one ability started. Nothing may start in the first two frames, and
    // the gold must be unchanged after the third; the fourth completes the step.
    const auto click = [&](std::string_view ability) {
        const FP goldBefore = battle.Gold();
        battle.System<LocalInputSystem>().EnqueueInputEvent(
            {.Type = InputEventType::UseAbilityForUnit,
             .AbilityId = battle.Data->AbilityData.GetAbilityId(ability),
             .AbilityEntity = tower});
        // Drops the events of earlier clicks, which would otherwise be counted as starts of this
        // one.
        battle.Actors().Events.clear();
        battle.Step(2);
        EXPECT_TRUE(battle.Actors().OfType(ActorEventType::UnitAbilityStart).empty()) << ability;
        battle.Step();
        EXPECT_EQ(battle.Gold(), goldBefore) << ability;
        battle.Step();
        return battle.Actors().OfType(ActorEventType::UnitAbilityStart).size() == 1;
    };

    EXPECT_TRUE(click("build"));
    // A morph keeps the entity, so the same handle stays valid until the sale.
    EXPECT_EQ(battle.UnitsOf("turret"), std::vector{tower});
    EXPECT_EQ(battle.Actors().OfType(ActorEventType::UnitMorph).size(), 1u);
    EXPECT_EQ(battle.Gold(), 109);

    EXPECT_FALSE(click("upgrade")) << "one coin short of the difference";
    battle.Gold() += 1;
    EXPECT_TRUE(click("upgrade"));
    EXPECT_EQ(battle.UnitsOf("bastion"), std::vector{tower});
    EXPECT_EQ(battle.Gold(), 0);

    EXPECT_TRUE(click("sell"));
    EXPECT_FALSE(battle.Exists(tower));
    // Half of the bastion's goldCost of 180.
    EXPECT_EQ(battle.Gold(), 90);
    EXPECT_TRUE(battle.Logged.Errors().empty());
}

}  // namespace
}  // namespace QELM::Engine
