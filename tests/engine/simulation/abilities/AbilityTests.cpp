/*
 * Follows abilities through their stages on a mage, with a dummy as its target. Requests go in
 * through the action queue or straight to the AbilitySystem, and the tests then read the mage's
 * ability slots, its mana and the recorded actor events. Timing is counted in frames of 1/16
 * second, so the expected numbers depend on `FrameSeconds` as well as on the module. Some tests
 * write to slots and components directly to reach a state without playing up to it.
 */
#include <gtest/gtest.h>

#include "engine/simulation/abilities/AbilitySystem.h"
#include "tests/engine/simulation/Battle.h"

namespace QELM::Engine {
namespace {

// The variants inherit from "bolt", "volley" or "brood" and change little, so a test can blame the
// difference. In frames, bolt's prepTime of 0.25 is 4, its finishTime of 0.125 is 2 and its period
// of 2 is 32. The "hurt" validator wants health of at most half, which a fresh unit fails.
constexpr std::string_view Module = R"({
  "units": {
    "dummy": {"components": {"health": {"maxHealth": 100, "startHealth": 100},
      "mana": {"maxMana": 10, "startMana": 10}, "unitStats": {"radius": 0.5}}},
    "mage": {"baseUnit": "dummy", "references": {"abilityList": ["bolt", "volley", "endless",
      "never", "ritual", "clamped", "farthest", "counter", "foreign", "finisher", "guessed"]}},
    "hermit": {"baseUnit": "dummy", "references": {"abilityList": ["brood"]}},
    "elder": {"baseUnit": "dummy", "references": {"abilityList": ["muse", "fret"]}}},
  "abilities": {
    "bolt": {"abilityType": "TARGET", "castType": "MANUAL", "effect": "hit",
      "distanceExtendMode": "NO_EXTEND", "targetFilter": {"alive": "REQUIRED"},
      "cost": {"mana": 4}, "stats": {"prepTime": 0.25, "finishTime": 0.125, "period": 2, "range": 10}},
    "clamped": {"parent": "bolt", "targetRangeMode": "CLAMP"},
    "farthest": {"parent": "bolt", "targetRangeMode": "MAX_RANGE"},
    "counter": {"parent": "bolt", "priority": 1},
    "foreign": {"parent": "bolt", "family": "other"},
    "finisher": {"parent": "bolt", "Validators": ["hurt"]},
    "guessed": {"parent": "bolt", "Validators": ["no such validator"]},
    "volley": {"abilityType": "INSTANT", "castType": "MANUAL", "effect": "hit",
      "stats": {"period": 2, "maxCharge": 2}},
    "endless": {"parent": "volley", "stats": {"maxCharge": -1}},
    "never": {"parent": "volley", "stats": {"maxCharge": 0}},
    "ritual": {"parent": "volley", "addToUnitCost": true,
      "cost": {"health": 10, "mana": 10, "gold": 5}},
    "brood": {"abilityType": "INSTANT", "castType": "AUTO", "effect": "hit", "stats": {"period": 60}},
    "muse": {"parent": "brood", "priority": 1},
    "fret": {"parent": "brood", "priority": 2, "Validators": ["hurt"]}},
  "validators": {
    "hurt": {"healthValue": {"valueType": "PERCENTAGE", "healthValueRange": {"max": 0.5}}}},
  "effects": {"hit": {"damage": {"damageAmount": 10}}}
})";

class Abilities : public testing::Test {
protected:
    // Gives the mage and the dummy, queued by the member initialisers, the frame that initialises
    // them.
    Abilities() { battle.Step(); }

    int Id(std::string_view name) { return battle.Data->AbilityData.GetAbilityId(name); }

    // Returns the live element, so tests can overwrite a charge or cooldown through it. The name
    // must be in the mage's abilityList, since the search result is dereferenced as it is;
    // "brood", for one, is not.
    AbilityBufferElement& Slot(std::string_view name) {
        auto& slots = battle.Get<Buffer<AbilityBufferElement>>(mage);
        return *std::ranges::find(slots, Id(name), &AbilityBufferElement::Id);
    }

