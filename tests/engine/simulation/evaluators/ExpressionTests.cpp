/*
 * Checks expression values and the evaluation of JSON expressions against a running battle. The
 * plain tests cover arithmetic and conversion on values alone. The fixture spawns a mage from the
 * module below, and its Evaluate method parses a JSON snippet, builds a context with the mage as
 * caster and source and a bare location as target, and returns the result. Because the target is
 * no unit, reads of the target unit show the fallback. Results are compared by kind as well as by
 * number, since whole numbers, flags and fractions behave differently in later arithmetic.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/simulation/core/TagSystem.h"
#include "engine/simulation/evaluators/ExpressionContext.h"
#include "tests/engine/simulation/Battle.h"

namespace QELM::Engine {
namespace {

using Value = ExpressionValue;

// The numbers are chosen so that each maximum, current value and fraction differs within its
// group, such as 20 of 80 for health, and a mix-up of members shows. "loop" adds 1 to itself and
// serves the recursion test.
constexpr std::string_view Module = R"({
  "units": {"mage": {"level": 3, "references": {"behaviorList": ["haste"]}, "components": {
    "health": {"maxHealth": 80, "startHealth": 20},
    "mana": {"maxMana": 50, "startMana": 25},
    "shield": {"maxShield": 8, "startShield": 6}}}},
  "behaviors": {"haste": {"duration": 5}},
  "abilities": {"bolt": {"level": 4, "abilityType": "INSTANT", "castType": "MANUAL", "effect": "hit"}},
  "dataUpgrades": {"forge": {"level": 2}},
  "effects": {"hit": {"damage": {"damageAmount": 40}}},
  "expressions": {"loop": {"add": {"expressions": [
    {"value": {"constant": {"int32Value": 1}}}, {"namedExpression": {"name": "loop"}}]}}}
})";

// Equality between values ignores the kind, as true equals the fraction 1, so the kind needs a
// check of its own.
void ExpectSame(const Value& actual, const Value& expected, std::string_view what) {
    EXPECT_EQ(actual.Type(), expected.Type()) << what;
    EXPECT_EQ(actual.AsFP(), expected.AsFP()) << what;
}

/// A mage casts "hit" from itself at a point on the ground.
class Expressions : public testing::Test {
protected:
    // Runs after the members are built, so the mage is already in the world for this step.
    Expressions() { battle.Step(); }

    /// "ONE" and "DICE" stand for the whole number 1 and for a draw from 2 to 5.
    Value Evaluate(std::string json) {
        // The bounds of "DICE" are deliberately reversed: the draw must come out the same as one
        // from 2 to 5.
        const std::pair<std::string_view, std::string_view> shorthands[] = {
            {"ONE", R"({"constant": {"int32Value": 1}})"},
            {"DICE", R"({"random": {"int32Value": {"min": 5, "max": 2}}})"}};
        for (const auto& [name, text] : shorthands) {
            // The search restarts from the front after each replacement, so a replacement text
            // must not contain its own shorthand or the loop would never end. It also matches
            // inside longer words, so "NONE" in a snippet would be rewritten.
            for (size_t at; (at = json.find(name)) != std::string::npos;) {
                json.replace(at, name.size(), text);
            }
        }
        const EffectData& effects = battle.Data->EffectData;
        return ExpressionContextFactory(battle.GetWorld())
            .Make(caster, EffectSource::UnitEffectSource(mage, battle.Entities()),
                  LocationTarget({}), &effects.GetEffect(effects.GetEffectId("hit")))
            .Evaulate(Records::ParseJson<Proto::ValidatorExpressions::Expression>(
                json, Records::UnknownKeys::Fail));
    }

    // Members are initialised in the order of declaration: the mage needs the battle, and the
    // caster needs the mage.
    Battle battle{Module};
    const Entity mage = battle.Spawn("mage");
    const EffectCaster caster = EffectCaster::OtherCaster(mage, battle.Entities());
};

TEST(ExpressionValue, WholeNumbersWrapAndTruncateUntilAFractionJoinsIn) {
    ExpectSame(Value(true) + true, 2, "flags count");
    ExpectSame(Value(2) + FP(0.5), FP(2.5), "mixed");
    ExpectSame(Value(-7) / 2, -3, "toward zero");
    ExpectSame(Value(5) / 0, 0, "by zero");
    ExpectSame(Value(FP(1)) / 0, FP(1) / FP(0), "fraction by zero");
    ExpectSame(Value(INT_MIN) / -1, INT_MIN, "the one quotient that overflows");
    ExpectSame(Value(INT_MAX) + 1, INT_MIN, "sum");
    // 65536 * 65537 is 2^32 + 65536, and the wrap to 32 bits leaves 65536.
    ExpectSame(Value(65536) * 65537, 65536, "product");
    // Conversion rounds down, -1.5 to -2, unlike the whole-number division above, which goes
    // toward zero.
    EXPECT_EQ(Value(FP(-1.5)).AsInt(), -2);
    // A fraction counts as true without first passing through a whole number, which would make it
    // 0.
    EXPECT_TRUE(Value(FP(0.25)).AsBool());
    EXPECT_TRUE(Value(true) == Value(FP(1)));
}

TEST_F(Expressions, OperatorsGiveTheirValueAndKind) {
    // An empty expression is true, but an operand left out counts as 0: the subtraction has no
    // left side and gives 0 - 1 = -1. A sum of one flag remains a flag, while two flags add up to
    // the whole number 2. An unknown named expression gives 0 and, as the check after the loop
    // shows, logs no error.
    const std::pair<const char*, Value> cases[] = {
        {"{}", true},
        {R"({"value": {}})", 0},
        {R"({"multiply": {}})", 1},
        {R"({"add": {}})", 0},
        {R"({"add": {"expressions": [{}]}})", true},
        {R"({"value": {"addExpressions": {"expressions": [{}, {}]}}})", 2},
        {R"({"subtract": {"right": {"multiply": {}}}})", -1},
        {R"({"divide": {"left": ONE, "right": {"constant": {"doubleValue": 4}}}})", FP(0.25)},
        {R"({"logicAnd": {}})", true},
        {R"({"logicAnd": {"expressions": [{}, {"add": {}}]}})", false},
        {R"({"logicOr": {}})", false},
        {R"({"logicNot": {"expression": {"compare": {"left": {"value": ONE}}}}})", true},
        {R"({"namedExpression": {"name": "unknown"}})", 0},
    };
    for (const auto& [json, expected] : cases) {
        ExpectSame(Evaluate(json), expected, json);
    }
    EXPECT_EQ(battle.Logged.Errors(), std::vector<std::string>{});
}

TEST_F(Expressions, ComparisonsHoldForLessEqualAndGreater) {
    // The three digits are the results for 0.5, 1 and 1.5 on the left against the whole number 1,
    // so the comparison also crosses kinds.
    const std::pair<const char*, std::string> cases[] = {
        {"EQUAL", "010"},     {"NOT_EQUAL", "101"},        {"GREATER_THAN", "001"},
        {"LESS_THAN", "100"}, {"GREATER_OR_EQUAL", "011"}, {"LESS_OR_EQUAL", "110"}};
    for (const auto& [op, expected] : cases) {
        std::string results;
        for (const char* left : {"0.5", "1", "1.5"}) {
            const std::string json =
                R"({"compare": {"right": {"value": ONE}, "op": ")" + std::string(op) +
                R"(", "left": {"value": {"constant": {"doubleValue": )" + left + "}}}}}";
            results += Evaluate(json).AsBool() ? '1' : '0';
        }
        EXPECT_EQ(results, expected) << op;
    }
    // An operator outside the enum throws instead of falling back to a default.
    EXPECT_THROW(Evaluate(R"({"compare": {"op": 9}})"), Platform::Error);
}

TEST_F(Expressions, ValuesReadTheWorldAndFallBackToZero) {
    auto& tags = battle.System<TagSystem>();
    // "mark" is counted only in the caster's own effect tree, giving 2 and not 10 or 12. "gT_aura"
    // is read from the global tree instead, giving 3 although the caster's tree holds 10.
    tags.AddTag(mage, caster.EffectTreeId, "mark", -1, 2);
    tags.AddTag(mage, caster.EffectTreeId + 1, "mark", -1, 10);
    tags.AddTag(mage, caster.EffectTreeId, "gT_aura", -1, 10);
    tags.AddTag(mage, TagSystem::GlobalEffectTreeId, "gT_aura", -1, 3);
    // Time has to pass for "haste" to show the elapsed 0.25 in the table.
    battle.Step(4);
    // A newer world has tag names and counts of its own, which are not the mage's.
    Battle newer(Module);
    newer.System<TagSystem>().AddTag(newer.Spawn("mage"), -1, "gT_aura", -1, 7);

    // The fallback differs in kind: a missing unit gives a fractional 0 even for the level, which
    // is whole when found, while an unknown ability or behavior gives a whole 0. "damageAmount" is
    // 40 * 0.5 = 20 from "hit", which has no heal and so gives 0 for "healAmount".
    const std::pair<const char*, Value> cases[] = {
        {R"("health": {})", FP(20)},
        {R"("maxHealth": {"unit": "SOURCE_UNIT"})", FP(80)},
        {R"("healthFraction": {})", FP(0.25)},
        {R"("health": {"unit": "TARGET_UNIT"})", FP(0)},
        {R"("mana": {})", FP(25)},
        {R"("maxMana": {})", FP(50)},
        {R"("manaFraction": {})", FP(0.5)},
        {R"("shield": {})", FP(6)},
        {R"("maxShield": {})", FP(8)},
        {R"("shieldFraction": {})", FP(0.75)},
        {R"("damageAmount": {"multiplier": 0.5})", FP(20)},
        {R"("healAmount": {"multiplier": 0.5})", FP(0)},
        {R"("unitLevel": {})", 3},
        {R"("unitLevel": {"unit": "TARGET_UNIT"})", FP(0)},
        {R"("abilityLevel": {"ability": "bolt"})", 4},
        {R"("abilityLevel": {"ability": "unknown"})", 0},
        {R"("upgradeLevel": {"dataUpgrade": "forge"})", FP(2)},
        {R"("upgradeLevel": {"dataUpgrade": "unknown"})", FP(0)},
        {R"("tagCount": {"tagName": "mark"})", 2},
        {R"("tagCount": {"tagName": "gT_aura"})", 3},
        {R"("behaviorStackCount": {"behavior": "haste"})", 1},
        {R"("behaviorElapsedTime": {"behavior": "haste"})", FP(0.25)},
        {R"("behaviorDuration": {"behavior": "haste"})", FP(5)},
        {R"("behaviorDuration": {"behavior": "unknown"})", 0},
        {R"("random": {})", 0},
    };
    for (const auto& [member, expected] : cases) {
        ExpectSame(Evaluate(R"({"value": {)" + std::string(member) + "}}"), expected, member);
    }
}

TEST_F(Expressions, DrawsHappenLeftFirstAndNotPastAShortCircuit) {
    // A copy of the battle's generator, which yields the same draws as long as both are advanced
    // equally often.
    FRandom twin = battle.System<SharedDataSystem>().Random();
    for (int round = 0; round < 10; ++round) {
        // The first operand is already true, so the dice must not be rolled. One extra draw would
        // put the battle ahead of the twin and upset the differences that follow.
        Evaluate(R"({"logicOr": {"expressions": [{}, {"value": DICE}]}})");
        // Two separate statements fix the order of the draws; inside one expression C++ would
        // leave it open.
        const int left = twin.Next(2, 5);
        const int right = twin.Next(2, 5);
        ExpectSame(Evaluate(R"({"subtract": {"left": {"value": DICE}, "right": {"value": DICE}}})"),
                   left - right, "difference");
    }
}

TEST_F(Expressions, ANamedExpressionThatNamesItselfStopsAtTenLevels) {
    // Ten levels add 1 each and the call beyond them adds 0. The error is logged once, not once
    // per level.
    ExpectSame(Evaluate(R"({"namedExpression": {"name": "loop"}})"), 10, "one for each level");
    EXPECT_EQ(battle.Logged.Errors().size(), 1u);
    EXPECT_TRUE(battle.Logged.Contains("Named expression loop is evaulated at the depth"));
}

}  // namespace
}  // namespace QELM::Engine
