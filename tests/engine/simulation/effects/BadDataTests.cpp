/*
 * Feeds the effect code data that loops, multiplies, names unknown things or refers to units that
 * are gone, and checks that the damage stays within the one effect. Each test loads its own JSON,
 * spawns units, runs effects through the scenario and reads the logged errors or warnings, health
 * and entity counts. Several tests finish with a plain "hit" of 10 damage, which shows that the
 * runner still works after the bad effect.
 */
#include "engine/simulation/effects/EffectRunner.h"
#include "engine/simulation/effects/EffectSystem.h"
#include "tests/engine/simulation/actions/ActionScenario.h"

namespace QELM::Engine {
namespace {

using BadEffectData = ActionScenario;

// The cycles close through different routes: a set, an area search, a persistent effect, a
// behavior's start and refresh, a morph into a unit whose behavior starts the loop, and a response
// to damage. The set with three branches matters because a depth limit alone would still let the
// calls grow as powers of three, with an error at each end; a single error is expected here too.
TEST_F(BadEffectData, CyclesEndWithOneErrorAndLeaveTheNextEffectWhole) {
    const char* cycles[] = {
        R"({"effects": {"loop": {"set": {"effectList": ["loop"]}}}})",
        R"({"effects": {"loop": {"set": {"effectList": ["loop", "loop", "loop"]}}}})",
        R"({"effects": {"loop": {"areaSearch": {"areaSearchType": {"circle": {"radius": 9}}, "effect": "loop"}}}})",
        R"({"effects": {"loop": {"persistent": {"startEffect": "loop", "finalEffect": "loop"}}}})",
        R"({"effects": {"loop": {"applyBehavior": {"behavior": "b"}}},
            "behaviors": {"b": {"refreshStack": true, "startEffect": "loop", "refreshEffect": "loop"}}})",
        R"({"effects": {"loop": {"morph": {"targetUnit": "moth"}}}, "behaviors": {"b": {"startEffect": "loop"}},
            "units": {"moth": {"baseUnit": "dummy", "references": {"behaviorList": ["b"]}}}})",
        R"({"effects": {"loop": {"damage": {"damageAmount": 0.001}}},
            "behaviors": {"thorns": {"damageResponse": {"chance": 1, "effect": "loop"}}},
            "units": {"dummy": {"references": {"behaviorList": ["thorns"]}}}})",
    };
    for (const char* cycle : cycles) {
        SCOPED_TRACE(cycle);
        Load(cycle);
        // Drops whatever loading has logged, so that the check below counts only the error from
        // running the loop.
        TakeErrors();
        const Entity caster = Spawn("dummy");
        const Entity target = Spawn("dummy");
        Apply("loop", caster, target);
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("<loop> is nested more than")));

        // The last cycle gives dummies a response to damage that starts the loop again, so a hit
        // on a dummy would not cost exactly 10. The barracks takes the hit alone and shows that no
        // nesting is left over from the loop.
        const Entity next = Spawn("barracks");
        Apply("hit", next, next);
        EXPECT_EQ(Health(next), 90);
    }
}

TEST_F(BadEffectData, APersistentEffectThatMultipliesIsBoundedAndStopsNoOther) {
    Load(R"({"effects": {
        "weed": {"persistent": {"periodicCount": 2000000000, "periodicEffects": ["weed"]}},
        "burn": {"persistent": {"periodicCount": 2, "periodicEffects": ["hit"]}}}})");
    const Entity unit = Spawn("dummy");
    Apply("weed", unit, unit);
    // This step lets "weed" multiply before "burn" begins, so "burn" has to run beside a crowd
    // that has already grown.
    Step();
    Apply("burn", unit, unit);
    Step(2);
    // Both periods of "burn" have hit, 100 - 2 * 10 = 80, and its entity is gone, so the
    // persistent effects that remain are the permitted copies of "weed". Exceeding the limit is
    // reported once, not once for each refused copy.
    EXPECT_EQ(Health(unit), 80);
    EXPECT_EQ(Entities().CreateEntityQuery<PersistentEffectComponent>().CalculateEntityCount(),
              EffectSystem::MaxRunningCopies);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("<weed> runs")));
}

