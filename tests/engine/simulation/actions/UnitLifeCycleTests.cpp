/*
 * Follows a unit from its spawn through morphs to its death and removal. A test loads a small JSON
 * module, spawns units from it, queues actions, and then reads the unit's components and buffers
 * together with the recorded script calls, messages and actor events. Queued actions take effect
 * when the queue is run, so the order in which a test queues them is part of what it checks. The
 * three morph tests share one module, whose types and behaviors differ just in what a morph must
 * keep or drop.
 */
#include "tests/engine/simulation/actions/ActionScenario.h"

namespace QELM::Engine {
namespace {

using UnitLife = ActionScenario;

// The health shows the order in which modifiers are combined: the upgrade's 20 is added to the
// base of 100 first, and the behavior's factor of 1 then doubles the sum, so (100 + 20) * (1 + 1)
// = 240. Doubling first would give 220.
TEST_F(UnitLife, ANewUnitGetsItsTypeItsUpgradesAndItsStartAbility) {
    Load(R"({
        "weapons": {"bow": {"effectName": "hit"}, "spare": {"effectName": "hit", "disabled": true}},
        "abilities": {"rally": {"parent": "spell"}},
        "behaviors": {"tough": {"modifiers": {"maxHealthModifier": {"additiveFactor": 1}}}},
        "upgrades": {"plate": {"unit": {"name": "keep", "modifiers": {"maxHealthModifier": {"scaled": 20}}}}},
        "units": {"keep": {"baseUnit": "barracks", "components": {"movement": {"unitHeight": 2}},
            "references": {"weaponList": ["bow", "spare"], "abilityList": ["rally"],
                           "behaviorList": ["tough"], "onStartAbility": "rally"}}}})");
    const Entity keep = Spawn("keep", 4, -3);

    // Spawn takes x and z, and the 2 in the middle comes from unitHeight.
    EXPECT_EQ(Position(keep), FVector(4, 2, -3));
    EXPECT_EQ(Health(keep), 240);
    EXPECT_EQ(Get<UnitValueComponent>(keep).UnitGoldCost, 100);
    EXPECT_THAT(Get<RallyPointComponent>(keep).RallyPointLocalPosition.x0z(), IsNear(0, 4));
    // A disabled weapon still gets its element in the buffer, in the order of the list, with
    // Enabled off.
    EXPECT_THAT(Get<Buffer<WeaponBufferElement>>(keep),
                ElementsAre(Field(&WeaponBufferElement::Enabled, true),
                            Field(&WeaponBufferElement::Enabled, false)));
    // The ability is named both in abilityList and as onStartAbility, yet it must fill one
    // element, already in its start stage.
    EXPECT_THAT(Get<Buffer<AbilityBufferElement>>(keep),
                ElementsAre(Field(&AbilityBufferElement::Stage, AbilityStage::OnStart)));
    // The order matters to scripts: the type's behaviors are on the unit by the time its spawn
    // call arrives.
    EXPECT_THAT(Script.Calls, ElementsAre("init", "add tough", "spawn"));
}

TEST_F(UnitLife, UnknownNamesInATypeAreSkippedAndAnUnknownTypeIsReported) {
    Load(R"({"units": {"odd": {"references": {"weaponList": ["?"], "abilityList": ["?"],
                                              "behaviorList": ["?"], "onStartAbility": "?"}}}})");
    // Drops what loading logged about the unknown names. The list at the end must then hold one
    // entry, which also shows that spawning and stepping the odd unit logs nothing.
    TakeErrors();
    const Entity unit = Spawn("odd");
    Step();
    EXPECT_THAT(Get<Buffer<WeaponBufferElement>>(unit), IsEmpty());
    EXPECT_THAT(Get<Buffer<AbilityBufferElement>>(unit), IsEmpty());
    EXPECT_THAT(Behaviors(unit), IsEmpty());

    // An empty type info carries the id 0, which no loaded type has.
    Actions().EnqueueSpawnUnitAction({}, FVector2::zero);
    Drain();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("no unit type has the id 0")));
}