    /// Runs the frame in which the request is taken up.
    void Start(std::string_view name) {
        battle.Actions().EnqueueStartAbility(Id(name), mage, dummy, 0);
        battle.Step();
    }

    // Returns 0 if the stage is already reached, and stops in the first frame that shows it, so
    // calls can be chained to measure stage after stage. The cap of 200 frames, 12.5 seconds,
    // turns a stage that never comes into a failed count instead of a hang.
    int FramesUntil(std::string_view name, AbilityStage stage) {
        int frames = 0;
        for (; !system.AbilityIsInStage(Id(name), mage, stage) && frames < 200; ++frames) {
            battle.Step();
        }
        return frames;
    }

    FP& Mana() { return battle.Get<UnitManaComponent>(mage).CurMana; }

    // Declared first because the system reference and both spawns below are initialised from it.
    Battle battle{Module};
    AbilitySystem& system = battle.System<AbilitySystem>();
    const Entity mage = battle.Spawn("mage");
    const Entity dummy = battle.Spawn("dummy", {3, 0}, Battle::Enemy);
};

TEST_F(Abilities, ACastPreparesPaysFinishesAndRechargesOnExactFrames) {
    Start("bolt");
    EXPECT_EQ(FramesUntil("bolt", AbilityStage::OnCastBegan), 6);
    EXPECT_TRUE(battle.Get<MovementComponent>(mage).Blocked);
    // The caster is already held in place here, but the cost of 4 and the damage of 10 both land
    // in the next frame.
    EXPECT_EQ(Mana(), 10);
    battle.Step();
    EXPECT_EQ(Mana(), 6);
    EXPECT_EQ(battle.Health(dummy), 90);
    EXPECT_EQ(FramesUntil("bolt", AbilityStage::Cooldown), 5);
    EXPECT_FALSE(battle.Get<MovementComponent>(mage).Blocked);
    EXPECT_EQ(FramesUntil("bolt", AbilityStage::Ready), 28);
    EXPECT_FALSE(system.AbilityIsReady(Id("bolt"), mage)) << "the charge is a frame later";
    battle.Step();
    EXPECT_TRUE(system.AbilityIsReady(Id("bolt"), mage));

    // The animation spans preparation and finish together: 0.25 + 0.125 = 0.375 seconds.
    EXPECT_EQ(battle.Actors().OfType(ActorEventType::UnitAbilityStart).at(0).AnimationDuration,
              FP(0.375));
    EXPECT_EQ(battle.Actors().OfType(ActorEventType::UnitAbilityStop).size(), 1u);
}

TEST_F(Abilities, ChargesComeBackOneByOne) {
    Start("volley");
    battle.Step(4);
    Start("volley");
    battle.Step(4);
    EXPECT_EQ(Slot("volley").Stage, AbilityStage::Cooldown);
    // Ten frames have run since the first request and six of them count towards the recharge,
    // leaving 2 - 0.375 = 1.625. Had the second cast restarted the cooldown, more would be left.
    EXPECT_EQ(Slot("volley").Cooldown, FP(2 - 6.0 / 16)) << "the second cast restarts nothing";

    // As when calling a wave early takes the rest of the cooldown away.
    Slot("volley").Cooldown = 0;
    battle.Step();
    EXPECT_TRUE(system.AbilityIsReady(Id("volley"), mage));
    EXPECT_EQ(Slot("volley").CurrentCharge, 1);
    // Five seconds hold two whole periods of 2, enough to lift the charge from 1 to 3, so the 2
    // expected below shows the cap of maxCharge. A maxCharge of -1 lets "endless" go past it, and
    // 0 leaves "never" without a charge.
    battle.Run(5);
    EXPECT_EQ(Slot("volley").CurrentCharge, 2);
    EXPECT_EQ(Slot("endless").CurrentCharge, 4);
    EXPECT_EQ(Slot("never").Stage, AbilityStage::NoCharge);
}

