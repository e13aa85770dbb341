/*
 * Follows passive behaviours on a unit from being applied, through stacking, refreshing, ticking
 * and switching off, to their removal. Behaviours are added through the queue, time is advanced
 * with RunFor() or Step(), and the unit's behaviour buffer, pools, tags and modifiers are then
 * compared. Positions in that buffer are not stable, because a removal can move another element
 * into the gap, and several tests depend on the code coping with that.
 */
#include "tests/engine/simulation/actions/ActionScenario.h"

namespace QELM::Engine {
namespace {

using Passives = ActionScenario;

TEST_F(Passives, StacksAreCappedOnlyOnceTheBehaviorIsThere) {
    Load(R"({"behaviors": {"b": {"maxStackCount": 3, "duration": 9}},
             "effects": {"five": {"applyBehavior": {"behavior": "b", "stackCount": 5, "duration": 2}}}})");
    const Entity slowly = Spawn("dummy");
    const Entity atOnce = Spawn("dummy");
    // Five single applications meet the cap of 3 once the element exists. The effect below creates
    // its element with 5 stacks in one go, which the cap does not cut, and its duration of 2
    // replaces the behaviour's 9.
    AddBehavior("b", slowly, 5);
    Apply("five", atOnce, atOnce);
    EXPECT_EQ(Behaviors(slowly).at(0).StackCount, 3);
    EXPECT_EQ(Behaviors(atOnce).at(0).StackCount, 5);
    EXPECT_EQ(Behaviors(atOnce).at(0).Duration, 2);
}

TEST_F(Passives, APoisonTicksItsCountAndThenEndsInOrder) {
    Load(R"({"effects": {"start": {"set": {}}, "expire": {"set": {}}, "final": {"set": {}}},
        "behaviors": {"poison": {"duration": 5, "periodicInterval": 1, "periodicEffect": "hit",
            "periodicEffectCount": 3, "startEffect": "start", "expireEffect": "expire", "finalEffect": "final"}}})");
    const Entity unit = Spawn("dummy");
    AddBehavior("poison", unit);
    // Three ticks of 10 use up the effect count after three seconds, yet the behaviour stays until
    // its duration of 5 is over. The size is checked before each second, so an early end would
    // show.
    for (const int health : {90, 80, 70, 70, 70}) {
        EXPECT_THAT(Behaviors(unit), SizeIs(1));
        RunFor(1);
        EXPECT_EQ(Health(unit), health);
    }
    EXPECT_THAT(Behaviors(unit), IsEmpty());
    EXPECT_THAT(Script.Effects, ElementsAre("start", "hit", "hit", "hit", "expire", "final"));
    EXPECT_EQ(Script.Calls.back(), "expire poison");
}

TEST_F(Passives, ARefreshFindsItsElementAgainAfterItsEffectHasMovedIt) {
    Load(R"({"effects": {"cleanse": {"removeBehavior": {"behavior": "dirt"}}},
        "behaviors": {"dirt": {}, "steady": {"duration": 9},
                      "soap": {"duration": 9, "refreshStack": true, "refreshEffect": "cleanse"}}})");
    const Entity unit = Spawn("dummy");
    for (const char* behavior : {"dirt", "steady", "soap"}) {
        AddBehavior(behavior, unit);
    }
    RunFor(1);
    // The refresh effect removes "dirt" from slot 0, and the last element, "soap" itself, moves
    // from slot 2 into the gap. An index kept from before the effect would then miss it, so the
    // stack and the clock have to be updated on a fresh lookup.
    AddBehavior("soap", unit);
    AddBehavior("steady", unit);

    const auto state = [&](int index) {
        const auto& element = Behaviors(unit).at(index);
        return std::tuple(element.BehaviorId, element.StackCount, element.Progress);
    };
    EXPECT_THAT(Behaviors(unit), SizeIs(2));
    EXPECT_EQ(state(0), std::tuple(BehaviorId("soap"), 2, 0));
    // Without refreshStack the second application adds a stack but leaves the one second already
    // run.
    EXPECT_EQ(state(1), std::tuple(BehaviorId("steady"), 2, 1));
}

