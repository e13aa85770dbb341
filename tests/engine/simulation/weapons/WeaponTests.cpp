/*
 * Starts single weapon attacks in a small battle and checks the frame of each stage, the reason
 * for a refusal and the health lost. Attack goes through TryWeaponAttack, which only begins a
 * swing; stepping the battle then takes the weapon's slot through its stages, and damage falls one
 * step after OnDamagePoint. The archer carries a bow and five weapons derived from it, which the
 * tests watch through SlotOf and FramesUntil.
 */
#include <gtest/gtest.h>

#include "engine/simulation/weapons/WeaponSystem.h"
#include "tests/engine/simulation/Battle.h"

namespace QELM::Engine {
namespace {

using enum InitiateAttackResult;

// No unit has an AI, so only the tests start attacks.
constexpr std::string_view Module = R"({
  "units": {
    "dummy": {"components": {"health": {"maxHealth": 100, "startHealth": 100},
                             "unitStats": {"radius": 0.5}}},
    "archer": {"baseUnit": "dummy",
      "references": {"weaponList": ["bow", "mortar", "spare", "finisher", "dart", "lucky"]}}},
  "weapons": {
    "bow": {"effectName": "hit", "distanceExtendMode": "NO_EXTEND",
      "stats": {"preSwing": 0.25, "backSwing": 0.125, "period": 1, "range": 3.5}},
    "mortar": {"parent": "bow", "stats": {"minimalRange": 2}},
    "spare": {"parent": "bow", "disabled": true},
    "finisher": {"parent": "bow", "validators": ["hurt"]},
    "dart": {"parent": "bow", "independentPreAndBackSwing": true, "canFireWhileMoving": true},
    "lucky": {"parent": "bow", "criticalChance": 1, "criticalEffect": "crit"}},
  "validators": {
    "hurt": {"healthValue": {"valueType": "PERCENTAGE", "healthValueRange": {"max": 0.5}}}},
  "effects": {"hit": {"damage": {"damageAmount": 10}}, "crit": {"damage": {"damageAmount": 25}}}
})";

// The order must match the archer's weaponList, since these values index the weapon buffer; 6 is
// the first slot that does not exist.
enum Slot { Bow, Mortar, Spare, Finisher, Dart, Lucky };

class Weapons : public testing::Test {
protected:
    Weapons() { battle.Step(); }

    InitiateAttackResult Attack(int slot, bool rotate = false) {
        return system.TryWeaponAttack(archer, dummy, slot, rotate);
    }

    WeaponBufferElement& SlotOf(int slot) {
        return battle.Get<Buffer<WeaponBufferElement>>(archer)[slot];
    }

    /// Frames until the bow is in that stage.
    int FramesUntil(WeaponStage stage) {
        // A stage already reached counts 0. The limit of 100 turns a stage that never comes into a
        // wrong count instead of an endless loop.
        int frames = 0;
        for (; SlotOf(Bow).Stage != stage && frames < 100; ++frames) {
            battle.Step();
        }
        return frames;
    }

    Battle battle{Module};
    WeaponSystem& system = battle.System<WeaponSystem>();
    const Entity archer = battle.Spawn("archer");
    const Entity dummy = battle.Spawn("dummy", {3, 0}, Battle::Enemy);
};

TEST_F(Weapons, AnAttackTakesItsStagesOnExactFrames) {
    ASSERT_EQ(Attack(Bow), Success);
    // The pre-swing of 0.25 seconds is 4 frames at 16 a second; changing stages takes the other 2.
    EXPECT_EQ(FramesUntil(WeaponStage::OnDamagePoint), 6);
    EXPECT_EQ(battle.Health(dummy), 100);
    battle.Step();
    EXPECT_EQ(battle.Health(dummy), 90);
    EXPECT_EQ(FramesUntil(WeaponStage::OnFinished), 3);
    EXPECT_TRUE(battle.Get<WeaponComponent>(archer).IsFiring());
    EXPECT_EQ(FramesUntil(WeaponStage::Cooldown), 1);
    EXPECT_FALSE(battle.Get<WeaponComponent>(archer).IsFiring());
    EXPECT_EQ(FramesUntil(WeaponStage::Ready), 12);

    const auto starts = battle.Actors().OfType(ActorEventType::UnitWeaponStart);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].AnimationDuration, FP(0.375));
    EXPECT_TRUE((starts[0].Direction - FVector::right).IsNearlyZero());
    EXPECT_EQ(battle.Actors().OfType(ActorEventType::UnitWeaponDamagePoint).size(), 1u);
    EXPECT_EQ(battle.Actors().OfType(ActorEventType::UnitWeaponStop).size(), 1u);
}

TEST_F(Weapons, AttackSpeedShortensTheSwingAndTheCooldown) {
    battle.Get<WeaponComponent>(archer).AttackSpeedModifier.AdditiveFactor = 1;
    Attack(Bow);
    // An additive factor of 1 doubles the speed: the pre-swing falls from 4 frames to 2, plus the
    // same 2 for changing stages. The whole cycle takes 4 + 9 = 13 frames instead of 23.
    EXPECT_EQ(FramesUntil(WeaponStage::OnDamagePoint), 4);
    EXPECT_EQ(FramesUntil(WeaponStage::Ready), 9);
}