TEST_F(Abilities, TheCooldownModifierMultipliesOrDividesTheRate) {
    // Pairs a rate with the cooldown left from 10 after one second. Rate 2 takes off 2, rate -2
    // takes off a half, and rate 0 takes off 1, as an unmodified clock would, instead of stopping
    // it.
    const std::pair<int, FP> cases[] = {{2, 8}, {-2, 9.5}, {0, 9}};
    for (const auto& [rate, left] : cases) {
        battle.Get<AbilityComponent>(mage).CooldownModifier.Unscaled = rate - 1;
        // Charge and cooldown are set again in each round, so a case does not inherit what the one
        // before left.
        Slot("bolt").CurrentCharge = 0;
        Slot("bolt").Cooldown = 10;
        battle.Run(1);
        EXPECT_EQ(Slot("bolt").Cooldown, left) << rate;
    }
}

TEST_F(Abilities, ACostIsPaidWholeOrNotAtAll) {
    // "ritual" costs 10 health, 10 mana and 5 gold, and each refused case is short in one of them.
    // Health of exactly 10 is not enough, because the caster has to survive the payment: 11 leaves
    // 1. Mana and gold may drop to 0.
    const struct {
        int Health, Mana, Gold;
        bool Paid;
    } cases[] = {{10, 10, 5, false}, {11, 9, 5, false}, {11, 10, 4, false}, {11, 10, 5, true}};
    for (const auto& c : cases) {
        battle.Health(mage) = c.Health;
        Mana() = c.Mana;
        battle.Gold() = c.Gold;
        EXPECT_EQ(system.AbilityCanBeCast(Id("ritual"), mage), c.Paid);
        EXPECT_EQ(system.TryConsumeAbilityCost(Id("ritual"), mage), c.Paid);
        EXPECT_EQ(battle.Health(mage), c.Paid ? 1 : c.Health);
        EXPECT_EQ(Mana(), c.Paid ? 0 : c.Mana);
        EXPECT_EQ(battle.Gold(), c.Paid ? 0 : c.Gold);
    }
    // Only the last case paid, so the gold part of the cost, 5, was added to the unit's value
    // once. The refusals added nothing.
    EXPECT_EQ(battle.Get<UnitValueComponent>(mage).AdditionalCost, 5);
}

