/*
 * Checks how effect records become typed effects, how effects are linked to each other on loading,
 * and how validation then looks up the names of units, movers, behaviors, validators and
 * waypoints. Most tests load a small module through the fixture, which leaves validation out, so
 * loading can be checked by itself. TakeErrors empties the log as it reads it. A reference
 * obtained from Load belongs to the fixture's current data and must not be used after the next
 * Load, which replaces that data.
 */
#include "engine/data/effects/EffectProtoExtensions.h"
#include "schema/records/TextNames.h"
#include "tests/engine/data/DataTest.h"

namespace QELM::Engine {
namespace {

using Effects = DataTest;

TEST_F(Effects, EveryKindOfRecordGetsTheTypeOfTheSameName) {
    // Walking the schema's own list of kinds means that a kind added there is covered here without
    // a change to this test. Its field name, put in Pascal case, has to equal the name of the
    // effect type.
    const auto& kinds = *Proto::Effect::descriptor()->FindOneofByName("oneof_effect_type");
    for (int i = 0; i < kinds.field_count(); ++i) {
        const Records::Field& kind = *kinds.field(i);
        const SharedData& data =
            Load(fmt::format(R"({{"effects": {{"e": {{"{}": {{}}}}}}}})", kind.name()));
        // A passive record still has to load, but it gets no id, so there is no effect 1 to look
        // at.
        if (kind.name() != "passive") {
            EXPECT_EQ(NameOf(data.EffectData.GetEffect(1).EffectType()),
                      Records::PascalCase(kind.name()));
        }
    }
}

TEST_F(Effects, UnusableRecordsTakeNoIdAndIncompleteOnesStay) {
    const SharedData& data = Load(R"({"effects": {"a": {"passive": {}}, "b": {},
        "c": {"launchMissile": {"targetType": 9}}, "d": {"areaSearch": {}}, "e": {"spawnTroop": {}},
        "f": {"setWaypoints": {}}}})");
    // The records a, b and c are dropped and leave no gap: d, the first one kept, has id 1. The
    // last three also log an error but stay in the catalog.
    EXPECT_THAT(data.EffectData.GetAllEffectNames(), ElementsAre("d", "e", "f"));
    EXPECT_EQ(data.EffectData.GetEffectId("d"), 1);
    EXPECT_THAT(TakeErrors(),
                ElementsAre("Effect Data Error: Unknown effect type <None> of effect <a>.",
                            "Effect Data Error: Invalid effect type <None> of effect <b>.",
                            "Effect Data Error: Unknown effect target type <9> of effect <c>.",
                            "Effect Data Load Error: missing area search type.",
                            "Effect Data Error: SpawnTroopEffect with name <e> must have "
                            "<MaxCount> or <SpawnCount> defined.",
                            "Invalid waypoints in effect f"));
}

TEST_F(Effects, EachKindTreatsAnUnknownLinkInItsOwnWay) {
    const EffectData& effects = Load(R"({"effects": {"x": {"kill": {}},
        "missile": {"launchMissile": {"effect": "x", "startEffect": "y"}},
        "pulse": {"persistent": {"periodicEffects": ["x", "y", "x"], "finalEffect": "set"}},
        "search": {"areaSearch": {"areaSearchType": {"children": {}}, "effect": "y", "missingEffect": "x"}},
        "set": {"set": {"effectList": ["x", "y", "set"]}}}})")
                                    .EffectData;
    // Four records name the unknown y and three are reported. The area search is silent, and its
    // FinalEffect is simply null.
    EXPECT_THAT(TakeErrors(),
                ElementsAre("Effect Data Error: Invalid effect <y> used in effect <missile>.",
                            "Effect Data Error: Invalid effect <y> used in effect <pulse>.",
                            "Effect Data Error: Invalid effect <y> used in effect <set>."));
    const EffectBase* x = effects.GetEffect("x");
    const auto* set = effects.GetEffect<EffectSet>("set");
    // The set drops the unknown name and may contain itself. Links are made to effects further
    // down the text too, as pulse reaches set.
    EXPECT_THAT(set->EffectList, ElementsAre(x, set));
    // Unlike the set, a persistent effect keeps a null in place of the unknown name, so the
    // entries after it keep their index. Code that walks this list has to expect nulls.
    EXPECT_THAT(effects.GetEffect<EffectPersistent>("pulse")->PeriodicEffects,
                ElementsAre(x, nullptr, x));
    EXPECT_EQ(effects.GetEffect("pulse")->FinalEffect, set);
    EXPECT_EQ(effects.GetEffect("missile")->FinalEffect, x);
    EXPECT_EQ(effects.GetEffect("search")->FinalEffect, nullptr);
    EXPECT_EQ(effects.GetEffect<EffectAreaSearch>("search")->MissingEffect, x);
    // Asking for the wrong type throws; it does not give null. Here x is a kill effect.
    EXPECT_THROW(effects.GetEffect<EffectHeal>("x"), Platform::InvalidCastError);
}

