/*
 * Queues actions, drains the queue and then reads back components, gold, the script's recorded
 * calls and the log. A queued action takes effect when Drain(), Step() or RunFor() runs, so where
 * the drain stands between enqueue and assertion matters. Load() comes first in each test because
 * the other helpers use the battle it creates. Errors that a test provokes have to be taken, or
 * the fixture fails it.
 */
#include "tests/engine/simulation/actions/ActionScenario.h"

namespace QELM::Engine {
namespace {

using ActionQueue = ActionScenario;

TEST_F(ActionQueue, WaitsForAUnitAndThenRunsTheScriptBeforeTheFirstSpawnHook) {
    Load("{}");
    Drain();
    EXPECT_THAT(Script.Calls, IsEmpty());

    // The entity is handed out at once and can be found by name, but its stats stay Uninitialized
    // until the drain. The script's "init" also waits for that drain.
    const Entity unit = Actions().EnqueueSpawnUnitAction(UnitOf("dummy"), FVector2(1, 2));
    Entity found;
    EXPECT_TRUE(Actions().FindUnitByName("dummy", found));
    EXPECT_EQ(found, unit);
    EXPECT_EQ(Get<UnitStatsComponent>(unit).EntityState, EntityState::Uninitialized);
    Drain();
    EXPECT_THAT(Script.Calls, ElementsAre("init", "spawn"));
    EXPECT_TRUE(Get<UnitStatsComponent>(unit).Alive());

    Actions().SetScriptingSystem(nullptr);
    Actions().EnqueueKillAction(unit, unit);
    Drain();
    EXPECT_THAT(Script.Calls, SizeIs(2));
}

TEST_F(ActionQueue, AnUnknownTypeEndsTheDrainAndLosesNothingBehindIt) {
    Load("{}");
    Spawn("dummy");
    Actions().EnqueueAddGold(1, 1);
    // The first gold is paid before the throw. The bad action has left the queue by then, so the
    // second drain does not throw again but pays the 10 behind it: 1 + 10 = 11.
    Actions().EnqueueAction({.Type = static_cast<ActionType>(38)});
    Actions().EnqueueAddGold(1, 10);
    EXPECT_THAT([&] { Drain(); },
                testing::ThrowsMessage<Platform::Error>("Unhandled action type: 38"));
    EXPECT_EQ(Gold(), 1);
    Drain();
    EXPECT_EQ(Gold(), 11);
}

TEST_F(ActionQueue, ContentThatRunsAwayStopsTheWorldWithOneLine) {
    // 20001 is one above the limit of 20000 that the message quotes, so this one effect is enough
    // to trip it.
    Load(R"({"effects": {"horde": {"spawn": {"unit": "dummy", "count": 20001}},
                         "gold": {"addGold": {"amount": 5}}}})");
    const Entity caster = Spawn("dummy");
    Apply("horde", caster, caster);
    EXPECT_THAT(TakeErrors(), ElementsAre("More than 20000 units were made in one frame (the last "
                                          "by the effect horde), so the battle is stopped."));
    EXPECT_TRUE(Actions().GetWorld().SimulationGroup().Stopped());

    // Neither the queue nor an effect applied at once does anything more.
    Actions().EnqueueAddGold(1, 5);
    Actions().ApplyEffect(EffectId("gold"), CasterOf(caster), EffectSource(), EntityTarget(caster));
    Drain();
    Step();
    // Either route alone would have paid 5.
    EXPECT_EQ(Gold(), 0);
}

TEST_F(ActionQueue, EffectZeroIsRefusedForALocationButQueuedForAUnit) {
    Load("{}");
    const Entity unit = Spawn("dummy");
    Actions().EnqueueEffect(0, CasterOf(unit), unit, FVector::zero);
    Actions().EnqueueEffect(0, CasterOf(unit), unit, unit);
    Drain();
    // The call with a location accounts for the first two messages, at enqueue. The call with a
    // unit fails in the drain with the third, and still reaches the script's effect hook once.
    EXPECT_THAT(
        TakeErrors(),
        ElementsAre("Invalid effect.", "Invalid action enqueued.",
                    "Effect System Error: Invalid effect <> sent to cast. Effect type is <None>."));
    EXPECT_THAT(Script.Effects, ElementsAre(""));
}

