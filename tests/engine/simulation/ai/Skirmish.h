/*
 * Provides the battle, the unit types and the small helpers that the AI tests share. A fixture
 * builds its battle from the module below, and a test then spawns units in it, sends creeps down
 * the road or recruits troops for an owner, and lets time run. The helpers read the live
 * components, so what they return is true just for the current step. Tests rely on the module's
 * numbers for their times and distances, so changing one here can shift results in several files.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/components/MovementComponents.h"
#include "engine/components/WeaponComponent.h"
#include "engine/simulation/core/TagSystem.h"
#include "tests/engine/simulation/Battle.h"

namespace QELM::Engine {

/// A battle on the straight road with a unit of every behaviour type. All weapons deal 10, and any
/// logged error fails the test.
class Skirmish : public testing::Test {
protected:
    // Types build on each other through baseUnit: walker adds speed and search ranges to dummy,
    // and fighter adds the sword. Raider and ranger start from walker and so carry one weapon, not
    // a sword as well. With 10 damage a hit, a creep's 30 health lasts three hits and the other
    // types' 100 lasts ten, or about 5 seconds at a period of 0.5.
    static constexpr std::string_view Module = R"({
      "units": {
        "dummy": {"components": {"health": {"maxHealth": 100, "startHealth": 100}}},
        "walker": {"baseUnit": "dummy", "components": {"movement": {"moveSpeed": 2},
          "unitBattleData": {"enemySearchRange": 3, "engageRadius": 2.5, "resetRadius": 1.5}}},
        "fighter": {"baseUnit": "walker", "references": {"weaponList": ["sword"]}},
        "creep": {"baseUnit": "fighter", "components": {"behavior": {"behaviorType": "TD_CREEP"},
          "health": {"maxHealth": 30, "startHealth": 30}}},
        "ghost": {"baseUnit": "creep",
          "components": {"behavior": {"behaviorType": "TD_CreepNoEngage"}}},
        "raider": {"baseUnit": "walker", "references": {"weaponList": ["bow"]},
          "components": {"behavior": {"behaviorType": "TD_CREEP_AGGRESSIVE"}}},
        "soldier": {"baseUnit": "fighter",
          "components": {"behavior": {"behaviorType": "TD_TOWER_TROOP"}}},
        "pet": {"baseUnit": "fighter", "components": {"behavior": {"behaviorType": "TD_HERO_PET"}}},
        "hero": {"baseUnit": "fighter", "components": {"behavior": {"behaviorType": "TD_HERO"}}},
        "squire": {"baseUnit": "fighter",
          "components": {"behavior": {"behaviorType": "GENERIC_CONTROLLABLE_UNIT"}}},
        "ranger": {"baseUnit": "walker", "references": {"weaponList": ["sling"]},
          "components": {"behavior": {"behaviorType": "TD_HERO"}}},
        "barracks": {"baseUnit": "dummy", "components": {"behavior": {"behaviorType": "TD_TOWER"},
          "rallyPoint": {"offset": {"z": -4}}}},
        "turret": {"baseUnit": "barracks", "references": {"weaponList": ["bow"]}},
        "ship": {"baseUnit": "dummy", "components": {"behavior": {"behaviorType": "TD_SHIP"},
          "unitStats": {"radius": 1}}}},
      "weapons": {
        "sword": {"effectName": "hit", "stats": {"preSwing": 0.25, "backSwing": 0.125,
          "period": 0.5, "range": 0.3, "scanRange": 2}},
        "bow": {"parent": "sword", "stats": {"range": 3, "scanRange": 3}},
        "sling": {"parent": "bow", "independentTargetAcquisition": true}},
      "effects": {"hit": {"damage": {"damageAmount": 10}}}
    })";

    // Runs after the test body, so an error logged at any time during the battle counts.
    void TearDown() override { EXPECT_EQ(battle.Logged.Errors(), std::vector<std::string>{}); }

    /// An enemy at the start of the road. A dispersal of a half is its middle.
    Entity SendDownTheRoad(std::string_view type, FP dispersal = 0.5) {
        // Maps the dispersal across the road to z, so 0 gives 1, 0.25 gives 0.5, 0.5 gives 0 and
        // 0.75 gives -0.5. The action below gets the same value, so the creep starts on the line
        // it will walk and need not cut across first.
        const Entity creep = battle.Spawn(type, {0, 1 - 2 * dispersal}, Battle::Enemy);
        battle.Actions().EnqueueSetUnitWaypointsAction(creep, 1, dispersal);
        return creep;
    }

    // Spawns children of the owner on the owner's own spot, so they stand inside one another until
    // the battle runs and they walk to their places. The entities come back in the order of
    // creation, which tests use to tell them apart.
    std::vector<Entity> Recruit(Entity owner, std::string_view type, int count) {
        const UnitComponent unit{Battle::Friend, Battle::Friend,
                                 battle.Data->UnitTypeData.GetUnitInfo(type)->TypeInfo()};
        std::vector<Entity> troops;
        for (int i = 0; i < count; ++i) {
            troops.push_back(battle.Actions().EnqueueSpawnChildUnitAction(
                owner, unit, battle.Position(owner).xz()));
        }
        return troops;
    }

    BehaviorComponent& Mind(Entity unit) { return battle.Get<BehaviorComponent>(unit); }

    bool IsDown(Entity unit) {
        // A unit may have been removed by the time it is asked about, and then it has no stats to
        // read, so existence has to be tested first.
        return !battle.Exists(unit) || battle.Get<UnitStatsComponent>(unit).Dead();
    }

    // Holds only if the two name each other. A troop that runs after a creep which walks on has a
    // target but is not engaged, and some tests depend on that difference.
    bool AreEngaged(Entity a, Entity b) {
        return Mind(a).EngageStatus == EngageStatus::Engaged && Mind(a).TargetEntity == b &&
               Mind(b).EngageStatus == EngageStatus::Engaged && Mind(b).TargetEntity == a;
    }

    // Measures on the ground, leaving out height, and returns a float for the near checks.
    float DistanceTo(Entity unit, FVector2 point) {
        return FVector2::Distance(battle.Position(unit).xz(), point).AsFloat();
    }

    // Puts on one tag under the global effect tree. The time is in seconds; the test of creeps
    // that cannot be held up passes -1 and counts on the tag lasting the creep's whole walk.
    void Tag(Entity unit, std::string_view name, FP seconds) {
        battle.System<TagSystem>().AddTag(unit, TagSystem::GlobalEffectTreeId, name, seconds, 1);
    }

    Battle battle{Module};
};

}  // namespace QELM::Engine
