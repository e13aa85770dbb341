/*
 * Checks the arithmetic and state rules of the engine components without running a game. Most
 * tests build a component directly or from its Proto record and then call its methods. The caster
 * test needs an EntityManager because the tree id counter lives on the unit's entity, and the site
 * operation test steps time by hand through a shared buffer. The last test compares enumeration
 * names with those of the schema.
 */
#include <gtest/gtest.h>

#include "engine/components/AbilityComponents.h"
#include "engine/components/ActorComponents.h"
#include "engine/components/ActorEvent.h"
#include "engine/components/BehaviorComponents.h"
#include "engine/components/Components.h"
#include "engine/components/EnumNames.h"
#include "engine/components/MovementComponents.h"
#include "engine/components/MoverComponent.h"
#include "engine/components/PassiveBehaviorComponents.h"
#include "engine/components/PersistentEffectComponent.h"
#include "engine/components/SelectionComponents.h"
#include "engine/components/TagComponents.h"
#include "engine/components/TimerComponents.h"
#include "engine/components/WeaponComponent.h"
#include "schema/records/TextNames.h"

namespace QELM::Engine {
namespace {

TEST(BehaviorModifier, FlatTermsAddMultipliersCompoundAndOnlyTheStrongestUnifiedCount) {
    BehaviorModifier sum;
    for (const double unified : {0.5, 0.25, -0.25, -0.125}) {
        Proto::BehaviorModifier record;
        record.set_unified_factor(unified);
        sum.Accumulate(BehaviorModifier::FromProto(record));
    }
    const BehaviorModifier twice{
        .Scaled = 3, .Unscaled = 1, .AdditiveFactor = 0.25, .MultiplierFactor = 1};
    sum.Accumulate(twice);
    sum.Accumulate(twice);
    // Scaled adds up to 6 and Unscaled to 2. The additive factors give 1 + 0.25 + 0.25 = 1.5, the
    // unified ones 1 + 0.5 - 0.25 = 1.25, and the multipliers 2 * 2 = 4. That makes 16 * 1.5 *
    // 1.25 * 4 + 2 = 122, with Unscaled added after the factors.
    EXPECT_EQ(sum.Apply(10), FP((10 + 6) * 1.5 * 1.25 * 4 + 2));
    // Opposite unified factors of equal size cancel out, so the modifier counts as empty although
    // both fields are set.
    EXPECT_TRUE(
        (BehaviorModifier{.PositiveUnifiedFactor = 1, .NegativeUnifiedFactor = -1}.IsEmpty()));
}

TEST(UnitHealthComponent, StartsFullUnlessToldOtherwiseAndNeverShowsZero) {
    Proto::HealthComponent record;
    record.set_max_health(80);
    EXPECT_EQ(UnitHealthComponent::FromProto(record).CurHealth, FP(80));
    record.set_start_health(20);
    EXPECT_EQ(UnitHealthComponent::FromProto(record).Fraction(), FP(0.25));

    // Health of 0.4 is shown as 1, so a living unit does not appear to have none. Mana has no such
    // rule and shows 0.
    EXPECT_EQ(UnitHealthComponent{.CurHealth = 0.4}.DisplayCurHealth(), 1);
    EXPECT_EQ(UnitManaComponent{.CurMana = 0.4}.DisplayCurMana(), 0);
    // No maximum is set here, and the fraction is then zero.
    EXPECT_EQ(UnitHealthComponent{.CurHealth = 5}.Fraction(), FP::Zero);
}

// Dead is not the opposite of Alive: a unit that is uninitialized or being removed is neither,
// even when marked for death.
TEST(UnitStatsComponent, OnlyANormalUnitIsAliveOrDead) {
    const struct {
        EntityState state;
        bool marked, alive, dead;
    } cases[] = {{EntityState::Uninitialized, false, false, false},
                 {EntityState::Normal, false, true, false},
                 {EntityState::Normal, true, false, true},
                 {EntityState::Removing, true, false, false}};
    for (const auto& c : cases) {
        UnitStatsComponent stats{.EntityState = c.state};
        stats.MarkDeath(c.marked);
        EXPECT_EQ(stats.Alive(), c.alive);
        EXPECT_EQ(stats.CanMove(), c.alive);
        EXPECT_EQ(stats.CanBeAttacked(), c.alive);
        EXPECT_EQ(stats.Dead(), c.dead);
    }
}

TEST(EffectCaster, EachTakesTheUnitsNextTreeIdWhichWrapsToTwo) {
    EntityManager entities;
    const Entity unit =
        entities.CreateEntityWith(UnitComponent{.TeamId = 3, .PlayerId = 4},
                                  UnitTagComponent{std::numeric_limits<int>::max() - 1});
    EffectCaster weapon = EffectCaster::WeaponCaster(unit, entities);
    weapon.DamageModifier = BehaviorModifier{.Scaled = 1};
    const EffectCaster response = weapon.ToAttackDamageResponseCaster(entities);

    EXPECT_EQ(weapon.EffectTreeId, std::numeric_limits<int>::max());
    EXPECT_EQ(response.EffectTreeId, 2);
    EXPECT_EQ(response.TeamId, 3);
    EXPECT_EQ(response.Source, EffectDamageSource::Weapon);
    EXPECT_FALSE(response.DamageModifier.HasValue());
}

TEST(SiteOperations, ThePositionSlidesToANewChainAndTheOldOneIsDropped) {
    const auto offsetBy = [](int x) {
        return SiteOperation{.Type = SiteOperationType::Offset, .Offset = FVector(x, 0, 0)};
    };
    SiteOperationBuffer buffer;
    SiteOperations operations{.WeightSpeed = 1};
    const auto step = [&] {
        FVector position;
        FQuaternion rotation;
        operations.Update({}, 0.5, buffer, position, rotation);
        return position.x;
    };

    operations.SiteOperationList.AddLast(buffer, {.SiteOperation = offsetBy(2)});
    EXPECT_EQ(step(), FP(2));
    // Reset starts a new chain beside the old one. At a weight speed of 1, a step of 0.5 gives the
    // new chain half the weight: 2 * 0.5 + 10 * 0.5 = 6. The next step gives it full weight.
    operations.SiteOperationList.AddLast(buffer, {.Reset = true, .SiteOperation = offsetBy(10)});
    EXPECT_EQ(step(), FP(6));
    EXPECT_EQ(step(), FP(10));
    // Getting index 0 back shows that the dropped chain returned its slot to the buffer.
    EXPECT_EQ(SiteOperationList::Allocate(buffer, {}), 0);
}

TEST(EnumNames, MirroredEnumerationsAgreeWithTheSchema) {
    // Going one past the maximum also compares how both sides name an unknown value.
    for (int i = 0; i <= Proto::BehaviorComponent::BehaviorType_MAX + 1; ++i) {
        const auto type = static_cast<Proto::BehaviorComponent::BehaviorType>(i);
        EXPECT_EQ(NameOf(ToBehaviorType(type)), Records::EnumName(type));
    }
    for (int i = 0; i <= Proto::UnitComponent::UnitType_MAX + 1; ++i) {
        // A plain cast is used here, so UnitType must keep the schema's numbers.
        EXPECT_EQ(NameOf(static_cast<UnitType>(i)),
                  Records::EnumName(static_cast<Proto::UnitComponent::UnitType>(i)));
    }
}

}  // namespace
}  // namespace QELM::Engine
