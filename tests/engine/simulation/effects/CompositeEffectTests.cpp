/*
 * Checks the effects that start other effects: sets, switches, area searches, missiles and
 * enumerations of units. Tests load JSON, place units at chosen distances and apply one effect,
 * then read the result as hits for each unit or as the order in which the script hook saw effects
 * applied. Geometry is in x and z, and the expected numbers depend on the exact positions.
 */
#include "tests/engine/simulation/actions/ActionScenario.h"

namespace QELM::Engine {
namespace {

// Counting hits relies on units with 100 health that lose it only through "hit"; the division
// drops a remainder.
class CompositeEffects : public ActionScenario {
protected:
    /// The hits of 10 that each unit has taken.
    std::vector<int> Hits(const std::vector<Entity>& units) {
        std::vector<int> hits;
        for (const Entity unit : units) {
            hits.push_back((100 - Health(unit)).AsInt() / 10);
        }
        return hits;
    }
};

TEST_F(CompositeEffects, ASetRunsBackwardsAndASwitchStopsUnlessItFallsThrough) {
    Load(R"({"effects": {"a": {"set": {}}, "b": {"set": {}}, "c": {"set": {}},
        "set": {"set": {"effectList": ["a", "b", "c"]}},
        "switch": {"switchEffect": {"cases": [{"effect": "a", "validator": "hurt"},
            {"effect": "b", "fallThrough": true}, {"effect": "c"}, {"effect": "a"}]}}}})");
    const Entity unit = Spawn("dummy");
    Apply("set", unit, unit);
    Apply("switch", unit, unit);
    // Children are recorded before the effect that started them, so "set" follows its list, which
    // runs from the last entry to the first. In the switch the first case fails, as the unit is
    // not hurt; "b" falls through to "c", which ends the switch before the last "a".
    EXPECT_THAT(Script.Effects, ElementsAre("c", "b", "a", "set", "b", "c", "switch"));
}

// Unless a case says otherwise, the search is centred on the target at (0, 2). The origin and (0,
// 4) are then 2 away and (-2, 0) about 2.83, so a radius of 2.1 finds three units and 1.9 finds
// one. With the source's own radius added, 1.9 reaches the two at distance 2 again.
TEST_F(CompositeEffects, ASearchPicksByShapeFacingAndFilter) {
    const struct {
        const char* Settings;
        std::vector<int> Hits;
    } cases[] = {
        // The caster at the origin, its target 2 ahead, one 4 ahead, and one 2 to the left.
        {R"("areaSearchType": {"circle": {"radius": 2.1}})", {1, 1, 1, 0}},
        {R"("areaSearchType": {"circle": {"radius": 1.9}})", {0, 1, 0, 0}},
        {R"("areaSearchType": {"circle": {"radius": 1.9}}, "distanceExtendMode": "INCLUDE_SOURCE_UNIT_RADIUS")",
         {1, 1, 1, 0}},
        {R"("areaSearchType": {"circle": {"radius": 1}}, "offset": {"forward": 2})", {0, 0, 1, 0}},
        {R"("areaSearchType": {"rectangle": {"width": 1, "length": 9}}, "target": "EXCLUDE")",
         {1, 0, 1, 0}},
        {R"("areaSearchType": {"circleSector": {"innerRadius": 3, "outerRadius": 5, "angle": 60}}, "location": "SOURCE_UNIT")",
         {0, 0, 1, 0}},
        {R"("areaSearchType": {"circleSector": {"outerRadius": 5, "angle": 60}}, "location": "SOURCE_UNIT", "facingAdjustment": 90)",
         {0, 0, 0, 1}},
        {R"("areaSearchType": {"circle": {"radius": 9}}, "filter": {"enemy": "REQUIRED"})",
         {0, 1, 1, 1}},
        {R"("areaSearchType": {"circle": {"radius": 9}}, "validators": ["hurt"], "caster": "INCLUDE", "source": "EXCLUDE")",
         {1, 0, 0, 0}},
        {R"("areaSearchType": {"circle": {"radius": 9}}, "location": "SOURCE_UNIT", "maxUnitCount": 1,
            "filter": {"primarySortKeys": {"key": "DISTANCE_TO_SEARCH_CENTER", "order": "HIGHEST_FIRST"}})",
         {0, 0, 1, 0}},
        {R"("areaSearchType": {"children": {}}, "maxUnitCount": 3, "missingEffect": "hit")",
         {0, 2, 0, 1}},
    };
    for (const auto& c : cases) {
        Load(fmt::format(R"({{"effects": {{"search": {{"areaSearch": {{
            "effect": "hit", "distanceCheckMode": "CHECK_CENTER_ONLY", {}}}}}}}}})",
                         c.Settings));
        const std::vector units = {Spawn("dummy"), Spawn("dummy", 0, 2, Enemy),
                                   Spawn("dummy", 0, 4, Enemy), Spawn("dummy", -2, 0, Enemy)};
        // Makes the unit on the left a child, which only the case that searches children depends
        // on.
        Actions().EnqueueInitChildUnitAction(units[3], units[0]);
        Apply("search", units[0], units[1]);
        EXPECT_EQ(Hits(units), c.Hits) << c.Settings;
    }
}