TEST_F(BadEffectData, ALongChainOfExplosionsIsNotTakenForACycle) {
    Load(R"({"effects": {"kill": {"kill": {}},
                         "blast": {"areaSearch": {"areaSearchType": {"circle": {"radius": 1}}, "effect": "kill"}}},
        "behaviors": {"bomb": {"deathResponse": {"effect": "blast", "targetType": "TARGET_UNIT"}}},
        "units": {"dummy": {"references": {"behaviorList": ["bomb"]}}}})");
    const Entity first = Spawn("dummy");
    // The dummies stand one apart at x from 0 to 99, and a blast of radius 1 just reaches the
    // neighbours. Each death therefore sets off the next, and the limit on nesting must not cut
    // this chain short. Inner units are reached from both sides, but the count of 100 shows one
    // death for each.
    for (int x = 1; x < 100; ++x) {
        Spawn("dummy", x, 0);
    }
    Apply("kill", first, first);
    EXPECT_EQ(CountEvents(ActorEventType::UnitDeath), 100);
}

TEST_F(BadEffectData, AnUnknownNameGivesInvalidParameter) {
    Load(R"({"effects": {
        "Spawn": {"spawn": {"unit": "?", "count": 1}}, "SpawnTroop": {"spawnTroop": {"unit": "?", "spawnCount": 1}},
        "Morph": {"morph": {"targetUnit": "?"}}, "MorphTroop": {"morphTroop": {"targetUnit": "?"}},
        "ApplyBehavior": {"applyBehavior": {"behavior": "?"}}, "RemoveBehavior": {"removeBehavior": {"behavior": "?"}},
        "EnumerateUnitList": {"enumerateUnitList": {"searchEffect": "?", "impactEffet": "?", "stepCount": 1}}}})");
    TakeErrors();
    const Entity unit = Spawn("dummy");
    // Each effect is named after its own type, which is why one placeholder fills both places in
    // the message. Taking the warnings in each round keeps them from being counted again in the
    // next.
    for (const char* kind : {"Spawn", "SpawnTroop", "Morph", "MorphTroop", "ApplyBehavior",
                             "RemoveBehavior", "EnumerateUnitList"}) {
        Apply(kind, unit, unit);
        EXPECT_THAT(TakeWarnings(),
                    ElementsAre(fmt::format(
                        "Apply effect <{0}> with type <{0}> failed: <InvalidParameter>. ", kind)));
    }
    // The unit spawned above is still the only one, so no failed spawn or morph has left a unit
    // behind or removed one.
    EXPECT_EQ(Actions().GetUnitComponentGroup().CalculateEntityCount(), 1);
}

TEST_F(BadEffectData, ASearchWithoutAShapeCostsOnlyItsOwnAction) {
    Load(R"({"effects": {"blind": {"areaSearch": {}}}})");
    const Entity unit = Spawn("dummy");
    // The search throws out of the runner. It is repeated once more than the depth limit: if a
    // throw left its level counted, the levels would be used up by now and the "hit" below would
    // be refused.
    for (int i = 0; i <= EffectRunner::MaxDepth; ++i) {
        EXPECT_THROW(Apply("blind", unit, unit), Platform::ArgumentOutOfRangeError);
    }
    Apply("hit", unit, unit);
    EXPECT_EQ(Health(unit), 90);
    TakeErrors();
}

