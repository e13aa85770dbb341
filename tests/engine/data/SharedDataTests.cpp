/*
 * Checks the game data as a whole: which units, effects, behaviors and resources count as used,
 * and whether loading gets through faulty input. The first two tests load a small module and
 * compare the sets that are collected. The last two run the longer path by hand: normalize,
 * resolve parents, apply defaults, load the catalogs, validate, collect. That order matters, since
 * a later step reads what an earlier one completed, and a failed validation does not stop the
 * collecting.
 */
#include "engine/data/preparation/DataNormalizer.h"
#include "schema/records/BinaryForm.h"
#include "schema/records/MapFields.h"
#include "schema/records/Maps.h"
#include "tests/engine/data/DataTest.h"

namespace QELM::Engine {
namespace {

using Shared = DataTest;

TEST_F(Shared, TheAnalysisFollowsEveryKindOfReference) {
    // The walk starts from the entity list, the waves, the default hero and the trigger settings.
    // From tower it goes through bow, shoot, both, pick and chill to the behavior slow, and
    // through the ability call to guard; from orc through burst and split to imp. Since both
    // contains itself, the walk must not enter an effect twice. Nothing leads to spare or axe.
    SharedData& data = Load(R"({
        "units": {"tower": {"references": {"weaponList": ["bow"], "onStartAbility": "call"}},
                  "orc": {"references": {"behaviorList": ["burst"]}},
                  "arrow": {}, "guard": {}, "imp": {}, "hero": {}, "boss": {}, "spare": {}},
        "weapons": {"bow": {"effectName": "shoot"}, "axe": {"effectName": "chop"}},
        "abilities": {"call": {"effect": "troop"}},
        "behaviors": {"burst": {"deathResponse": {"effect": "split"}}, "slow": {}, "haste": {}},
        "effects": {"shoot": {"launchMissile": {"missileUnit": "arrow", "effect": "both"}},
                    "both": {"set": {"effectList": ["both", "pick"]}},
                    "pick": {"switchEffect": {"cases": [{"effect": "chill"}]}},
                    "chill": {"applyBehavior": {"behavior": "slow"}},
                    "troop": {"spawnTroop": {"unit": "guard", "maxCount": 1}},
                    "split": {"spawn": {"unit": "imp"}}, "chop": {"kill": {}}, "smite": {"kill": {}}},
        "spawnPatterns": {"p": {}},
        "spawnWaves": {"w": {"spawnLanes": [{"subWaves": [{"unitType": "orc", "patternName": "p"}]}]}},
        "ingameSettings": {"defaultHero": "hero"},
        "triggerSettings": {"usedUnits": ["boss"], "usedEffects": ["smite"], "usedBehaviors": ["haste"]}})");
    // Entries without a unit name, or that are not objects at all, are passed over; tower still
    // counts.
    data.GameEntityJsonData =
        Platform::ParseJson(R"({"GameEntityList": [{}, 3, {"UnitName": "tower"}]})");
    data.ValidateCatalogs();
    data.CollectUsedResources();
    EXPECT_THAT(data.UsedUnits,
                ElementsAre("arrow", "boss", "guard", "hero", "imp", "orc", "tower"));
    // The set contains an empty name besides the real ones. The effect chop is absent because no
    // used unit carries axe.
    EXPECT_THAT(data.UsedEffects,
                ElementsAre("", "both", "chill", "pick", "shoot", "smite", "split", "troop"));
    EXPECT_THAT(data.UsedBehaviors, ElementsAre("burst", "haste", "slow"));
}

TEST_F(Shared, OnlyActorsThatCanAppearCountAsUsed) {
    // The used unit elf brings in the actor of the same name, whose create action brings in cry
    // with both its sounds. The effect hit makes onHit count and with it the beam ray, and the
    // weapon bow makes twang count. Two ways lead to thud, the effect chop and the weapon axe, and
    // neither is used.
    SharedData& data = Load(R"({
        "units": {"elf": {"references": {"weaponList": ["bow"]}}},
        "weapons": {"bow": {"effectName": "hit"}, "axe": {"effectName": "chop"}},
        "effects": {"hit": {"kill": {}}, "chop": {"kill": {}}},
        "triggerSettings": {"usedUnits": ["elf"]},
        "actors": {
            "elf": {"unitActor": {"resource": {"type": "GpuAnimation", "name": "Elf"},
                "events": [{"actorTerm": {"unitDeath": {}}, "actions": [{"create": {"actor": "cry"}}]}]}},
            "cry": {"modelActor": {"resource": {"type": "Sound", "name": "Cry1"},
                                   "additionalResources": [{"type": "Sound", "name": "Cry2"}]}},
            "onHit": {"actionActor": {"effect": "hit", "additionalModels": [{"beamModel": "ray"}]}},
            "onChop": {"actionActor": {"effect": "chop", "impactModel": "thud"}},
            "ray": {"modelActor": {"resource": {"type": "BeamAnimation", "name": "Ray"}}},
            "thud": {"modelActor": {"resource": {"type": "Sound", "name": "Thud"},
                "events": [{"actorTerm": {"unitWeaponStart": {"weapon": "axe"}}, "actions": [{"create": {}}]}]}},
            "twang": {"modelActor": {"resource": {"type": "Sound", "name": "Twang"},
                "events": [{"actorTerm": {"unitWeaponStart": {"weapon": "bow"}}, "actions": [{"create": {}}]}]}},
            "puff": {"modelActor": {"resource": {"type": "ParticleAnimation", "name": "Puff"},
                "events": [{"actorTerm": {"unitSpawn": {}}, "actions": [{"create": {}}]}]}}}})");
    data.SoundNames =
        std::make_shared<std::vector<std::string>>(std::vector<std::string>{"Thud", "Twang"});
    EXPECT_TRUE(data.ValidateCatalogs());
    EXPECT_EQ(data.CollectUsedResources(),
              (SharedData::ResourceSets{{ActorResourceType::GpuAnimation, {"Elf"}},
                                        {ActorResourceType::BeamAnimation, {"Ray"}},
                                        {ActorResourceType::ParticleAnimation, {"Puff"}},
                                        {ActorResourceType::Sound, {"Cry1", "Cry2", "Twang"}}}));
    // The event that creates puff names no unit, so its use cannot be decided. It is reported and
    // kept as used, which is why Puff is in the set above.
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::StartsWith(
                                  "Unable to determine whether actor puff is used or not: {")));
    EXPECT_TRUE(data.NotUsed({ActorResourceType::Sound, "Thud"}));
    EXPECT_FALSE(data.NotUsed({ActorResourceType::Sound, "Twang"}));
    // The type is part of the question: Thud as an animation is not reported as unused, though no
    // actor here has such a resource.
    EXPECT_FALSE(data.NotUsed({ActorResourceType::GpuAnimation, "Thud"}));
}