TEST_F(CompositeEffects, ASearchSeesOnlyTheTagsOfItsOwnEffectTree) {
    Load(R"({"effects": {
        "mark": {"applyTag": {"tagName": "mark", "duration": 5, "stackCount": 1}},
        "unmark": {"removeTag": {"tagName": "mark"}},
        "marked": {"areaSearch": {"areaSearchType": {"circle": {"radius": 9}}, "effect": "hit", "requiredTagNames": ["mark"]}},
        "others": {"areaSearch": {"areaSearchType": {"circle": {"radius": 9}}, "effect": "hit", "excludedTagNames": ["mark"]}},
        "cast": {"set": {"effectList": ["others", "others", "marked", "mark"]}}}})");
    const std::vector units = {Spawn("dummy"), Spawn("dummy", 1, 0)};
    // The set runs backwards: "mark" tags the target, "marked" hits it once, and "others" twice
    // hits the caster, which has no tag. All of them share one effect tree.
    Apply("cast", units[0], units[1]);
    EXPECT_THAT(Hits(units), ElementsAre(2, 1));
    // Applied by itself, the search has a new tree and finds nobody marked, although the tag from
    // the first cast is still on the unit. Removing by name does reach across trees.
    Apply("marked", units[0], units[1]);
    EXPECT_THAT(Hits(units), ElementsAre(2, 1));

    EXPECT_EQ(TagCount(units[1], "mark"), 1);
    Apply("unmark", units[0], units[1]);
    EXPECT_EQ(TagCount(units[1], "mark"), 0);
}

TEST_F(CompositeEffects, AFrostShellSplashesAndSlowsTheCreepsNearItsTarget) {
    Load(
        R"({"units": {"shell": {"components": {"movement": {"moveSpeed": 100}, "unit": {"unitType": "MISSILE"}}},
            "creep": {"baseUnit": "dummy", "components": {"movement": {"moveSpeed": 1}, "behavior": {"behaviorType": "TD_CREEP"}}}},
        "behaviors": {"slow": {"duration": 3, "modifiers": {"moveSpeedModifier": {"unifiedFactor": -0.5}}}},
        "effects": {"fire": {"launchMissile": {"missileUnit": "shell", "effect": "splash"}},
            "splash": {"areaSearch": {"areaSearchType": {"circle": {"radius": 1.5}}, "effect": "frost", "filter": {"enemy": "REQUIRED"}}},
            "frost": {"set": {"effectList": ["hit", "slow"]}}, "slow": {"applyBehavior": {"behavior": "slow"}}}})");
    const std::vector creeps = {Spawn("creep", -10, 1, Enemy), Spawn("creep", -11, 1, Enemy),
                                Spawn("creep", -5, 1, Enemy)};
    for (const Entity creep : creeps) {
        Actions().EnqueueSetUnitWaypointsAction(creep, 1, 0.5);
    }
    // Measures the distance each creep covers along x in one second, which equals its speed. A
    // call therefore also moves the battle on by a second.
    const auto expectPaces = [&](std::vector<double> expected) {
        std::vector<double> paces;
        for (const Entity creep : creeps) {
            paces.push_back(Position(creep).x.AsDouble());
        }
        RunFor(1);
        for (size_t i = 0; i < creeps.size(); ++i) {
            paces[i] = Position(creeps[i]).x.AsDouble() - paces[i];
        }
        EXPECT_THAT(paces, testing::Pointwise(testing::DoubleNear(0.05), expected));
    };
    // The splash of 1.5 around the first creep takes in the second, 1 away, but not the third, 5
    // away. The slow halves the speed of 1 for three seconds: the first measurement runs from
    // second 1 to 2, the next from 3.5, after it has ended.
    Apply("fire", Spawn("dummy", -10, 5), creeps[0]);
    RunFor(1);
    EXPECT_THAT(Hits(creeps), ElementsAre(1, 1, 0));
    expectPaces({0.5, 0.5, 1});
    RunFor(1.5);
    expectPaces({1, 1, 1});
}