// Only curse is marked to persist. The giant names no weapons, so an archer that becomes one shows
// what happens to a list the new type leaves out, and its empty movement entry gives the curse a
// speed to modify. The name stun stands for both an effect and the behavior it applies; shell
// reaches the behavior through the effect when it ends.
constexpr const char* Morphs = R"({
    "weapons": {"bow": {"effectName": "hit"}},
    "units": {"archer": {"baseUnit": "barracks", "references": {"weaponList": ["bow"]}},
              "giant": {"baseUnit": "barracks", "components": {"health": {"maxHealth": 300},
                                                               "behavior": {}, "movement": {}}}},
    "behaviors": {
        "curse": {"persistThroughMorph": true, "duration": 5,
                  "behaviorTagArray": [{"name": "cursed", "count": 1}],
                  "modifiers": {"moveSpeedModifier": {"scaled": -1}}},
        "shell": {"finalEffect": "stun"},
        "stun": {"behaviorTagArray": [{"name": "stunned", "count": 1}],
                 "modifiers": {"flags": {"suppressMovement": true}}}},
    "effects": {"grow": {"morph": {"targetUnit": "giant"}},
                "renew": {"morph": {"targetUnit": "giant", "parameters": {"resetHealthPercentage": true}}},
                "stun": {"applyBehavior": {"behavior": "stun"}}}})";

TEST_F(UnitLife, AMorphKeepsWhatTheNewTypeDoesNotReplace) {
    Load(Morphs);
    const Entity unit = Spawn("archer", 0, 0, Enemy);
    Get<UnitHealthComponent>(unit).CurHealth = 50;
    Get<UnitValueComponent>(unit).AdditionalCost = 30;
    Get<RallyPointComponent>(unit).RallyPointLocalPosition = {7, 0, 0};
    Actions().EnqueueSetUnitWaypointsAction(unit, 1, 0);
    Apply("grow", unit, unit);

    EXPECT_EQ(TypeName(unit), "giant");
    EXPECT_EQ(Get<UnitComponent>(unit).TeamId, Enemy);
    // The share of health is kept, not the amount: 50 of 100 is a half, and half of the giant's
    // 300 is 150.
    EXPECT_EQ(Health(unit), 150);
    EXPECT_EQ(Get<UnitValueComponent>(unit).AdditionalCost, 30);
    EXPECT_EQ(Get<RallyPointComponent>(unit).RallyPointLocalPosition, FVector(7, 0, 0));
    EXPECT_THAT(Get<Buffer<WeaponBufferElement>>(unit), SizeIs(1));
    EXPECT_EQ(Get<WaypointsMoveComponent>(unit).WaypointsId, 0);
    EXPECT_EQ(CountEvents(ActorEventType::UnitMorph), 1);
    // The one spawn event is from the start of the test; a morph must not announce the unit as
    // spawned again.
    EXPECT_EQ(CountEvents(ActorEventType::UnitSpawn), 1);

    // The kill is queued before renew is applied, and the unit must still end alive. As renew sets
    // resetHealthPercentage, it has the giant's full 300 and not a share carried over.
    Actions().EnqueueKillAction(unit, unit);
    Apply("renew", unit, unit);
    EXPECT_TRUE(Get<UnitStatsComponent>(unit).Alive());
    EXPECT_EQ(Health(unit), 300);
}

TEST_F(UnitLife, APersistingBehaviorGoesOnThroughAMorphEnabledOrNot) {
    Load(Morphs);
    const Entity unit = Spawn("dummy");
    AddBehavior("curse", unit, 3);
    RunFor(2);
    Apply("grow", unit, unit);
    ASSERT_THAT(Behaviors(unit), SizeIs(1));
    // Both the three stacks and the 2 seconds already run of its 5 are carried over, so a morph
    // does not restart the duration.
    EXPECT_EQ(std::tuple(Behaviors(unit)[0].StackCount, Behaviors(unit)[0].Progress),
              std::tuple(3, 2));
    EXPECT_EQ(TagCount(unit, "cursed"), 1);
    // The modifier counts once for each stack, 3 * -1 = -3, while the tag above stays at 1. A
    // morph that applied the behavior a second time without taking back the first would show -6.
    EXPECT_EQ(Get<MovementComponent>(unit).MoveSpeedModifier.Scaled, -3);

    // Disabling withdraws the tag and the modifier but leaves the behavior in the list. The second
    // morph, from giant to giant, must carry it over without switching it on again.
    Actions().EnqueueDisablePassiveBehaviorAction(BehaviorId("curse"), unit);
    Apply("grow", unit, unit);
    EXPECT_FALSE(Behaviors(unit).at(0).Enabled);
    EXPECT_EQ(TagCount(unit, "cursed"), 0);
    EXPECT_EQ(Get<MovementComponent>(unit).MoveSpeedModifier.Scaled, 0);
}

