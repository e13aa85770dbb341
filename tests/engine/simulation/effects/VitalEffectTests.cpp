/*
 * Checks how damage, heals and property changes alter the health, shield and mana of a unit, and
 * how behaviors bend those amounts. A test loads its extra behaviors and effects as JSON, spawns
 * units, sends effects through the scenario's action queue and then reads the components. Two
 * figures from the shared scenario run through the sums: "hit" has a base damage of 10, and a
 * freshly spawned mage has a shield of 4 in front of 100 health. A change to either shifts most of
 * the expected numbers here.
 */
#include "tests/engine/simulation/actions/ActionScenario.h"

namespace QELM::Engine {
namespace {

using VitalEffects = ActionScenario;

TEST_F(VitalEffects, DamageTakesTheShieldFirstAndRestartsTheDelaysThatItReaches) {
    Load("{}");
    // The blow is 10 throughout. A shield of exactly 10 absorbs it whole, so the health delay
    // stays 0; with a shield of 4 the other 6 reach the health, 20 - 6 = 14, and start its delay.
    // In the last row those 6 exceed the 5 health left, which stops at 0 and marks the unit dead.
    const struct {
        int Shield, Health, ShieldAfter, HealthAfter, HealthDelay;
    } cases[] = {{14, 20, 4, 20, 0},
                 {10, 20, 0, 20, 0},
                 {4, 20, 0, 14, 2},
                 {0, 20, 0, 10, 2},
                 {4, 5, 0, 0, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("shield {}, health {}", c.Shield, c.Health));
        const Entity unit = Spawn("mage");
        // Replacing the whole component also resets RegenerationDelay, so a delay found after the
        // blow was set by that blow.
        Get<UnitShieldComponent>(unit) = {
            .CurShield = c.Shield, .MaxShield = 20, .MaxRegenerationDelay = 3};
        Get<UnitHealthComponent>(unit) = {
            .CurHealth = c.Health, .MaxHealth = 20, .MaxRegenerationDelay = 2};
        Apply("hit", unit, unit);
        EXPECT_EQ(Get<UnitShieldComponent>(unit).CurShield, c.ShieldAfter);
        // Holds in every row, even where the shield was already 0: being hit restarts the shield
        // delay whether or not the shield absorbed something.
        EXPECT_EQ(Get<UnitShieldComponent>(unit).RegenerationDelay, 3);
        EXPECT_EQ(Health(unit), c.HealthAfter);
        EXPECT_EQ(Get<UnitHealthComponent>(unit).RegenerationDelay, c.HealthDelay);
        EXPECT_EQ(Get<UnitStatsComponent>(unit).Dead(), c.HealthAfter == 0);
    }
}

TEST_F(VitalEffects, TheKindOfCasterPicksTheModifiersOfBothSides) {
    Load(R"({"behaviors": {
        "strong": {"modifiers": {"weaponDamageModifier": {"additiveFactor": 0.5}, "abilityDamageModifier": {"scaled": 6}}},
        "hardy": {"modifiers": {"weaponDamageTakenModifier": {"multiplierFactor": -0.25},
                                "abilityDamageTakenModifier": {"additiveFactor": 1},
                                "flags": {"invulnerable": true}}}}})");
    const Entity attacker = Spawn("dummy");
    AddBehavior("strong", attacker);
    // Weapon: 10 * (1 + 0.5) = 15 from the attacker, then 15 * (1 - 0.25) = 11.25 on the victim.
    // Ability: 10 + 6 = 16, then 16 * (1 + 1) = 32. Other matches neither pair of modifiers and
    // stays 10. The damage lands although "hardy" sets the invulnerable flag.
    const std::pair<EffectDamageSource, FP> cases[] = {{EffectDamageSource::Weapon, 11.25},
                                                       {EffectDamageSource::Ability, 32},
                                                       {EffectDamageSource::Other, 10}};
    for (const auto& [source, damage] : cases) {
        // A new victim for each source starts at 100 health, which the subtraction below relies
        // on.
        const Entity victim = Spawn("dummy");
        AddBehavior("hardy", victim);
        Actions().EnqueueEffect(EffectId("hit"), {attacker, source, Entities(), {}}, attacker,
                                victim);
        Drain();
        EXPECT_EQ(100 - Health(victim), damage);
    }
}

// The response turns 10 into 10 - 50 = -40. A negative amount must neither add to the shield nor
// heal, so both values stay as spawned.
TEST_F(VitalEffects, DamageTakenBelowZeroDoesNotChargeTheShield) {
    Load(
        R"({"behaviors": {"ward": {"damageResponse": {"chance": 1, "damageModifier": {"unscaled": -50}}}}})");
    const Entity unit = Spawn("mage");
    AddBehavior("ward", unit);
    Apply("hit", unit, unit);
    EXPECT_EQ(Get<UnitShieldComponent>(unit).CurShield, 4);
    EXPECT_EQ(Health(unit), 100);
}