/// Fills a record at random: any field may be absent, names refer to each other or to nothing,
/// and enumerations take numbers that they do not have.
void Scramble(Records::Record& record, FRandom& random, int depth) {
    const auto& reflection = *record.GetReflection();
    const auto name = [&] { return std::array{"", "a", "b", "c", "gone"}[random.Next(0, 4)]; };
    for (int i = 0; i < record.GetDescriptor()->field_count() && depth > 0; ++i) {
        const Records::Field* field = record.GetDescriptor()->field(i);
        const Records::Oneof* kinds = field->containing_oneof();
        // Setting one member of a oneof clears the others, so members of a large one are drawn
        // less often. A protobuf field with explicit presence can sit in a oneof of its own, with
        // one member, and is treated as a plain field.
        const int odds = kinds != nullptr && kinds->field_count() > 1 ? kinds->field_count() : 2;
        if (Records::IsMap(*field)) {
            // Maps are filled without a draw and with fixed keys, so that the names a, b and c
            // have something to refer to. The smaller depth ends the recursion in records that
            // contain themselves.
            for (const char* key : {"a", "b", "c"}) {
                Scramble(Records::FindOrAddInMap(record, *field, key), random, depth - 1);
            }
        } else if (random.Next(1, odds) != 1) {
            continue;
        } else if (field->message_type() != nullptr) {
            // A repeated field gets one element at most. A message that is drawn counts as present
            // even if nothing in it gets filled.
            Scramble(field->is_repeated() ? *reflection.AddMessage(&record, field)
                                          : *reflection.MutableMessage(&record, field),
                     random, depth - 1);
        } else if (field->type() == Records::Field::TYPE_STRING) {
            field->is_repeated() ? reflection.AddString(&record, field, name())
                                 : reflection.SetString(&record, field, name());
        } else if (field->enum_type() != nullptr) {
            // Numbers and booleans have no branch here and stay unset even when they are drawn.
            reflection.SetEnumValue(&record, field, random.Next(-1, 7));
        }
    }
}