TEST_F(Weapons, ARefusedAttackSaysWhy) {
    EXPECT_EQ(system.TryWeaponAttack(Entity::Null, dummy, Bow, false), InternalError);
    EXPECT_EQ(Attack(6), InternalError);
    EXPECT_EQ(battle.Logged.Errors().size(), 2u);
    EXPECT_THROW(system.TargetIsOutOfWeaponRange(archer, dummy, 6), Platform::Error);
    EXPECT_EQ(system.TryWeaponAttack(archer, Entity::Null, Bow, false), InvalidTarget);
    EXPECT_EQ(system.TryWeaponAttack(archer, archer, Bow, false), FilterFailed);
    EXPECT_EQ(Attack(Spare), Disabled);
    EXPECT_EQ(Attack(Finisher), ValidatorFailed);

    // Range is measured to the near edge, so the bow reaches 3.5 + 0.5 = 4 between centres. Spare
    // is disabled too, and OutOfRange shows that range is checked before that.
    battle.Position(dummy).x = 4.01;
    EXPECT_EQ(Attack(Spare), OutOfRange);
    EXPECT_EQ(system.ValidWeaponCount(archer, dummy, false), 4);
    // The minimal range is measured to the far edge, so the closest centre distance is 2 - 0.5 =
    // 1.5.
    battle.Position(dummy).x = 1.49;
    EXPECT_EQ(Attack(Mortar), OutOfMinimalRange);
    battle.Position(dummy).x = 1.5;
    EXPECT_EQ(Attack(Mortar), Success);

    // No step is taken here, so the mortar is still swinging. The dart's pre-swing and back-swing
    // are independent: it may start beside the mortar and leaves CurrentFiringWeaponId alone.
    EXPECT_EQ(Attack(Mortar), NotReady);
    EXPECT_EQ(Attack(Bow), UnitIsBusy);
    EXPECT_EQ(Attack(Dart), Success);
    EXPECT_EQ(battle.Get<WeaponComponent>(archer).CurrentFiringWeaponId, SlotOf(Mortar).Id);
    // The mortar still keeps the archer busy, so this answer shows that suppression is checked
    // before that.
    battle.Get<UnitStatsComponent>(archer).UnitState.SuppressWeapon.StaticCount = 1;
    EXPECT_EQ(Attack(Bow), UnitWeaponSuppressed);
}

TEST_F(Weapons, ATargetBeyondTheLeashIsMissedAndDelaysTheOtherCasts) {
    const Entity second = battle.Spawn("archer", {3, 1});
    battle.Step();
    Attack(Bow);
    system.TryWeaponAttack(second, dummy, Bow, false);
    FramesUntil(WeaponStage::OnDamagePoint);
    // An attack starts only within 4, but a running swing tolerates more: 4.8 below still hits,
    // while 5 misses. The second archer is about 2.2 away and does hit, one frame late.
    battle.Position(dummy).x = 5;
    battle.Step();
    EXPECT_EQ(SlotOf(Bow).Stage, WeaponStage::OnCanceled);
    EXPECT_EQ(battle.Health(dummy), 100);
    battle.Step();
    EXPECT_EQ(battle.Health(dummy), 90);

    EXPECT_EQ(FramesUntil(WeaponStage::Ready), 1) << "a miss costs no cooldown";
    battle.Position(dummy).x = 4;
    ASSERT_EQ(Attack(Bow), Success);
    battle.Position(dummy).x = 4.8;
    battle.Run(1);
    EXPECT_EQ(battle.Health(dummy), 80);
}

TEST_F(Weapons, ABrokenSwingDealsNothing) {
    Attack(Bow);
    Attack(Dart);
    system.CancelWeaponAttack(archer, false, /*ignoreWeaponsCanBeUsedWhileMoving=*/true);
    battle.Run(1);
    EXPECT_EQ(battle.Health(dummy), 90) << "only the dart";

    ASSERT_EQ(Attack(Bow), Success);
    battle.Step(2);
    UnitStateFlag& stun = battle.Get<UnitStatsComponent>(archer).UnitState.SuppressWeapon;
    stun.StaticCount = 1;
    EXPECT_EQ(FramesUntil(WeaponStage::Ready), 3);
    EXPECT_EQ(battle.Health(dummy), 90);

    stun.StaticCount = 0;
    ASSERT_EQ(Attack(Bow), Success);
    battle.Actions().EnqueueRemoveUnitAction(dummy, dummy);
    // The loss of the target is acted on only at the damage point: 6 frames to reach it and 1 to
    // cancel.
    EXPECT_EQ(FramesUntil(WeaponStage::OnCanceled), 7);
    EXPECT_TRUE(SlotOf(Bow).Target.IsNull());
    EXPECT_TRUE(battle.Logged.Errors().empty());
}

TEST_F(Weapons, ACriticalHitCastsItsOwnEffectAndRotateFacesAtOnce) {
    ASSERT_EQ(Attack(Lucky, /*rotate=*/true), Success);
    // Read without a step, so the turn has to happen inside the attack call itself.
    const FVector facing = battle.Get<RotationComponent>(archer).GetWorldOrientation();
    EXPECT_TRUE((facing - FVector::right).IsNearlyZero());
    battle.Run(1);
    EXPECT_EQ(battle.Health(dummy), 75);
}

}  // namespace
}  // namespace QELM::Engine