TEST_F(VitalEffects, ResponsesFollowTheBlowAttackerFirstAndKeepTheirCooldown) {
    Load(
        R"({"effects": {"echo": {"damage": {"damageAmount": 1}}, "thorns": {"damage": {"damageAmount": 3}}},
        "behaviors": {"echo": {"damageResponse": {"location": "ATTACKER", "chance": 1, "effect": "echo"}},
                      "thorns": {"damageResponse": {"chance": 1, "cooldown": 1, "effect": "thorns"}}}})");
    const Entity attacker = Spawn("dummy");
    const Entity victim = Spawn("dummy");
    AddBehavior("echo", attacker);
    AddBehavior("thorns", victim);
    Apply("hit", attacker, victim);
    Apply("hit", attacker, victim);
    // The responses are listed ahead of the hit that set them off, the attacker's "echo" before
    // the victim's "thorns". The second hit has no "thorns" because its cooldown is still running.
    // The damage done by a response sets off no further response, or the list would be longer.
    EXPECT_THAT(Script.Effects, ElementsAre("echo", "thorns", "hit", "echo", "hit"));
    // Two hits of 10 and two echoes of 1 take 22 from the victim, while the single "thorns" takes
    // 3 from the attacker.
    EXPECT_EQ(Health(victim), 78);
    EXPECT_EQ(Health(attacker), 97);

    // Waiting out the cooldown of 1 lets "thorns" answer again, 97 - 3 = 94.
    RunFor(1);
    Apply("hit", attacker, victim);
    EXPECT_EQ(Health(attacker), 94);
}

TEST_F(VitalEffects, AResponseNeedsItsValidatorsItsFatalBlowAndItsLuck) {
    // "dodge" multiplies the damage by 1 - 1 = 0. The others inherit that from it and add one
    // condition each, so unchanged health means that the response fired.
    Load(R"({"behaviors": {
        "dodge": {"damageResponse": {"chance": 1, "damageModifier": {"multiplierFactor": -1}}},
        "lastStand": {"parent": "dodge", "damageResponse": {"fatalOnly": true}},
        "whenHurt": {"parent": "dodge", "damageResponse": {"validators": ["hurt"]}},
        "unknown": {"parent": "dodge", "damageResponse": {"validators": ["?"]}},
        "unlucky": {"parent": "dodge", "damageResponse": {"chance": -1}}}})");
    const struct {
        const char* Behavior;
        int Health;
        bool Dodges;
    } cases[] = {{"lastStand", 6, true},  {"lastStand", 7, false}, {"whenHurt", 20, true},
                 {"whenHurt", 90, false}, {"unknown", 20, false},  {"unlucky", 20, false}};
    for (const auto& c : cases) {
        const Entity unit = Spawn("mage");
        AddBehavior(c.Behavior, unit);
        Actions().EnqueueSetHealth(unit, c.Health);
        Apply("hit", Spawn("dummy"), unit);
        EXPECT_EQ(Health(unit) == c.Health, c.Dodges) << c.Behavior << " at " << c.Health;
    }
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Invalid name <?>")));
}

TEST_F(VitalEffects, HealsAndPropertyChangesAreClampedAndOnlyFlatHealsAreModified) {
    Load(
        R"({"behaviors": {"gift": {"modifiers": {"healModifier": {"additiveFactor": 1}}}}, "effects": {
        "half": {"heal": {"healAmount": 0.5}},
        "flat": {"heal": {"valueType": "VALUE", "healAmount": 10,
                          "expressions": [{"value": {"constant": {"int32Value": 5}}}]}},
        "burn": {"modifyUnitProperty": {"amount": -0.5}},
        "charge": {"modifyUnitProperty": {"whichProperty": "SHIELD", "valueType": "VALUE", "amount": 3}}}})");
    const Entity unit = Spawn("mage");
    AddBehavior("gift", unit);
    Actions().EnqueueSetHealth(unit, 10);
    // "half" restores 0.5 of the maximum, 10 + 50 = 60, untouched by "gift". "flat" adds its
    // expression before the modifier, (10 + 5) * 2 = 30, giving 90; the next one would reach 120
    // and is cut to 100.
    for (const auto& [effect, health] : {std::pair{"half", 60}, {"flat", 90}, {"flat", 100}}) {
        Apply(effect, unit, unit);
        EXPECT_EQ(Health(unit), health);
    }

    Actions().EnqueueSetHealth(unit, 10);
    // The kill leaves the health at 10, so the checks below can tell that neither "half" nor "hit"
    // acts on a dead unit. Property changes still do: "charge" lifts the shield from 4 to 7.
    Actions().EnqueueKillAction(unit, unit);
    for (const char* effect : {"half", "hit", "burn", "charge"}) {
        Apply(effect, unit, unit);
    }
    EXPECT_EQ(Health(unit), 10);
    EXPECT_EQ(Get<UnitManaComponent>(unit).CurMana, 0);
    EXPECT_EQ(Get<UnitShieldComponent>(unit).CurShield, 7);
}

}  // namespace
}  // namespace QELM::Engine
