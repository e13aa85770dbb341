#include "engine/data/preparation/DataNormalizer.h"
#include "schema/records/BinaryForm.h"
#include "schema/records/MapFields.h"
#include "tests/engine/data/DataTest.h"

namespace QELM::Engine {
namespace {

using Shared = DataTest;

TEST_F(Shared, TheAnalysisFollowsEveryKindOfReference) {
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
    data.GameEntityJsonData =
        Platform::ParseJson(R"({"GameEntityList": [{}, 3, {"UnitName": "tower"}]})");
    data.ValidateCatalogs();
    data.CollectUsedResources();
    EXPECT_THAT(data.UsedUnits,
                ElementsAre("arrow", "boss", "guard", "hero", "imp", "orc", "tower"));
    EXPECT_THAT(data.UsedEffects,
                ElementsAre("", "both", "chill", "pick", "shoot", "smite", "split", "troop"));
    EXPECT_THAT(data.UsedBehaviors, ElementsAre("burst", "haste", "slow"));
}

TEST_F(Shared, OnlyActorsThatCanAppearCountAsUsed) {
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
    data.SoundNames = {"Thud", "Twang"};
    EXPECT_TRUE(data.ValidateCatalogs());
    EXPECT_EQ(data.CollectUsedResources(),
              (SharedData::ResourceSets{{ActorResourceType::GpuAnimation, {"Elf"}},
                                        {ActorResourceType::BeamAnimation, {"Ray"}},
                                        {ActorResourceType::ParticleAnimation, {"Puff"}},
                                        {ActorResourceType::Sound, {"Cry1", "Cry2", "Twang"}}}));
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::StartsWith(
                                  "Unable to determine whether actor puff is used or not: {")));
    EXPECT_TRUE(data.NotUsed({ActorResourceType::Sound, "Thud"}));
    EXPECT_FALSE(data.NotUsed({ActorResourceType::Sound, "Twang"}));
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
        const int odds = kinds != nullptr && kinds->field_count() > 1 ? kinds->field_count() : 2;
        if (Records::IsMap(*field)) {
            for (const char* key : {"a", "b", "c"}) {
                Scramble(Records::FindOrAddInMap(record, *field, key), random, depth - 1);
            }
        } else if (random.Next(1, odds) != 1) {
            continue;
        } else if (field->message_type() != nullptr) {
            Scramble(field->is_repeated() ? *reflection.AddMessage(&record, field)
                                          : *reflection.MutableMessage(&record, field),
                     random, depth - 1);
        } else if (field->type() == Records::Field::TYPE_STRING) {
            field->is_repeated() ? reflection.AddString(&record, field, name())
                                 : reflection.SetString(&record, field, name());
        } else if (field->enum_type() != nullptr) {
            reflection.SetEnumValue(&record, field, random.Next(-1, 7));
        }
    }
}

TEST_F(Shared, NoModuleStopsTheLoadOrIsChangedByIt) {
    FRandom random(1);
    for (int round = 0; round < 200; ++round) {
        auto file = std::make_shared<Proto::DataFile>();
        Scramble(*file, random, 6);
        DataNormalizer::Normalize(*file, DataNormalizer::NormalizeLevel::UpdateAndResolveConflict,
                                  DataNormalizer::LogLevel::NoLog, DataNormalizer::LogLevel::NoLog);
        DataParentResolver::ResolveDataParenting(*file);
        DataDefaults::ApplyDefaults(*file);
        const std::string before = Records::ToBinary(*file);

        m_log.Clear();
        SharedData data;
        data.LoadCatalogs(file);
        const bool valid = data.ValidateCatalogs();
        data.CollectUsedResources();
        EXPECT_EQ(m_log.Contains("Game data has errors. The game may not run correctly!"), !valid);
        ASSERT_EQ(Records::ToBinary(*file), before) << round;
    }
}

}  // namespace
}  // namespace QELM::Engine