TEST_F(Passives, ARefreshEffectReadsTheTimeRunBeforeTheClockRestarts) {
    // The refresh hurts by 1 and by the time that the behaviour has run.
    Load(R"({"effects": {"clock": {"damage": {"damageAmount": 1, "expressions": [
                 {"value": {"behaviorElapsedTime": {"behavior": "soap"}}}]}}},
             "behaviors": {"soap": {"duration": 9, "refreshStack": true, "refreshEffect": "clock"}}})");
    const Entity unit = Spawn("dummy");
    AddBehavior("soap", unit);
    RunFor(2);
    AddBehavior("soap", unit);
    // 100 - (1 + 2) = 97. Had the clock restarted before the effect, the damage would be 1 and the
    // health 99.
    EXPECT_EQ(Health(unit), 97);
    EXPECT_EQ(Behaviors(unit).at(0).Progress, 0);
    EXPECT_EQ(Behaviors(unit).at(0).StackCount, 2);
}

TEST_F(Passives, AQueuedRemovalTakesTheExpiredElementAndNotItsSuccessor) {
    // Removing "first" moves the new element in front of the expired one.
    Load(R"({"effects": {"again": {"applyBehavior": {"behavior": "loop"}},
                         "drop": {"removeBehavior": {"behavior": "first"}},
                         "both": {"set": {"effectList": ["drop", "again"]}}},
             "behaviors": {"first": {}, "loop": {"duration": 1, "expireEffect": "both"}}})");
    const Entity unit = Spawn("dummy");
    AddBehavior("first", unit);
    AddBehavior("loop", unit);
    RunFor(1);
    // The expired element and its successor share one behaviour id, so the id cannot tell which
    // survived. RemoveState can: the element left over must be the one not marked for removal.
    EXPECT_THAT(Behaviors(unit), ElementsAre(Field(&PassiveBehaviorBufferElement::RemoveState,
                                                   PassiveBehaviorRemoveState::None)));
}

TEST_F(Passives, ARandomLengthIsDrawnOnceAndADisabledClockRunsOnlyWhenToldTo) {
    Load(R"({"behaviors": {
        "dice": {"duration": 4, "durationRandomAddition": 1, "refreshStack": true},
        "lazy": {"duration": 1, "disabled": true},
        "sleepy": {"duration": 1, "disabled": true, "updateDurationWhileDisabled": true}}})");
    const Entity unit = Spawn("dummy");
    AddBehavior("dice", unit);
    // The draw lies between 4 and 4 + 1. The refresh after one second restarts the clock but must
    // keep this length and not draw again.
    const FP drawn = Behaviors(unit).at(0).Duration;
    EXPECT_GE(drawn, 4);
    EXPECT_LE(drawn, 5);
    RunFor(1);
    AddBehavior("dice", unit);
    EXPECT_EQ(Behaviors(unit).at(0).Duration, drawn);
    EXPECT_EQ(Behaviors(unit).at(0).Progress, 0);

    AddBehavior("lazy", unit);
    AddBehavior("sleepy", unit);
    // Two seconds exceed both durations of 1. The clock of "lazy" stands still while it is
    // disabled, so it stays, whereas that of "sleepy" runs on and ends it.
    RunFor(2);
    const auto present = [&](std::string_view behavior) {
        return std::ranges::count(Behaviors(unit), BehaviorId(behavior),
                                  &PassiveBehaviorBufferElement::BehaviorId);
    };
    EXPECT_EQ(present("lazy"), 1);
    EXPECT_EQ(present("sleepy"), 0);
}