TEST_F(ActionQueue, EveryActionIgnoresAVanishedUnit) {
    Load(R"({"behaviors": {"b": {}}})");
    const Entity bystander = Spawn("dummy");
    const Entity gone = Spawn("dummy");
    // Taken while the unit exists, so that the actions below carry a caster whose unit is gone
    // when they run.
    const EffectCaster caster = CasterOf(gone);
    Remove(gone);
    Script.Calls.clear();

    // Casting each number up to SetSelectable covers types added in between. One action fills the
    // fields of many types, so the same initializer serves them all.
    for (int type = 0; type <= static_cast<int>(ActionType::SetSelectable); ++type) {
        Actions().EnqueueAction({.Type = static_cast<ActionType>(type),
                                 .Caster = caster,
                                 .Target = EntityTarget(gone),
                                 .Entity = gone,
                                 .ParentEntity = gone,
                                 .Id = 1,
                                 .EffectId = EffectId("hit"),
                                 .AbilityId = 1,
                                 .WaypointsId = 1});
    }
    // Here only one side has vanished. If the hit landed, the bystander would have 90 health; the
    // kill must not touch it, nor may it gain a parent that no longer exists.
    Actions().EnqueueKillAction(gone, bystander);
    Actions().EnqueueEffect(EffectId("hit"), caster, gone, bystander);
    Actions().EnqueueInitChildUnitAction(bystander, gone);
    Drain();

    // What is left needs no living unit. The wave takes its number from Id, and None from the
    // status that the loop leaves unset.
    EXPECT_THAT(Script.Calls, ElementsAre("init", "timer", "wave 1 None"));
    EXPECT_EQ(Health(bystander), 100);
    EXPECT_TRUE(Get<UnitStatsComponent>(bystander).Alive());
    EXPECT_TRUE(Get<ChildrenComponent>(bystander).Parent.IsNull());
    EXPECT_FALSE(Actions().IsUnitSelected(gone) || Actions().IsUnitMoving(gone));
}

TEST_F(ActionQueue, PoolsAreClampedAndGoldIsNot) {
    Load("{}");
    const Entity unit = Spawn("mage");
    // The rows build on each other, so their order counts. The mage has at most 100 health and 40
    // mana and starts with 10 mana: 90 + 50 stops at 100, -5 at 0, 10 + 5 gives 15, 500 stops at
    // 40, and 40 - 99 at 0.
    const struct {
        void (ActionSystem::*Enqueue)(Entity, FP);
        int Amount, Health, Mana;
    } steps[] = {
        {&ActionSystem::EnqueueSetHealth, 90, 90, 10},
        {&ActionSystem::EnqueueAddHealth, 50, 100, 10},
        {&ActionSystem::EnqueueSetHealth, -5, 0, 10},
        {&ActionSystem::EnqueueAddMana, 5, 0, 15},
        {&ActionSystem::EnqueueSetMana, 500, 0, 40},
        {&ActionSystem::EnqueueAddMana, -99, 0, 0},
    };
    for (const auto& step : steps) {
        (Actions().*step.Enqueue)(unit, step.Amount);
        Drain();
        EXPECT_EQ(Health(unit), step.Health) << step.Amount;
        EXPECT_EQ(Get<UnitManaComponent>(unit).CurMana, step.Mana) << step.Amount;
    }
    // Setting health to 0, as the third row did, does not kill by itself.
    EXPECT_TRUE(Get<UnitStatsComponent>(unit).Alive());

    Actions().EnqueueSetGold(1, 5);
    Actions().EnqueueAddGold(1, -8);
    // Gold for player 7 must not create an entry, so the count below stays at 2. Player 1 ends at
    // 5 - 8 = -3.
    Actions().EnqueueAddGold(7, 100);
    Drain();
    EXPECT_EQ(Gold(), -3);
    EXPECT_THAT(Data().PlayerData.AllPlayers, SizeIs(2));
}

