/*
 * Checks each kind of validator by its verdict on three targets: a damaged keep, an enemy bat
 * close to it and a bare point on the road. The module defines the validators by name, and the
 * fixture spawns the two units and evaluates a named validator with the bat as both caster and
 * source. Only the target changes between calls, so a verdict that varies depends on the target.
 * The wave test instead changes the state of the spawn system and leaves the target empty.
 */
#include <gtest/gtest.h>

#include "engine/simulation/evaluators/Validation.h"
#include "engine/simulation/spawning/SpawnSystem.h"
#include "tests/engine/simulation/Battle.h"

namespace QELM::Engine {
namespace {

// The keep has exactly half its health and the bat exactly 10, so "halfHealth" and "frail" pass
// only if the upper bound is inclusive. "hen" and "egg" refer to each other through a negation, so
// evaluation has to break the circle by itself.
constexpr std::string_view Module = R"({
  "units": {
    "keep": {"components": {"unit": {"unitType": "STRUCTURE"}, "unitStats": {"radius": 1},
      "behavior": {"behaviorType": "TD_TOWER"}, "health": {"maxHealth": 100, "startHealth": 50}}},
    "bat": {"components": {"unitStats": {"radius": 0.5, "air": true},
      "health": {"maxHealth": 10, "startHealth": 10}}}},
  "validators": {
    "alone": {"unitWithinRange": {"unitCountRange": {"min": 1, "max": 1}}},
    "foeNearCentre": {"unitWithinRange": {"range": 2, "unitCountRange": {"min": 1, "max": 9},
      "searchFilter": {"enemy": "REQUIRED"}}},
    "foeNearEdge": {"unitWithinRange": {"range": 2, "unitCountRange": {"min": 1, "max": 9},
      "searchFilter": {"enemy": "REQUIRED"}, "distanceExtendMode": "INCLUDE_SOURCE_UNIT_RADIUS"}},
    "oneOfTwoHurt": {"nearbyUnitHealth": {"range": 3, "unitCountRange": {"min": 2, "max": 2},
      "valueType": "PERCENTAGE", "healthValueRange": {"max": 0.5},
      "checkHealthUnitRange": {"min": 1, "max": 1}}},
    "halfHealth": {"healthValue": {"valueType": "PERCENTAGE", "healthValueRange": {"max": 0.5}}},
    "frail": {"healthValue": {"valueType": "ABSOLUTE", "healthValueRange": {"max": 10}}},
    "anyHealth": {"healthValue": {}},
    "hasTroop": {"troopAmount": {"amountRange": {"min": 1, "max": 1}}},
    "building": {"unitFilter": {"validateUnitFilter": "STRUCTURE", "whichUnit": "TARGET_UNIT"}},
    "isBat": {"unitType": {"unitTypeName": "bat", "whichUnit": "TARGET_UNIT"}},
    "casterIsBat": {"unitType": {"unitTypeName": "bat", "whichUnit": "CASTER_UNIT"}},
    "engaged": {"unitEngaged": {}},
    "onRoad": {"locationIsLane": {"target": "TARGET_LOCATION"}},
    "tower": {"unitAiBehavior": {"behaviorType": "TD_TOWER", "whichUnit": "TARGET_UNIT"}},
    "flying": {"unitStats": {"air": "REQUIRED", "whichUnit": "TARGET_UNIT"}},
    "notFlying": {"negate": true, "unitStats": {"air": "REQUIRED", "whichUnit": "TARGET_UNIT"}},
    "alive": {"expression": {"value": {"health": {"unit": "TARGET_UNIT"}}}},
    "started": {"waveStarted": {}},
    "both": {"combine": {"operation": "AND", "validatorList": ["alive", "notFlying"]}},
    "either": {"combine": {"operation": "OR", "validatorList": ["onRoad", "both", "both"]}},
    "hen": {"negate": true, "combine": {"operation": "OR", "validatorList": ["egg"]}},
    "egg": {"combine": {"operation": "AND", "validatorList": ["hen"]}}}
})";

class Validation : public testing::Test {
protected:
    Validation() { battle.Step(); }

    // Looks the validator up by name and dereferences the result at once, so the name must exist
    // in the module.
    bool Holds(std::string_view name, const Target& target) {
        EntityManager& entities = battle.Entities();
        return Validate(*battle.Data->ValidatorData.GetValidator(name),
                        ExpressionContextFactory(battle.GetWorld())
                            .Make(EffectCaster::OtherCaster(bat, entities),
                                  EffectSource::UnitEffectSource(bat, entities), target));
    }

    Battle battle{Module};
    // The units stand 3 apart, a distance that the range validators depend on. Both are spawned
    // after the battle because members are initialised in order.
    const Entity keep = battle.Spawn("keep", {0, 10});
    const Entity bat = battle.Spawn("bat", {3, 10}, Battle::Enemy);
};

TEST_F(Validation, EachKindJudgesAKeepABatAndAPointOnTheRoad) {
    // Without this "engaged" would have no unit to accept, and without the child added next the
    // keep would have no troop to count.
    battle.Get<BehaviorComponent>(bat).EngageStatus = EngageStatus::Engaged;
    battle.Get<Buffer<ChildrenEntityBufferElement>>(keep).push_back({bat});
    // The digits stand for keep, bat and point. With a range of 2 the keep doesn't reach the bat,
    // but adding its radius gives 2 + 1 = 3 and it does. "alone" shows that a search counts the
    // target unit itself. In "oneOfTwoHurt" both units are in range and only the keep, at 0.5, is
    // hurt.
    const std::pair<const char*, std::string> cases[] = {
        {"alone", "110"},        {"foeNearCentre", "010"}, {"foeNearEdge", "110"},
        {"oneOfTwoHurt", "110"}, {"halfHealth", "100"},    {"frail", "010"},
        {"anyHealth", "110"},    {"hasTroop", "100"},      {"building", "100"},
        {"isBat", "010"},        {"casterIsBat", "111"},   {"engaged", "010"},
        {"onRoad", "001"},       {"tower", "100"},         {"flying", "010"},
        {"notFlying", "101"},    {"alive", "110"},         {"both", "100"},
        {"either", "101"},       {"hen", "000"},           {"egg", "000"}};
    for (const auto& [name, expected] : cases) {
        std::string results;
        // The order of the targets has to match the order of the digits in the table.
        for (const Target& target :
             {EntityTarget(keep), EntityTarget(bat), LocationTarget({5, 0, 1})}) {
            results += Holds(name, target) ? '1' : '0';
        }
        EXPECT_EQ(results, expected) << name;
    }
}

TEST_F(Validation, TheFirstWaveHasStartedOnceItSpawns) {
    // The countdown doesn't count as started, and a finished spawn still does, so the condition
    // stays true once the first wave is out.
    const std::pair<SpawnStatus, bool> cases[] = {{SpawnStatus::NotStarted, false},
                                                  {SpawnStatus::CountDown, false},
                                                  {SpawnStatus::Spawning, true},
                                                  {SpawnStatus::Finished, true}};
    for (const auto& [status, expected] : cases) {
        battle.System<SpawnSystem>().SetStatus(status);
        // The empty target shows that the verdict rests on the spawn status alone.
        EXPECT_EQ(Holds("started", {}), expected);
    }
}

}  // namespace
}  // namespace QELM::Engine