TEST_F(Passives, ValidatorsSwitchAndRemoveABehaviorAndSoDoesDeath) {
    Load(R"({"behaviors": {
        "pride": {"behaviorValidatorsDisable": ["hurt"], "behaviorTagArray": [{"name": "proud", "count": 1}],
                  "finalEffect": "hit", "modifiers": {"flags": {"stealth": true}}},
        "calm": {"behaviorValidatorsRemove": ["hurt"]}}})");
    const Entity unit = Spawn("dummy");
    AddBehavior("pride", unit, 3);
    AddBehavior("calm", unit);
    // At 10 health the validator "hurt" holds: "pride" is switched off but stays in the buffer,
    // and "calm" is removed in the first round, leaving a size of 1. At 100 health "pride" comes
    // back, and its three stacks still count as one tag and one stealth flag.
    for (const int health : {10, 100, 10, 100}) {
        Actions().EnqueueSetHealth(unit, health);
        Step(2);
        const int expected = health == 100 ? 1 : 0;
        EXPECT_EQ(TagCount(unit, "proud"), expected);
        EXPECT_EQ(Get<UnitStatsComponent>(unit).UnitState.Stealth.Count(), expected);
        EXPECT_THAT(Behaviors(unit), SizeIs(1));
    }
    Actions().EnqueueKillAction(unit, unit);
    Step(2);
    EXPECT_THAT(Behaviors(unit), IsEmpty());
    // One hit in total: switching off does not run the final effect, and removal at death runs it
    // once, not once per stack.
    EXPECT_THAT(Script.Effects, ElementsAre("hit"));
}

TEST_F(Passives, EachBehaviorUsesUpOneEffectTreeIdAFrame) {
    Load(R"({"behaviors": {"a": {}, "b": {}}})");
    const Entity unit = Spawn("dummy");
    AddBehavior("a", unit);
    AddBehavior("b", unit);
    Step(3);
    // Two behaviours over three frames make 6, though neither has an effect to run.
    EXPECT_EQ(Get<UnitTagComponent>(unit).LastEffectTreeId, 6);
}

TEST_F(Passives, ARaisedMaximumComesFilledAndALoweredOneOnlyCuts) {
    Load(
        R"({"effects": {"shed": {"removeBehavior": {"behavior": "bulk", "stackCount": 1}}}, "behaviors": {
        "bulk": {"modifiers": {"maxHealthModifier": {"scaled": 100}, "healthRegenerationModifier": {"unscaled": 2}}},
        "wither": {"modifiers": {"maxHealthModifier": {"scaled": -1000}, "maxManaModifier": {"scaled": -1000},
                                 "maxShieldModifier": {"scaled": -1000}}}}})");
    const Entity unit = Spawn("mage");
    const auto health = [&] {
        const auto& pool = Get<UnitHealthComponent>(unit);
        return std::tuple(pool.CurHealth, pool.MaxHealth, pool.Regeneration);
    };
    Actions().EnqueueSetHealth(unit, 30);
    AddBehavior("bulk", unit, 2);
    // Two stacks raise the maximum from 100 to 300 and add the same 200 to the current 30, while
    // regeneration is 2 per stack. Losing a stack lowers the maximum to 200, which cuts 230 to 200
    // and takes nothing more.
    EXPECT_EQ(health(), std::tuple(230, 300, 4));
    Apply("shed", unit, unit);
    EXPECT_EQ(health(), std::tuple(200, 200, 2));
    // One stack remains, so the behaviour has not ended.
    EXPECT_EQ(CountEvents(ActorEventType::BehaviorOff), 0);

    AddBehavior("wither", unit);
    // 200 - 1000 would be negative, but the maximum health stops at 1, unlike mana and shield,
    // which may reach 0.
    EXPECT_EQ(health(), std::tuple(1, 1, 2));
    EXPECT_EQ(Get<UnitManaComponent>(unit).MaxMana, 0);
    EXPECT_EQ(Get<UnitShieldComponent>(unit).MaxShield, 0);
}