TEST_F(ActionQueue, EachOrderKeepsTheFieldsThatItDoesNotUse) {
    Load("{}");
    const Entity unit = Spawn("dummy");
    const Entity enemy = Spawn("dummy");
    const auto command = [&] {
        Drain();
        const auto& c = Get<UnitCommandComponent>(unit);
        return std::tuple(c.Type, c.TargetEntity, c.TargetLocation.x.AsInt(), bool{c.FromInput});
    };
    Actions().EnqueueCommandMoveToUnitAction(unit, enemy);
    // The x of 0 is the untouched location. From the next order on it is the entity that goes
    // unused, and the enemy stays in place while x moves to 1, 2 and 3.
    EXPECT_EQ(command(), std::tuple(UnitCommandType::AttackUnit, enemy, 0, true));
    Actions().EnqueueMoveAttackToLocationAction(unit, {1, 0, 0});
    EXPECT_EQ(command(), std::tuple(UnitCommandType::MoveAttack, enemy, 1, true));
    Actions().EnqueueMoveToLocationAction(unit, {2, 0, 0});
    // The false is written by this order, since the one before left true.
    EXPECT_EQ(command(), std::tuple(UnitCommandType::MoveToLocation, enemy, 2, false));
    Actions().EnqueueCommandMoveToLocationAction(unit, {3, 0, 0});
    EXPECT_EQ(command(), std::tuple(UnitCommandType::MoveToLocation, enemy, 3, true));
}

TEST_F(ActionQueue, SettersReachTheirComponents) {
    Load("{}");
    const Entity unit = Spawn("barracks");
    Actions().EnqueueSetUnitPosition(unit, {1, 2, 3});
    // Not of unit length: it is stored as (0, 1, 0, 0), both as the rotation and as the target of
    // turning.
    Actions().EnqueueSetUnitRotation(unit, {0, 2, 0, 0});
    Actions().EnqueueSetUnitBounty(unit, 7);
    Actions().EnqueueSetSelectableEvent(unit, false);
    Actions().EnqueueSetBehavior(unit, BehaviorType::TdCreep);
    Actions().EnqueueSetUnitWaypointsAction(unit, 1, 0.25);
    // The loaded road is a single lane, so this call has to leave the 1 and 0.25 of the call
    // before it.
    Actions().EnqueueSetUnitWaypointsAction(unit, 9, 1);
    Drain();

    EXPECT_EQ(Position(unit), FVector(1, 2, 3));
    EXPECT_EQ(Get<RotationComponent>(unit).Value(), FQuaternion(0, 1, 0, 0));
    EXPECT_EQ(Get<TurningComponent>(unit).TargetRotation(), FQuaternion(0, 1, 0, 0));
    EXPECT_EQ(Get<UnitValueComponent>(unit).Bounty, 7);
    EXPECT_EQ(Get<UnitValueComponent>(unit).UnitGoldCost, 0);
    EXPECT_FALSE(Get<UnitStatsComponent>(unit).CanBeSelected());
    EXPECT_EQ(Get<BehaviorComponent>(unit).BehaviorType, BehaviorType::TdCreep);
    EXPECT_EQ(Get<BehaviorComponent>(unit).BehaviorState, BehaviorState::WaypointMove);
    EXPECT_EQ(Get<WaypointsMoveComponent>(unit).WaypointsId, 1);
    EXPECT_EQ(Get<WaypointsMoveComponent>(unit).Dispersal, 0.25);
}

TEST_F(ActionQueue, SelectingATroopSelectsItsFellowsOnceAndNotTheirBarracks) {
    Load("{}");
    const Entity barracks = Spawn("barracks");
    const Entity first = SpawnTroop(barracks);
    const Entity second = SpawnTroop(barracks);
    Script.Calls.clear();

    // The first request already selects both troops through their shared parent. The second finds
    // them selected and adds nothing, hence 2 events and not 4.
    Actions().EnqueueSelectUnitAction(second);
    Actions().EnqueueSelectUnitAction(first);
    Drain();
    EXPECT_TRUE(Actions().IsUnitSelected(first) && Actions().IsUnitSelected(second));
    EXPECT_FALSE(Actions().IsUnitSelected(barracks));
    EXPECT_EQ(CountEvents(ActorEventType::SelectionOn), 2);

    // One troop takes its fellow along again, while the barracks, which was not selected, adds no
    // call.
    Actions().EnqueueDeselectUnitAction(first);
    Actions().EnqueueDeselectUnitAction(barracks);
    Drain();
    EXPECT_THAT(Script.Calls, ElementsAre("select", "select", "deselect", "deselect"));
}

