/*
 * Builds and replaces the battle that a test's script runs in, and hands out the lines logged
 * meanwhile. A listener sorts lines into errors and the rest; the Take methods empty those stores,
 * and both Start and TearDown insist that no error is left.
 */
#include "tests/engine/scripting/ScriptTest.h"

#include "platform/core/Text.h"

namespace QELM::Engine {
namespace {

// The "secret" entries exist here but are missing from the Used lists set in Start, so tests can
// tell an undeclared name from an unknown one.
constexpr std::string_view Module = R"({
    "units": {
        "keep": {"displayName": "The Keep", "components": {"health": {"maxHealth": 500}}},
        "orc": {"components": {"health": {"maxHealth": 100}, "movement": {"moveSpeed": 2}}},
        "mage": {"baseUnit": "orc", "references": {"abilityList": ["zap"]},
                 "components": {"mana": {"maxMana": 40, "startMana": 10}}},
        "secret": {}},
    "effects": {"hit": {"damage": {"damageAmount": 10}},
                "summon": {"spawn": {"unit": "orc", "count": 1}},
                "secret": {"parent": "hit"}},
    "abilities": {"zap": {"abilityType": "TARGET", "castType": "MANUAL", "effect": "hit",
                          "stats": {"range": 5}, "cost": {"mana": 10}}},
    "behaviors": {"haste": {"duration": 1, "maxStackCount": 3}, "secret": {}},
    "spawnPatterns": {"steady": {"interval": {"min": 1, "max": 1}}},
    "spawnWaves": {"first": {"spawnLanes": [{"routeName": "road", "subWaves": [
        {"name": "a", "unitType": "orc", "patternName": "steady", "count": 2}]}]}},
    "ingameSettings": {"defaultHero": "mage", "extraHeros": ["orc", "keep"]}})";

constexpr std::string_view InitialUnits =
    R"({"GameEntityList": [{"UnitName": "keep", "Position": [50, 0, 50], "Rotation": [0, 0, 0, 1]}]})";

}  // namespace

void ScriptTest::TearDown() {
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

void ScriptTest::Start(const std::string& script, ScriptScene scene) {
    EXPECT_THAT(TakeErrors(), IsEmpty());
    // The old scripting system was built on the old battle's world, so it has to go first.
    scripting.reset();
    battle.emplace(Module, Battle::StraightRoad, InitialUnits);
    battle->Data->ScriptData = script;
    battle->Data->UsedUnits = {"orc", "mage"};
    battle->Data->UsedEffects = {"hit", "summon"};
    battle->Data->UsedBehaviors = {"haste"};
    // Drops what building the battle logged, so that tests see output from the script's start
    // onwards.
    TakePrinted();

    scripting.emplace(battle->GetWorld(), std::move(scene));
    battle->Actions().SetScriptingSystem(&*scripting);
    battle->Step();
}

ScriptTest::Lines ScriptTest::TakePrinted() {
    for (std::string& line : m_printed) {
        // Lua's print puts tabs between its arguments; spaces keep the expected lines readable.
        line = Platform::Text::Replace(line, "\t", " ");
    }
    return std::exchange(m_printed, {});
}

ScriptTest::Lines ScriptTest::TakeErrors() {
    return std::exchange(m_errors, {});
}

}  // namespace QELM::Engine