TEST_F(Shared, NoModuleStopsTheLoadOrIsChangedByIt) {
    // The fixed seed gives the same sequence of files in each run, so a failing round can be
    // repeated.
    FRandom random(1);
    for (int round = 0; round < 200; ++round) {
        auto file = std::make_shared<Proto::DataFile>();
        Scramble(*file, random, 6);
        DataNormalizer::Normalize(*file, DataNormalizer::NormalizeLevel::UpdateAndResolveConflict,
                                  DataNormalizer::LogLevel::NoLog, DataNormalizer::LogLevel::NoLog);
        DataParentResolver::ResolveDataParenting(*file);
        DataDefaults::ApplyDefaults(*file);
        // The copy is taken after the three steps that are meant to change the file. From here on,
        // loading, validating and collecting may only read it.
        const std::string before = Records::ToBinary(*file);

        m_log.Clear();
        SharedData data;
        data.LoadCatalogs(file);
        const bool valid = data.ValidateCatalogs();
        data.CollectUsedResources();
        // The closing message has to appear exactly when validation fails, which is why the log is
        // cleared in each round.
        EXPECT_EQ(m_log.Contains("Game data has errors. The game may not run correctly!"), !valid);
        ASSERT_EQ(Records::ToBinary(*file), before) << round;
    }
}