// Builds a chain of three steps over the enemies within 2.5, nearest first and without the source.
// The settings become further keys of the enumeration, so they must be valid there.
std::string Enumeration(std::string_view settings) {
    return fmt::format(R"({{"effects": {{
        "near": {{"areaSearch": {{"areaSearchType": {{"circle": {{"radius": 2.5}}}}, "source": "EXCLUDE",
            "filter": {{"enemy": "REQUIRED", "primarySortKeys": {{"key": "DISTANCE_TO_SEARCH_CENTER"}}}}}}}},
        "chain": {{"enumerateUnitList": {{"searchEffect": "near", "impactEffet": "hit", "stepCount": 3, {}}}}}}}}})",
                       settings);
}

TEST_F(CompositeEffects, AnEnumerationSpendsItsStepsByItsMode) {
    // REPEAT spends the three steps on the nearest unit. FALL_THROUGH gives each unit one and then
    // runs out of units, unless the list repeats and the third step returns to the first. With no
    // valid unit a repeating list must end instead of going round for ever.
    const std::pair<const char*, std::vector<int>> cases[] = {
        {R"("iterationMode": "REPEAT")", {3, 0}},
        {R"("iterationMode": "FALL_THROUGH")", {1, 1}},
        {R"("iterationMode": "FALL_THROUGH", "repeatList": true)", {2, 1}},
        {R"("repeatList": true, "validator": "hurt")", {0, 0}},
    };
    for (const auto& [settings, hits] : cases) {
        Load(Enumeration(settings));
        const Entity caster = Spawn("dummy");
        const std::vector units = {Spawn("dummy", 1, 0, Enemy), Spawn("dummy", 2, 0, Enemy)};
        Apply("chain", caster, caster);
        EXPECT_EQ(Hits(units), hits) << settings;
    }
}

TEST_F(CompositeEffects, ADelayedChainJumpsOnFromTheLastUnitEvenWhenThatHasVanished) {
    Load(Enumeration(
        R"("iterationMode": "FALL_THROUGH", "useTargetLocation": {"stepDelay": 0.5}, "updateSourceToPreiousTarget": true)"));
    const Entity caster = Spawn("dummy");
    const Entity first = Spawn("dummy", 2, 0, Enemy);
    const std::vector rest = {Spawn("dummy", 4, 0, Enemy), Spawn("dummy", 6, 0, Enemy),
                              Spawn("dummy", 7, 0, Enemy)};
    // Each jump searches from the last unit hit: 0 to 2, 2 to 4, then 4 to 6. The unit at 7 is 3
    // away from 4, and by the time the chain stands at 6 its three steps are spent.
    Apply("chain", caster, caster);
    EXPECT_EQ(Health(first), 90);
    Remove(first);

    RunFor(0.5);
    EXPECT_THAT(Hits(rest), ElementsAre(1, 0, 0));
    // The launch still names the removed unit, so the place it had is remembered for the next
    // jump.
    EXPECT_EQ(Events().back().ActionLaunch.Entity, first);
    RunFor(2);
    EXPECT_THAT(Hits(rest), ElementsAre(1, 1, 0));
    // "chain" is recorded after its first step, because the delayed steps run later on their own.
    EXPECT_THAT(Script.Effects, ElementsAre("hit", "chain", "hit", "hit"));
}

}  // namespace
}  // namespace QELM::Engine
