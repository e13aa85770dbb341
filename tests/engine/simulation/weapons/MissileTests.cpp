/*
 * Flies missiles through a small simulated battle and checks their path, the frame they land on
 * and whom their effects hurt. The JSON module defines units, movers and effects by name; the
 * fixture spawns a shooter and an enemy, and the tests cast effects with Apply or Launch and then
 * step the battle. A step is a sixteenth of a second, so the expected numbers follow from the
 * module. On arrival the mover's type turns to None, and the impact effect falls one step later.
 */
#include <gtest/gtest.h>

#include "engine/components/MoverComponent.h"
#include "tests/engine/simulation/Battle.h"

namespace QELM::Engine {
namespace {

// The lob's flight of 1.001 seconds is 16 frames and a thousandth, and its peak is gravity * time
// * time / 8, about 2. "leap" names no missile unit, so the caster itself flies, and the death
// type NONE keeps it alive on landing.
constexpr std::string_view Module = R"({
  "units": {
    "dummy": {"components": {"health": {"maxHealth": 100, "startHealth": 100},
                             "movement": {"moveSpeed": 4}}},
    "sheep": {"baseUnit": "dummy"},
    "shot": {"components": {"unit": {"unitType": "MISSILE"}, "movement": {"moveSpeed": 8}}}},
  "movers": {
    "rocket": {"guidance": {"speed": 1, "acceleration": 16, "maxSpeed": 4}, "upright": true},
    "lob": {"ballistic": {"flightTime": 1.001, "gravity": 16}}},
  "effects": {
    "hit": {"damage": {"damageAmount": 10}},
    "splash": {"areaSearch": {"effect": "hit", "filter": {"enemy": "REQUIRED"},
                              "areaSearchType": {"circle": {"radius": 1}}}},
    "baa": {"morph": {"targetUnit": "sheep"}},
    "arrow": {"launchMissile": {"missileUnit": "shot", "effect": "hit"}},
    "rocket": {"launchMissile": {"missileUnit": "shot", "effect": "splash", "mover": "rocket",
      "launchOffset": {"forward": 1, "up": 2}, "impactOffset": {"right": 0.5}}},
    "shell": {"launchMissile": {"missileUnit": "shot", "effect": "splash", "mover": "lob",
      "impactLocation": "TARGET_LOCATION", "startEffect": "hit"}},
    "leap": {"launchMissile": {"missileDeathType": "NONE", "impactLocation": "TARGET_LOCATION"}},
    "lost": {"launchMissile": {"missileUnit": "shot", "effect": "hit", "mover": "unknown"}},
    "dud": {"launchMissile": {"missileUnit": "unknown", "effect": "hit"}}}
})";

class Missiles : public testing::Test {
protected:
    Missiles() {
        battle.Step();
        battle.Logged.Clear();
    }

    void Apply(std::string_view effect, Entity target) {
        EntityManager& entities = battle.Entities();
        battle.Actions().ApplyEffect(battle.Data->EffectData.GetEffectId(effect),
                                     EffectCaster::OtherCaster(shooter, entities),
                                     EffectSource::UnitEffectSource(shooter, entities),
                                     EntityTarget(target));
    }

    // Picks the first shot in the battle, so it suits a test's first missile; at(0) throws when
    // the effect launched none.
    Entity Launch(std::string_view effect) {
        Apply(effect, victim);
        return battle.UnitsOf("shot").at(0);
    }

    bool IsFlying(Entity unit) { return battle.Get<MoverComponent>(unit).Type != MoverType::None; }
    // Stops on the frame of arrival, before the step that applies the impact and removes the
    // missile, so its position can still be read.
    bool Land(Entity unit) {
        return battle.RunUntil([&] { return !IsFlying(unit); }, 10);
    }

    Battle battle{Module};
    const Entity shooter = battle.Spawn("dummy");
    const Entity victim = battle.Spawn("dummy", {4, 0}, Battle::Enemy);
};

TEST_F(Missiles, AnArrowFollowsItsTargetHitsTheFrameAfterArrivalAndIsGone) {
    const Entity arrow = Launch("arrow");
    battle.Step(2);
    EXPECT_NEAR(battle.Position(arrow).x.AsFloat(), 1, 1e-4);
    battle.Position(victim) = {1, 0, 3};
    ASSERT_TRUE(Land(arrow));
    EXPECT_EQ(battle.Position(arrow), battle.Position(victim));
    EXPECT_EQ(battle.Health(victim), 100);
    battle.Step();
    EXPECT_EQ(battle.Health(victim), 90);
    EXPECT_FALSE(battle.Exists(arrow));

    const ActorEvent launch = battle.Actors().OfType(ActorEventType::ActionCreate).at(0);
    EXPECT_EQ(launch.SourceEntity, arrow);
    EXPECT_EQ(launch.ActionLaunch.Entity, shooter);
    EXPECT_EQ(launch.ActionTarget.Entity, victim);
}