/// The whole way from a module's text to the used resources, with a fault of every sort that a
/// level's author can make. Each stage has to report and go on.
TEST_F(Shared, AModuleFullOfFaultsLoadsWithItsMessages) {
    // The faults meet in chains: units a and b inherit from each other, validators c1 and c2
    // combine each other, and sub-wave a waits for c, c for b and b for a. Other records lack
    // their kind, name things that do not exist or leave out what they need.
    auto file = std::make_shared<Proto::DataFile>(Tests::ParseDataFile(R"({
        "units": {"a": {"baseUnit": "b", "references": {"weaponList": ["gone"], "behaviorList": ["db"]}},
                  "b": {"baseUnit": "a"}},
        "weapons": {"w": {"parent": "w", "effectName": "gone"}},
        "effects": {"p": {"passive": {}}, "n": {}, "dmg": {"damage": {}},
                    "s": {"set": {"effectList": ["s", "gone"]}},
                    "per": {"persistent": {"periodicEffects": ["s"], "periodicDurations": [1]}},
                    "as": {"areaSearch": {"effect": "as"}}, "st": {"spawnTroop": {}}, "wp": {"setWaypoints": {}},
                    "sw": {"switchEffect": {"cases": [{}]}}, "en": {"enumerateUnitList": {}}},
        "behaviors": {"db": {"deathResponse": {"effect": "per"}}},
        "validators": {"v0": {}, "c1": {"combine": {"validatorList": ["c2", "gone"]}},
                       "c2": {"combine": {"validatorList": ["c1"]}}, "ut": {"unitType": {}}},
        "actors": {"x": {}, "so": {"siteOperation": {}},
                   "a": {"unitActor": {"eventMacros": ["gone", "m"], "events": [{}, {"actions": [{}]}]}},
                   "act": {"actionActor": {"effect": "dmg", "impactModel": "a"}}},
        "actorEventMacros": {"m": {"events": [{"actorTerm": {"onCustomEvent": {"eventId": 4}}}]}},
        "spawnPatterns": {"p": {}},
        "spawnPatternGroups": {"g": {"spawnGroupPattern": [{"unit": "gone"}, {}]}},
        "spawnWaves": {"w1": {"spawnLanes": [{"routeName": "L", "subWaves": [
            {"name": "a", "patternName": "gone", "count": 1, "yieldGroup": ["c"]},
            {"name": "b", "patternName": "p", "groupPattern": "g", "count": 1, "yieldGroup": ["a"]},
            {"name": "c", "patternName": "p", "unitType": "a", "count": 1, "yieldGroup": ["b", "q"]},
            {"name": "d", "patternName": "p", "unitType": "gone", "count": 2}]}]}},
        "triggerSettings": {"usedUnits": ["", "gone"]}})"));
    // This turns w1 into Wave01 and its sub-waves into L01.G01 to L01.G04, so the messages
    // expected below use those names and not the ones in the text.
    DataNormalizer::Normalize(*file, DataNormalizer::NormalizeLevel::UpdateAndResolveConflict,
                              DataNormalizer::LogLevel::WarningLog,
                              DataNormalizer::LogLevel::ErrorLog);
    DataParentResolver::ResolveDataParenting(*file);
    DataDefaults::ApplyDefaults(*file);
    // The deprecated number is replaced inside event macros too, not just in actors.
    EXPECT_EQ(Records::At(file->actor_event_macros(), "m")
                  .events(0)
                  .actor_term()
                  .on_custom_event()
                  .identifier(),
              "4");

    SharedData data;
    data.PlayerData.RegisterDefaultPlayers();
    data.LoadCatalogs(file);
    // Three shapes of bad waypoints: a route set that is a number, a Route that is an object, and
    // a Route whose element is not a list.
    data.WaypointsData.Load(
        Platform::ParseJson(R"({"L": 3, "M": {"Route": {}}, "N": {"Route": [1]}})"));
    data.GameEntityJsonData =
        Platform::ParseJson(R"({"GameEntityList": [{"UnitName": 5}, {}, "x"]})");
    // Validation fails but must return normally, because the collecting after it still has to get
    // through the same data.
    EXPECT_FALSE(data.ValidateCatalogs());
    data.CollectUsedResources();

    // Looks for each message on its own, in no order, so further messages may be logged without
    // failing the test.
    for (const char* expected : {
             "[DataError] Unit a inherits from itself. The cycle is cut.",
             "Effect Data Error: Unknown effect type <None> of effect <p>.",
             "Effect Data Error: Invalid effect type <None> of effect <n>.",
             "Effect Data Load Error: missing area search type.",
             "Invalid waypoints in effect wp",
             "Validator Load Error: Invalid type <None> of <v0>",
             "Unknown actor type: None",
             "Actor a has invalid resource.",
             "Waypoint Data Error: Waypoint with name <M> must have <Route> defined.",
             "Unit Data Validation Failed. Invalid weapon reference <gone>. Unit name <a>. Id <1>",
             "Invalid effect  referenced in SwitchEffect sw",
             "Actor Data Error: Unknown event term <> on actor a.",
             "A ModelActor is expected in act.ImpactModel but a is a UnitActor",
             "Spawn Data Validation Failed: Invalid Reference.Wave: <Wave01> Lane: <L01> SubWave: "
             "<0>",
             "Spawn Data Error: Circular dependency has been detected, Sub Waves are <L01.G03> and "
             "<L01.G02>. in lane <L01> of wave <Wave01>",
             "Combine Validator <c1> has circular dependencies. c1->c2->c1",
             "Behavior Data Validation Exception: ",
             "Game data has errors. The game may not run correctly!",
             "Cannot find referenced unit: gone",
         }) {
        EXPECT_TRUE(m_log.Contains(expected)) << expected;
    }
}

}  // namespace
}  // namespace QELM::Engine