TEST_F(Effects, TroopCountsAndMorphFlagsAreDerived) {
    const EffectData& effects = Load(R"({"effects": {
        "a": {"spawnTroop": {"maxCount": 5, "spawnCount": 2}}, "b": {"spawnTroop": {"spawnCount": 2}},
        "c": {"morph": {}}, "d": {"morphTroop": {"parameters": {"resetManaPercentage": true}}}}})")
                                    .EffectData;
    // A maxCount takes precedence and turns SpawnUpTo on: 5 and 2 give (5, true). A spawnCount of
    // 2 alone gives (2, false).
    const auto troop = [](const EffectSpawnTroop& e) { return std::pair(e.Count, e.SpawnUpTo); };
    // The record says what to reset and the effect what to preserve, so the flags are inverted:
    // with nothing set both are true, and resetting mana gives (true, false).
    const auto morph = [](const auto& e) {
        return std::pair(e.PreserveHealthPercentage, e.PreserveManaPercentage);
    };
    EXPECT_EQ(troop(effects.GetEffect<EffectSpawnTroop>(1)), std::pair(5, true));
    EXPECT_EQ(troop(effects.GetEffect<EffectSpawnTroop>(2)), std::pair(2, false));
    EXPECT_EQ(morph(effects.GetEffect<EffectMorph>(3)), std::pair(true, true));
    EXPECT_EQ(morph(effects.GetEffect<EffectMorphTroop>(4)), std::pair(true, false));
}

TEST_F(Effects, OnlySomeUnknownNamesFailValidation) {
    const auto badUnit = [](std::string_view role) {
        return fmt::format(
            "Effect Data Validation Failed. Invalid {} reference. Effect name <e>. Id <1>", role);
    };
    const std::string list = "Effect Validation Failed: Enumerate unit list effect <e> has ";
    const struct {
        const char* Effect;
        // Being reported and being invalid are separate things. An unknown mover or an unknown
        // effect of a spawn is logged but passes, while an unknown unit or behavior fails. A
        // missile may lack its unit, a spawn may not.
        bool Valid;
        std::vector<std::string> Errors;
    } cases[] = {
        {R"("launchMissile": {"missileUnit": "x", "mover": "x"})", false, {badUnit("unit")}},
        {R"("launchMissile": {"mover": "x"})",
         true,
         {"Effect e is referencing a non-exist mover x"}},
        {R"("spawn": {})", false, {badUnit("unit")}},
        {R"("spawn": {"unit": "u", "effect": "x"})",
         true,
         {"Invalid effect x referenced by effect e"}},
        {R"("morph": {})", false, {badUnit("morph target unit")}},
        {R"("morphTroop": {})", false, {badUnit("morph troop target unit")}},
        {R"("removeBehavior": {"behavior": "x"})",
         false,
         {"Invalid behavior x referenced by effect e"}},
        {R"("switchEffect": {"cases": [{"validator": "x"}]})",
         false,
         {"Invalid effect  referenced in SwitchEffect e",
          "Invalid validator x referenced in SwitchEffect e"}},
        {R"("setWaypoints": {"waypoints": {"waypointsName": "x"}})",
         false,
         {"Invalid waypoints x referenced in effect e"}},
        {R"("setWaypoints": {"waypoints": {"nearestWaypoint": {}}})", true, {}},
        {R"("enumerateUnitList": {"impactEffet": "x", "validator": "x"})",
         true,
         {list + "no search effect.", list + "an invalid impact effect <x>.",
          list + "an invalid validator <x>."}},
        {R"("enumerateUnitList": {"searchEffect": "e"})",
         true,
         {list + "an invalid search effect <e>. This effect is not an area search effect.",
          list + "no impact effect."}},
    };
    for (const auto& c : cases) {
        SharedData& data = Load(
            fmt::format(R"({{"units": {{"u": {{}}}}, "effects": {{"e": {{{}}}}}}})", c.Effect));
        EXPECT_EQ(data.EffectData.Validate(data), c.Valid) << c.Effect;
        // The comparison is exact and in order. A bad missile unit ends the check of that effect,
        // so its bad mover is not reported as well.
        EXPECT_EQ(TakeErrors(), c.Errors) << c.Effect;
    }
}