// The morph ends shell, whose final effect puts stun on the unit while the morph is still under
// way. Stun does not persist either, so it has to go together with its tag and its movement flag;
// if one of them stayed, the giant would be held with no behavior left to end it.
TEST_F(UnitLife, WhatAFinalEffectAppliesDuringAMorphLeavesNoTrace) {
    Load(Morphs);
    const Entity unit = Spawn("dummy");
    AddBehavior("curse", unit);
    AddBehavior("shell", unit);
    Apply("grow", unit, unit);
    EXPECT_THAT(Behaviors(unit),
                ElementsAre(Field(&PassiveBehaviorBufferElement::BehaviorId, BehaviorId("curse"))));
    EXPECT_EQ(TagCount(unit, "stunned"), 0);
    EXPECT_TRUE(Get<UnitStatsComponent>(unit).CanMove());
}

// Five actions and the unit's own death response all try to end the same unit. The first kill must
// win and the rest do nothing, or the bounty would be paid again and the scripts told twice.
TEST_F(UnitLife, AUnitDiesOnceEvenWhenItsDeathResponseKillsIt) {
    Load(R"({"effects": {"kill": {"kill": {}}},
             "behaviors": {"doom": {"deathResponse": {"effect": "kill", "targetType": "TARGET_UNIT"}}}})");
    const Entity unit = Spawn("dummy", 0, 0, Enemy);
    AddBehavior("doom", unit);
    Actions().EnqueueSetUnitBounty(unit, 5);
    Actions().EnqueueKillAction(unit, unit);
    Actions().EnqueueKillAction(unit, unit);
    Actions().EnqueueRemoveUnitAction(unit, unit);
    Actions().EnqueueRemoveUnitAction(unit, unit);
    Actions().EnqueueKillAction(unit, unit);
    // Forgets the calls made by the spawn and the added behavior, so that the list below holds
    // just the end of the unit.
    Script.Calls.clear();
    Drain();

    EXPECT_EQ(Gold(), 5);
    EXPECT_THAT(Messages<UnitDeathMessage>(), SizeIs(1));
    EXPECT_THAT(Script.Effects, ElementsAre("kill"));
    EXPECT_THAT(Script.Calls, ElementsAre("died", "removed"));
    EXPECT_EQ(CountEvents(ActorEventType::UnitDeath), 1);
    EXPECT_EQ(CountEvents(ActorEventType::UnitRemove), 1);
    EXPECT_FALSE(Entities().Exists(unit));
}

// The kill names tower as its caster and arrow as its source. A response without a targetType goes
// to the source, and one with a chance of 0 still fires, so 0 does not mean never. Had the
// disabled behavior responded as well, arrow would have been hit twice and stand lower than tower.
TEST_F(UnitLife, DeathResponsesAimAtTheKillerOrItsSourceUnlessDisabled) {
    Load(R"({"effects": {"kill": {"kill": {}}}, "behaviors": {
        "atCaster": {"deathResponse": {"effect": "hit", "targetType": "CASTER_UNIT"}},
        "atSource": {"deathResponse": {"effect": "hit", "chance": 0}},
        "asleep": {"disabled": true, "deathResponse": {"effect": "hit"}}}})");
    const Entity tower = Spawn("dummy");
    const Entity arrow = Spawn("dummy");
    const Entity victim = Spawn("dummy");
    for (const char* behavior : {"atCaster", "atSource", "asleep"}) {
        AddBehavior(behavior, victim);
    }
    Actions().EnqueueEffect(EffectId("kill"), CasterOf(tower), arrow, victim);
    Drain();
    EXPECT_EQ(Health(tower), 90);
    EXPECT_EQ(Health(arrow), 90);
}

TEST_F(UnitLife, ATroopLeavesItsParentsListWhetherItDiesOrIsRemoved) {
    Load("{}");
    const Entity barracks = Spawn("barracks", 4, -3);
    const Entity killed = SpawnTroop(barracks);
    const Entity removed = SpawnTroop(barracks);
    const Entity survivor = SpawnTroop(barracks);
    // The rally point handed to a troop is in world coordinates: the barracks at (4, -3) plus its
    // local offset of (0, 4) gives (4, 1).
    EXPECT_THAT(Get<ChildrenComponent>(survivor).RallyPoint, IsNear(4, 1));

    Actions().EnqueueKillAction(barracks, killed);
    Remove(removed);
    // Death and removal end a troop in different ways, and both must take it off the list, as an
    // owner that kept a dead entry would go on counting it.
    EXPECT_THAT(Troops(barracks), ElementsAre(survivor));
}

}  // namespace
}  // namespace QELM::Engine