// Holds effects of many types for the test below, which walks over all loaded effects. A new
// effect type needs an entry here, unless the scenario's own data already has an effect of that
// type.
constexpr const char* EveryKind = R"({"behaviors": {"b": {}}, "effects": {
    "set": {"set": {"effectList": ["hit"]}},
    "missile": {"launchMissile": {"missileUnit": "mage", "effect": "hit"}},
    "search": {"areaSearch": {"areaSearchType": {"circle": {"radius": 9}}, "effect": "hit", "useSourceFacing": true}},
    "children": {"areaSearch": {"areaSearchType": {"children": {}}, "effect": "hit"}},
    "persistent": {"persistent": {"periodicCount": 2, "periodicEffects": ["hit"]}},
    "kill": {"kill": {}},
    "spawn": {"spawn": {"unit": "mage", "count": 1}},
    "spawnTroop": {"spawnTroop": {"unit": "mage", "spawnCount": 1}},
    "morph": {"morph": {"targetUnit": "mage"}},
    "morphTroop": {"morphTroop": {"targetUnit": "mage"}},
    "applyBehavior": {"applyBehavior": {"behavior": "b"}},
    "removeBehavior": {"removeBehavior": {"behavior": "b"}},
    "applyTag": {"applyTag": {"tagName": "t", "stackCount": 1}},
    "removeTag": {"removeTag": {"tagName": "t"}},
    "switch": {"switchEffect": {"cases": [{"effect": "hit", "validator": "hurt"}]}},
    "lane": {"setWaypoints": {"target": "TARGET_UNIT", "waypoints": {"fromUnit": "CASTER_UNIT"}}},
    "disengage": {"disengage": {}},
    "sell": {"sell": {"refund": 1}},
    "heal": {"heal": {"valueType": "VALUE", "healAmount": 1}},
    "gold": {"addGold": {"amount": 1, "displayInUi": true}},
    "teleport": {"teleport": {"whichUnit": "TARGET_UNIT", "to": "SOURCE_UNIT"}},
    "slide": {"teleportAlongWaypoint": {"whichUnit": "TARGET_UNIT", "distance": 1}},
    "rally": {"setRallyPoint": {"whichUnit": "CASTER_UNIT", "location": "TARGET_LOCATION"}},
    "chain": {"enumerateUnitList": {"searchEffect": "search", "impactEffet": "hit", "stepCount": 2,
                                    "useTargetLocation": {"stepDelay": 0.01}, "updateSourceToPreiousTarget": true}},
    "bounty": {"setBounty": {"whichUnit": "TARGET_UNIT", "amount": 1}},
    "property": {"modifyUnitProperty": {"amount": 1}},
    "remove": {"remove": {}},
    "stop": {"stop": {"whichUnit": "TARGET_UNIT"}}}})";

TEST_F(BadEffectData, EveryKindBearsAnyMixOfVanishedUnitsAndLocations) {
    Load(EveryKind);
    Spawn("dummy");
    std::set<EffectType> kinds;
    for (const auto& effect : Data().EffectData.Items()) {
        kinds.insert(effect->EffectType());
        // The 18 mixes count through two states for the caster, which is never a location, and
        // three each for source and target. Mix 11 gives 11 % 2 = 1, 11 / 2 % 3 = 2 and 11 / 6 =
        // 1: a vanished caster, a source location and a vanished target.
        for (int mix = 0; mix < 2 * 3 * 3; ++mix) {
            // For each role: 0 a unit, 1 a vanished unit, 2 a location.
            const int roles[] = {mix % 2, mix / 2 % 3, mix / 6};
            const Entity units[] = {Spawn("dummy"), Spawn("dummy", 1, 0), Spawn("dummy", 2, 0)};
            // Caster and source are built while their units still exist; the removal follows, so
            // the effect meets records of units that have gone since.
            const EffectCaster caster = CasterOf(units[0]);
            const EffectSource source =
                roles[1] == 2 ? EffectSource::LocationEffectSource({}, FQuaternion::identity, 1, 1)
                              : EffectSource::UnitEffectSource(units[1], Entities());
            for (int role = 0; role < 3; ++role) {
                if (roles[role] != 0) {
                    Remove(units[role]);
                }
            }
            Actions().EnqueueEffect(effect->EffectId, caster, source,
                                    roles[2] == 2 ? LocationTarget({}) : EntityTarget(units[2]));
            // Three frames give delayed parts, such as the periods of "persistent" and the second
            // step of "chain", time to run before the errors are read.
            Step(3);
            EXPECT_THAT(TakeErrors(), IsEmpty()) << effect->Name << " with mix " << mix;
            for (const Entity unit : Actions().GetUnitComponentGroup().ToEntityArray()) {
                Actions().EnqueueRemoveUnitAction(unit, unit);
            }
        }
    }
    // The number of distinct types must equal the numeric value of Stop. A type inserted before
    // Stop raises that value, so this fails until some loaded effect uses the new type.
    EXPECT_THAT(kinds, SizeIs(static_cast<int>(EffectType::Stop)));
}

}  // namespace
}  // namespace QELM::Engine