TEST_F(Passives, EachStoredModifierLandsInItsOwnField) {
    Load(R"({"behaviors": {"all": {"modifiers": {
        "moveSpeedModifier": {"scaled": 1}, "attackSpeedModifier": {"scaled": 2},
        "weaponRangeModifier": {"scaled": 3}, "weaponScanRangeModifier": {"scaled": 4},
        "weaponDamageModifier": {"scaled": 5}, "weaponDamageTakenModifier": {"scaled": 6},
        "criticalChanceModifier": {"scaled": 7}, "abilityCooldownModifier": {"scaled": 8},
        "chargeTimeModifier": {"scaled": 9}, "abilityDamageModifier": {"scaled": 10},
        "abilityDamageTakenModifier": {"scaled": 11}, "healModifier": {"scaled": 12}}}}})");
    const Entity unit = Spawn("dummy");
    const auto& weapon = Get<WeaponComponent>(unit);
    const auto& ability = Get<AbilityComponent>(unit);
    // Listed in the order of the JSON above, whose values run from 1 to 12, so a modifier stored
    // in the wrong field shows up as a wrong number. The pointers are read again after the
    // removal, so the unit's components must stay where they are meanwhile.
    const BehaviorModifier* fields[] = {&Get<MovementComponent>(unit).MoveSpeedModifier,
                                        &weapon.AttackSpeedModifier,
                                        &weapon.WeaponRangeModifier,
                                        &weapon.WeaponScanRangeModifier,
                                        &weapon.WeaponDamageModifier,
                                        &weapon.WeaponDamageTakenModifier,
                                        &weapon.CriticalChanceModifier,
                                        &ability.CooldownModifier,
                                        &ability.ChargeTimeModifier,
                                        &ability.AbilityDamageModifier,
                                        &ability.AbilityDamageTakenModifier,
                                        &Get<UnitPropertyModifierComponent>(unit).HealModifier};

    AddBehavior("all", unit);
    for (int i = 0; i < std::ssize(fields); ++i) {
        EXPECT_EQ(fields[i]->Scaled, i + 1);
    }
    Actions().EnqueueRemovePassiveBehaviorAction(BehaviorId("all"), unit);
    Drain();
    EXPECT_TRUE(std::ranges::all_of(fields, &BehaviorModifier::IsEmpty));
}

TEST_F(Passives, SwitchingOnWinsOverSwitchingOffInEitherOrder) {
    Load(R"({"weapons": {"w": {"effectName": "hit"}}, "abilities": {"a": {"parent": "spell"}},
        "units": {"knight": {"baseUnit": "dummy", "references": {"weaponList": ["w"], "abilityList": ["a"]}}},
        "behaviors": {
            "off": {"modifiers": {"disabledWeapons": ["w"], "disabledAbilities": ["a"], "hideAbilities": ["a"]}},
            "on": {"modifiers": {"enabledWeapons": ["w"], "enabledAbilities": ["a"], "showAbilities": ["a"]}}}})");
    const struct {
        std::vector<const char*> Behaviors;
        // The last case is the telling one: if the latest behaviour simply won, "on" followed by
        // "off" would leave the weapon and the ability disabled.
        bool On;
    } cases[] = {{{"off"}, false}, {{"off", "on"}, true}, {{"on", "off"}, true}};
    for (const auto& c : cases) {
        // A new knight for each case keeps the behaviours of the previous one out of the result.
        const Entity unit = Spawn("knight");
        for (const char* behavior : c.Behaviors) {
            AddBehavior(behavior, unit);
        }
        SCOPED_TRACE(testing::PrintToString(c.Behaviors));
        EXPECT_EQ(Get<Buffer<WeaponBufferElement>>(unit)[0].Enabled, c.On);
        EXPECT_EQ(Get<Buffer<AbilityBufferElement>>(unit)[0].Enabled, c.On);
        EXPECT_EQ(Get<Buffer<AbilityBufferElement>>(unit)[0].Hide, !c.On);
    }
}

}  // namespace
}  // namespace QELM::Engine