TEST_F(Effects, ValidationResolvesIdsInTheOtherCatalogs) {
    SharedData& data =
        Load(R"({"units": {"a": {}, "u": {}}, "movers": {"m": {}}, "behaviors": {"b": {}},
        "validators": {"v": {"waveStarted": {}}}, "effects": {
            "e1": {"launchMissile": {"missileUnit": "u", "mover": "m"}},
            "e2": {"applyBehavior": {"behavior": "b"}},
            "e3": {"switchEffect": {"cases": [{"effect": "e2", "validator": "v"}]}},
            "e4": {"setWaypoints": {"waypoints": {"waypointsName": "road"}}},
            "e5": {"enumerateUnitList": {"searchEffect": "e6", "impactEffet": "e2", "validator": "v"}},
            "e6": {"areaSearch": {"areaSearchType": {"children": {}}}}}})",
             R"({"road": {"Route": [[[0,0,2], [0,0,0]], [[9,0,2], [9,0,0]]]}})");
    // Names in other catalogs get their ids here, so this has to run before the Id fields below
    // are read.
    EXPECT_TRUE(data.ValidateCatalogs());
    EXPECT_THAT(TakeErrors(), IsEmpty());
    const EffectData& effects = data.EffectData;
    // Ids count from 1 within each catalog: unit a has 1, so u has 2, while the mover m has 1
    // again.
    EXPECT_EQ(effects.GetEffect<EffectLaunchMissile>(1).MissileUnit.Id, 2);
    EXPECT_EQ(effects.GetEffect<EffectLaunchMissile>(1).Mover.Id, 1);
    EXPECT_EQ(effects.GetEffect<EffectApplyBehavior>(2).PassiveBehavior.Id, 1);
    EXPECT_EQ(effects.GetEffect<EffectSwitch>(3).Cases[0].Effect.Id, 2);
    EXPECT_EQ(effects.GetEffect<EffectSwitch>(3).Cases[0].Validator.Id, 1);
    EXPECT_EQ(effects.GetEffect<EffectSetWaypoints>(4).Waypoints.Id, 1);
    const auto& list = effects.GetEffect<EffectEnumerateUnitList>(5);
    // These compare addresses: the list points at the catalog's own effects and holds no copies.
    EXPECT_EQ(list.SearchEffect, &effects.GetEffect(6));
    EXPECT_EQ(list.ImpactEffect, &effects.GetEffect(2));
    EXPECT_EQ(list.ValidatorRef, DataReference("v", 1));
}

TEST(EffectProtoExtensions, NoneMeansTheDefaultAndOffsetsAreRightUpForward) {
    Proto::EffectSpawn spawn;
    spawn.set_owner(Proto::EffectUnitTarget::NONE);
    spawn.set_location(Proto::EffectTarget::SOURCE_UNIT);
    // An owner explicitly set to NONE is treated as not given. The location has a real value and
    // comes back unchanged.
    EXPECT_EQ(EffectProtoExtensions::OwnerOrDefault(spawn), Proto::EffectUnitTarget::CASTER_UNIT);
    EXPECT_EQ(EffectProtoExtensions::LocationOrDefault(spawn), Proto::EffectTarget::SOURCE_UNIT);
    const auto offset =
        Records::ParseJson<Proto::EffectOffset>(R"({"forward": 1, "right": 2, "up": 3})");
    // The vector's order is right, up, forward, which differs from the order in the text: forward
    // 1, right 2, up 3 gives (2, 3, 1).
    EXPECT_EQ(EffectProtoExtensions::ToFVector(offset), FVector(2, 3, 1));
}

}  // namespace
}  // namespace QELM::Engine