TEST_F(Missiles, ARocketTurnsItsOffsetsAcceleratesAndBurstsWhereItsVanishedTargetStood) {
    const Entity bystander = battle.Spawn("dummy", {4, -1}, Battle::Enemy);
    const Entity rocket = Launch("rocket");
    EXPECT_TRUE((battle.Position(rocket) - FVector(1, 2, 0)).IsNearlyZero());
    // The speed grows from 1 by 16 / 16 each frame; the fourth frame would reach 5 but is held at
    // maxSpeed.
    for (const int speed : {2, 3, 4, 4}) {
        battle.Step();
        EXPECT_EQ(battle.Get<MoverComponent>(rocket).Parameters.CurrentSpeed, speed);
    }
    EXPECT_NEAR(battle.Get<RotationComponent>(rocket).GetWorldOrientation().y.AsFloat(), 0, 1e-4);

    // The victim disappears in mid-flight. Facing along x, right is minus z, so the rocket bursts
    // at z = -0.5, half a unit from the bystander and within the splash radius of 1.
    battle.Actions().EnqueueRemoveUnitAction(victim, victim);
    ASSERT_TRUE(Land(rocket));
    EXPECT_TRUE((battle.Position(rocket) - FVector(4, 0, -0.5)).IsNearlyZero());
    battle.Step();
    EXPECT_EQ(battle.Health(bystander), 90);
}

TEST_F(Missiles, AShellArcsToAFixedPointInItsFlightTimeWithoutOvershooting) {
    const Entity shell = Launch("shell");
    EXPECT_EQ(battle.Health(victim), 90) << "the start effect";
    battle.Position(victim).z = 5;
    FP highest;
    // The last of these frames leaves a thousandth of a second to fly.
    for (int frame = 0; frame < 16; ++frame) {
        battle.Step();
        highest = FMath::Max(highest, battle.Position(shell).y);
        EXPECT_LE(battle.Position(shell).x, FP(4.001)) << frame;
        EXPECT_GE(battle.Position(shell).y, FP(-0.001)) << frame;
    }
    EXPECT_NEAR(highest.AsFloat(), 2, 0.3);
    EXPECT_TRUE(IsFlying(shell));
    // Only 0.001 seconds are left. A full frame would carry the shell to about x = 4.25 and below
    // the ground, so the last move must be cut short.
    battle.Step();
    EXPECT_FALSE(IsFlying(shell));
    EXPECT_EQ(battle.Position(shell), FVector(4, 0, 0));
    battle.Step();
    EXPECT_EQ(battle.Health(victim), 90) << "it had stepped aside";
}

TEST_F(Missiles, AThrownUnitIsFrozenOnceAndLandsFreeEvenAfterAMorph) {
    const UnitState& state = battle.Get<UnitStatsComponent>(shooter).UnitState;
    for (const bool morph : {false, true}) {
        battle.Position(shooter) = FVector::zero;
        Apply("leap", victim);
        battle.Step();
        // The first leap is still in the air. If the flags were counted up twice, the single
        // landing would leave the shooter suppressed.
        Apply("leap", victim);
        EXPECT_EQ(state.SuppressWeapon.Count(), 1);
        if (morph) {
            Apply("baa", shooter);
        }
        ASSERT_TRUE(Land(shooter));
        EXPECT_EQ(battle.Position(shooter), FVector(4, 0, 0));
        battle.Step();
        EXPECT_TRUE(battle.Get<UnitStatsComponent>(shooter).Alive());
        for (const auto& flag :
             {state.SuppressMovement, state.SuppressTurning, state.SuppressWeapon}) {
            EXPECT_EQ(flag.Count(), 0) << morph;
        }
    }
}

TEST_F(Missiles, AnUnknownMissileLaunchesNothingAndAnUnknownMoverFliesStraight) {
    // The two entities are shooter and victim. An unknown missile unit must not be treated like a
    // missing one, which throws the caster.
    Apply("dud", victim);
    EXPECT_EQ(battle.Actions().GetUnitComponentGroup().CalculateEntityCount(), 2);
    EXPECT_FALSE(IsFlying(shooter));
    ASSERT_TRUE(Land(Launch("lost")));
    battle.Step();
    EXPECT_EQ(battle.Health(victim), 90);
}

}  // namespace
}  // namespace QELM::Engine
