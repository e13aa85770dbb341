/*
 * Steps a small battle frame by frame and checks tags, timers, regeneration and turning. The
 * fixture builds a world with one unit; its tests call systems or change components directly and,
 * where time matters, step the battle before they compare. The expected numbers rest on a frame of
 * 1/16 second, so another frame length would break them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/simulation/core/TagSystem.h"
#include "engine/simulation/core/TimerSystem.h"
#include "engine/simulation/hooks/ScriptHooks.h"
#include "tests/engine/simulation/Battle.h"

namespace QELM::Engine {
namespace {

// A test passes only if the battle has logged no error by its end. The battle must stay the first
// member, because the unit and the tag system are initialized from it; the constructor's step runs
// after all three exist.
class TimedState : public testing::Test {
protected:
    TimedState() { battle.Step(); }
    void TearDown() override { EXPECT_THAT(battle.Logged.Errors(), testing::IsEmpty()); }

    Battle battle{R"({
        "units": {"unit": {"components": {
            "health": {"maxHealth": 20, "startHealth": 10}, "mana": {"maxMana": 10},
            "turning": {"turningSpeed": 160}}}},
        "effects": {"prick": {"damage": {"damageAmount": 1}}}})"};
    Entity unit = battle.Spawn("unit");
    TagSystem& tags = battle.System<TagSystem>();
};

// A count without a tree adds up the trees, 2 + 1 = 3, while a count for tree 5 sees only its own
// 2. A tag with a count of 0 is not added and yields the invalid id.
TEST_F(TimedState, TagsIgnoreCaseAndBelongToTheirTree) {
    EXPECT_EQ(tags.AddTag(unit, 5, "unused", 1, 0), TagSystem::InvalidTagInstanceId);
    tags.AddTag(unit, 5, "gt_fear", -1, 2);
    tags.AddTag(unit, 6, "GT_Fear", -1, 1);
    EXPECT_EQ(tags.GetTagCount(unit, "GT_FEAR"), 3);
    EXPECT_EQ(tags.GetTagCount(unit, 5, "gt_fear"), 2);
    EXPECT_EQ(tags.GetTagCount(unit, 7, "gt_fear"), 0);
    EXPECT_EQ(tags.GetTagName(2), "gt_fear");

    TagSystem::TagNames names;
    EXPECT_TRUE(tags.HasAllTags(unit, 5, names));
    names.Add("unused");
    names.Add("gt_fear");
    EXPECT_TRUE(tags.HasAnyTag(unit, 5, names));
    EXPECT_FALSE(tags.HasAllTags(unit, 5, names));
}

TEST_F(TimedState, ABundleGoesAloneButANameGoesEverywhere) {
    TagSystem::TagItems items;
    items.Add()->set_name("wet");
    items.Mutable(0)->set_count(4);
    const int bundle = tags.AddTags(unit, TagSystem::GlobalEffectTreeId, items);
    tags.AddTags(unit, TagSystem::GlobalEffectTreeId, items);
    tags.AddTag(unit, 1, "wet", 9, 1);
    // Of 4 + 4 + 1 the bundle takes only its own 4 and leaves 5. The removal by name then clears
    // the global tree and tree 1 together.
    tags.RemoveTag(unit, bundle);
    EXPECT_EQ(tags.GetTagCount(unit, "wet"), 5);
    tags.RemoveTag(unit, "WET");
    EXPECT_FALSE(tags.HasTag(unit, "wet"));
}

TEST_F(TimedState, ATimedTagGoesInTheFrameInWhichItRunsOut) {
    tags.AddTag(unit, 1, "wet", 2, 1);
    tags.AddTag(unit, 1, "wet", -1, 10);
    // Two seconds are 32 frames, so the single tag is still there after 31 and gone after one
    // more. The ten tags with duration -1 stay.
    battle.Step(31);
    EXPECT_EQ(tags.GetTagCount(unit, "wet"), 11);
    battle.Step();
    EXPECT_EQ(tags.GetTagCount(unit, "wet"), 10);
}

TEST(TagSystem, TheInstanceDoesNotOutliveItsWorld) {
    {
        Battle battle("{}");
        EXPECT_EQ(TagSystem::Instance, &battle.System<TagSystem>());
    }
    EXPECT_EQ(TagSystem::Instance, nullptr);
}

TEST_F(TimedState, AnEffectTimerFiresItsNumberOfTimesAndThenGoes) {
    EntityManager& entities = battle.Entities();
    const Entity timer = TimerSystem::CreateTimer(
        entities,
        {battle.Data->EffectData.GetEffectId("prick"), EffectCaster::OtherCaster(unit, entities),
         EffectSource::UnitEffectSource(unit, entities), EntityTarget(unit)},
        1, 2);
    // One second is 16 frames, so the firings fall in frames 16 and 32 and take health from 10 to
    // 9 and 8. The timer entity outlasts its last firing by one frame.
    battle.Step(31);
    EXPECT_EQ(battle.Health(unit), FP(9));
    battle.Step();
    EXPECT_EQ(battle.Health(unit), FP(8));
    EXPECT_TRUE(battle.Exists(timer));
    battle.Step();
    EXPECT_FALSE(battle.Exists(timer));
}

TEST_F(TimedState, AShortTimerFiresOnceAFrame) {
    struct : ScriptHooks {
        void OnTimer(Entity) override { ++Firings; }
        int Firings = 0;
    } script;
    battle.Actions().SetScriptingSystem(&script);
    // An interval of 0.01 fits six times into a frame of 0.0625, yet each frame brings one firing;
    // the surplus is not made up.
    battle.Actions().CreateTriggerTimer(0.01, true, 0);
    battle.Step(5);
    EXPECT_EQ(script.Firings, 5);
}

TEST_F(TimedState, PoolsRefillAfterTheirDelayUpToTheirMaximum) {
    auto& health = battle.Get<UnitHealthComponent>(unit);
    auto& mana = battle.Get<UnitManaComponent>(unit);
    health.Regeneration = 2;
    health.RegenerationDelay = 0.5;
    mana.Regeneration = -100;
    // After the delay of 0.5 one second remains, which adds 2 to the health of 10. Nine more
    // seconds would give 30, so the maximum of 20 holds; mana stops at 0 in the same way.
    battle.Run(1.5f);
    EXPECT_EQ(health.CurHealth, FP(12));
    EXPECT_EQ(mana.CurMana, FP(0));
    battle.Run(9);
    EXPECT_EQ(health.CurHealth, FP(20));
}

TEST_F(TimedState, AUnitTurnsAtItsSpeedUnlessThatIsSuppressed) {
    const auto yaw = [&] {
        return battle.Get<RotationComponent>(unit).Value().eulerAngles().y.AsFloat();
    };
    battle.Get<TurningComponent>(unit).SetTargetRotation(FQuaternion::Euler(0, 80, 0));
    // Three frames at 160 degrees a second make 160 * 3 / 16 = 30 degrees. Without the suppression
    // the next three would bring the yaw to 60.
    battle.Step(3);
    EXPECT_NEAR(yaw(), 30, 1.5);
    battle.Get<UnitStatsComponent>(unit).UnitState.SuppressTurning.DynamicCount = 1;
    battle.Step(3);
    EXPECT_NEAR(yaw(), 30, 1.5);
}

}  // namespace
}  // namespace QELM::Engine