TEST_F(ActionQueue, WaveAndAbilityNewsReachTheScriptByName) {
    Load("{}");
    const Entity unit = Spawn("dummy");
    Script.Calls.clear();
    Actions().EnqueueWaveStatusChange(3, SpawnStatus::Spawning);
    Actions().EnqueueActivateAbilityEvent(unit, 1);
    Actions().EnqueueDeactivateAbilityEvent(unit, 1);
    Drain();
    EXPECT_THAT(Script.Calls, ElementsAre("wave 3 Spawning", "activate spell", "deactivate spell"));
}

TEST_F(ActionQueue, ATriggerTimerFiresItsCountOnePeriodApart) {
    Load("{}");
    Spawn("dummy");
    Actions().CreateTriggerTimer(0.5, false, 2);
    // The third period shows that the timer stops after its count of 2.
    for (const int expected : {1, 2, 2}) {
        RunFor(0.5);
        EXPECT_EQ(std::ranges::count(Script.Calls, "timer"), expected);
    }
}

TEST_F(ActionQueue, CallingAWaveEarlyRestoresTheShip) {
    Load(
        R"({"abilities": {"a": {"parent": "spell"}, "b": {"parent": "spell"}, "c": {"parent": "spell"}},
        "units": {"ship": {"references": {"abilityList": ["a", "b", "c"]}, "components": {
            "mana": {"maxMana": 100, "startMana": 80}, "behavior": {"behaviorType": "TD_SHIP"}}}}})");
    const Entity ship = Spawn("ship");
    Step();
    auto& slots = Get<Buffer<AbilityBufferElement>>(ship);
    // Slot 2 has time left but is not in the Cooldown stage. Restoring by 5 therefore takes slot 0
    // from 3 to 0, not below, and slot 1 from 8 to 3, but leaves slot 2 at 8.
    slots[0].Stage = slots[1].Stage = AbilityStage::Cooldown;
    slots[0].Cooldown = 3;
    slots[1].Cooldown = slots[2].Cooldown = 8;

    Actions().EnqueueRestoreShip(5);
    Drain();
    EXPECT_EQ(std::tuple(slots[0].Cooldown, slots[1].Cooldown, slots[2].Cooldown),
              std::tuple(0, 3, 8));
    EXPECT_EQ(Get<UnitManaComponent>(ship).CurMana, 100);
    // The message reports the full 50, although only 20 fitted between 80 and the maximum of 100.
    EXPECT_THAT(Messages<CallWaveMessage>(), ElementsAre(Field(&CallWaveMessage::AddedMane, 50)));
}

TEST_F(ActionQueue, FindsTheNearestUnitOfATypeAndTheEarlierOnATie) {
    Load("{}");
    const Entity west = Spawn("dummy", -2, 0);
    const Entity east = Spawn("dummy", 2, 0);
    Spawn("mage", 0, 0);
    Entity found;
    // Both dummies are 2 away, so the one spawned first wins; the mage is nearer but of another
    // type. From x = 0.5 the distances are 2.5 and 1.5.
    EXPECT_TRUE(Actions().FindUnitAtPositionByName("dummy", 0, 0, found));
    EXPECT_EQ(found, west);
    Actions().FindUnitAtPositionByName("dummy", 0.5f, 0, found);
    EXPECT_EQ(found, east);
    // A failed search clears the result instead of leaving the east unit in it.
    EXPECT_FALSE(Actions().FindUnitAtPositionByName("barracks", 0, 0, found));
    EXPECT_TRUE(found.IsNull());
    EXPECT_FALSE(Actions().FindUnitByName("Dummy", found));
}

}  // namespace
}  // namespace QELM::Engine
