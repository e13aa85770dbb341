/*
 * Builds a battle from a small stock module with the test's own JSON laid over it, and wraps
 * enqueueing and draining into single calls. Load() has to run before the other helpers, which
 * dereference the battle without a check. The log is shared by the whole battle: taking errors
 * empties it, and what is left over fails the test at the next Load() or at destruction.
 */
#include "tests/engine/simulation/actions/ActionScenario.h"

#include "engine/simulation/actions/ActionContext.h"

namespace QELM::Engine {
namespace {

// Tests work out their results from these numbers, such as 100 health less three hits of 10, so
// changing one breaks them. The mage gets its 100 health from its base unit.
constexpr std::string_view Stock = R"({
    "units": {
        "dummy": {"components": {"health": {"maxHealth": 100}}},
        "mage": {"baseUnit": "dummy", "components": {"mana": {"maxMana": 40, "startMana": 10},
                                                     "shield": {"maxShield": 20, "startShield": 4}}},
        "barracks": {"components": {"health": {"maxHealth": 100}, "rallyPoint": {},
                                    "unitValue": {"goldCost": 100}}}},
    "effects": {"hit": {"damage": {"damageAmount": 10}}},
    "abilities": {"spell": {"abilityType": "INSTANT", "castType": "MANUAL", "effect": "hit"}},
    "validators": {"hurt": {"healthValue": {"whichUnit": "TARGET_UNIT", "valueType": "ABSOLUTE",
                                            "healthValueRange": {"min": 0, "max": 50}}}}})";

// Each pair gives two points at the same x, with z 2 and z 0, so the lane runs midway at z 1.
constexpr std::string_view Road =
    R"({"road": {"Route": [[[0,0,2], [0,0,0]], [[10,0,2], [10,0,0]], [[20,0,2], [20,0,0]]]}})";

}  // namespace

ActionScenario::~ActionScenario() {
    if (m_battle) {
        EXPECT_THAT(TakeErrors(), IsEmpty());
    }
    // The setting outlives the fixture, so the constructor's true must not leak into later tests.
    Platform::Settings::Current().Development = false;
}

void ActionScenario::Load(std::string_view moduleJson) {
    if (m_battle) {
        EXPECT_THAT(TakeErrors(), IsEmpty());
    }
    Platform::Json module = Platform::ParseJson(Stock);
    // Merging goes key by key: a module that adds a unit keeps the stock ones, but an array
    // replaces the old one whole.
    module.merge_patch(Platform::ParseJson(moduleJson));
    m_battle.emplace(module.dump(), Road);
    Script = {};
    // The battle is given a pointer into the fixture. Script is declared before m_battle and so is
    // destroyed after it.
    Actions().SetScriptingSystem(&Script);
}

Entity ActionScenario::Spawn(std::string_view type, FP x, FP z, int team) {
    const Entity unit = m_battle->Spawn(type, {x, z}, team);
    Drain();
    return unit;
}

Entity ActionScenario::SpawnTroop(Entity parent) {
    const Entity troop = Actions().EnqueueSpawnChildUnitAction(parent, UnitOf("dummy"), {});
    Drain();
    return troop;
}

void ActionScenario::Remove(Entity unit) {
    Actions().EnqueueRemoveUnitAction(unit, unit);
    Drain();
}

void ActionScenario::Apply(std::string_view effect, Entity caster, Entity target) {
    Actions().EnqueueEffect(EffectId(effect), CasterOf(caster), caster, target);
    Drain();
}

void ActionScenario::AddBehavior(std::string_view behavior, Entity unit, int times) {
    for (int i = 0; i < times; ++i) {
        Actions().EnqueueApplyPassiveBehaviorAction(BehaviorId(behavior), unit);
    }
    Drain();
}

UnitComponent ActionScenario::UnitOf(std::string_view type) {
    // The type must be a loaded one, as the lookup's result is dereferenced unchecked.
    return {Battle::Friend, Battle::Friend, Data().UnitTypeData.GetUnitInfo(type)->TypeInfo()};
}

std::string ActionScenario::TypeName(Entity unit) {
    return Actions().Context().EntityDebugName(unit);
}

std::vector<Entity> ActionScenario::Troops(Entity parent) {
    std::vector<Entity> troops;
    for (const auto& [troop] : Get<Buffer<ChildrenEntityBufferElement>>(parent)) {
        troops.push_back(troop);
    }
    return troops;
}

std::vector<std::string> ActionScenario::TakeErrors() {
    auto errors = m_battle->Logged.Errors();
    m_battle->Logged.Clear();
    return errors;
}

std::vector<std::string> ActionScenario::TakeWarnings() {
    // Must be read before TakeErrors(), which clears the whole log.
    auto warnings = m_battle->Logged.Warnings();
    EXPECT_THAT(TakeErrors(), IsEmpty());
    return warnings;
}

}  // namespace QELM::Engine