TEST_F(Abilities, RangeModesRefuseOrMoveATarget) {
    // Bolt's range is 10. At 10.5 it refuses a location but still accepts the unit. "clamped"
    // pulls a location at 12 back to 10, and "farthest" also pushes one at 5 out to 10; neither
    // can move a unit, so one too far away is refused. "volley" sets no range and accepts 99,
    // while "brood" is refused at 1, not being among the mage's abilities.
    const struct {
        const char* Ability;
        float Distance;
        bool AtLocation;
        float MovedTo;
        bool AtUnit;
    } cases[] = {{"bolt", 10, true, 10, true},    {"bolt", 10.5, false, 10.5, true},
                 {"clamped", 5, true, 5, true},   {"clamped", 12, true, 10, false},
                 {"farthest", 5, true, 10, true}, {"farthest", 10.5, true, 10, false},
                 {"volley", 99, true, 99, true},  {"brood", 1, false, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{} at {}", c.Ability, c.Distance));
        battle.Position(dummy).x = c.Distance;
        // Built anew for each case, because the check below writes the moved location back into
        // it.
        Target location = LocationTarget(battle.Position(dummy));
        Target unit = EntityTarget(dummy);
        EXPECT_EQ(system.CheckRangeMode(Id(c.Ability), mage, location), c.AtLocation);
        EXPECT_NEAR(location.Location.x.AsFloat(), c.MovedTo, 1e-4);
        EXPECT_EQ(system.CheckRangeMode(Id(c.Ability), mage, unit), c.AtUnit);
    }
}

TEST_F(Abilities, ValidatorsAndFamilyPriorityDecideAStart) {
    const auto start = [&](const char* name) {
        return system.TryStartAbility(Id(name), mage, EntityTarget(dummy));
    };
    // Both the mage and the dummy are at full health, so "hurt" fails.
    EXPECT_FALSE(start("finisher"));
    EXPECT_FALSE(start("guessed")) << "a validator that the catalog lacks";
    EXPECT_TRUE(start("bolt"));
    EXPECT_FALSE(start("clamped")) << "equal priority";
    // "foreign" has a family of its own, so it starts beside bolt and leaves it running. "counter"
    // shares bolt's family and has priority 1, so it cancels bolt but not "foreign".
    EXPECT_TRUE(start("foreign"));
    EXPECT_EQ(Slot("bolt").Stage, AbilityStage::OnStart);
    EXPECT_TRUE(start("counter"));
    EXPECT_EQ(Slot("bolt").Stage, AbilityStage::OnCanceled);
    EXPECT_EQ(Slot("foreign").Stage, AbilityStage::OnStart);

    // The dummy has no abilities. Starting or signalling one on it is logged and otherwise
    // ignored, without an exception.
    EXPECT_FALSE(system.TryStartAbility(Id("bolt"), dummy, EntityTarget(mage)));
    system.SignalAbility(dummy, Id("bolt"), true);
    EXPECT_TRUE(battle.Logged.Contains("Start Ability Error: Cannot find ability"));
    EXPECT_TRUE(battle.Logged.Contains("Signal Ability Error"));
}

TEST_F(Abilities, AnInterruptedCastCostsNothing) {
    UnitStateFlag& silence = battle.Get<UnitStatsComponent>(mage).UnitState.SuppressAbility;
    // The removal has to come last, since it takes away the target that a further round would
    // need.
    const std::function<void()> interruptions[] = {
        [&] { silence.StaticCount = 1; },
        [&] { battle.Actions().EnqueueRemoveUnitAction(dummy, dummy); }};
    for (const auto& interrupt : interruptions) {
        // Lifts the silence of the round before, which would otherwise keep the next cast from
        // starting.
        silence.StaticCount = 0;
        Start("bolt");
        battle.Step(2);
        ASSERT_EQ(Slot("bolt").Stage, AbilityStage::PrepTime);
        interrupt();
        // Half a second is 8 frames, far less than bolt's period of 32. Being ready again by then
        // means that no charge was spent.
        battle.Run(0.5f);
        EXPECT_TRUE(system.AbilityIsReady(Id("bolt"), mage));
        EXPECT_EQ(Mana(), 10);
        EXPECT_FALSE(battle.Get<MovementComponent>(mage).Blocked);
    }
}

TEST_F(Abilities, OneAutomaticCastStartsAFrameByPriorityAndCorpsesStayOutOfIt) {
    // The hermit is spawned first but casts last: its "brood" has no priority set, while the
    // elder's "muse" has 1. The elder's "fret" has 2 but needs a hurt unit, so it is passed over.
    // With a period of 60 seconds, none of them casts twice within the test.
    const Entity hermit = battle.Spawn("hermit");
    const Entity corpse = battle.Spawn("elder");
    const Entity elder = battle.Spawn("elder");
    battle.Actions().EnqueueKillAction(corpse, corpse);
    battle.Step(3);
    EXPECT_EQ(battle.Actors().OfType(ActorEventType::UnitAbilityStart).size(), 1u);
    battle.Run(1);
    const auto starts = battle.Actors().OfType(ActorEventType::UnitAbilityStart);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].SourceEntity, elder);
    EXPECT_EQ(starts[0].AbilityId, Id("muse"));
    EXPECT_EQ(starts[1].SourceEntity, hermit);
    EXPECT_EQ(battle.Health(hermit), 90);
}

}  // namespace
}  // namespace QELM::Engine
