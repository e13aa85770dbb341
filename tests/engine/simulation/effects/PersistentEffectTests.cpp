/*
 * Checks effects that last: persistent effects with periods, offsets and a host, and the records
 * by which a carrier such as an arrow delivers its effect on arrival. The empty sets "a" to "c" do
 * no damage and serve as markers: the script hook gives the order in which they ran, and the actor
 * events give the place. Time moves only when a test steps or runs the scenario.
 */
#include "engine/components/PersistentEffectComponent.h"
#include "engine/simulation/effects/HitSystem.h"
#include "tests/engine/simulation/actions/ActionScenario.h"

namespace QELM::Engine {
namespace {

class PersistentEffects : public ActionScenario {
protected:
    /// The effect "rain", and the empty sets "a" to "c", which show actors where they land.
    void LoadRain(std::string_view settings) {
        Load(fmt::format(
            R"({{"effects": {{"a": {{"set": {{}}}}, "b": {{"set": {{}}}}, "c": {{"set": {{}}}},
                                           "rain": {{"persistent": {{{}}}}}}}}})",
            settings));
    }

    // Returns the markers applied since the last call as one string and clears the record, so each
    // call sees only what is new. "rain" itself is left out.
    std::string TakeApplied() {
        std::erase(Script.Effects, "rain");
        return fmt::to_string(fmt::join(std::exchange(Script.Effects, {}), ""));
    }

    // Searches from the newest event back for an ActionCreate. Without one it returns an empty
    // event, so a comparison fails instead of reading past the end.
    ActorEvent LastLanding() {
        auto newestFirst = Events() | std::views::reverse;
        const auto landing =
            std::ranges::find(newestFirst, ActorEventType::ActionCreate, &ActorEvent::Type);
        return landing != newestFirst.end() ? *landing : ActorEvent();
    }
};

TEST_F(PersistentEffects, WithoutPeriodsStartAndEndComeAtOnce) {
    LoadRain(R"("startEffect": "a", "finalEffect": "b", "finalEffectOffset": {"forward": 1})");
    Apply("rain", Spawn("dummy"), Spawn("dummy", 3, 0));
    EXPECT_EQ(TakeApplied(), "ab");
    // Forward runs on from the caster at x 0 towards the host at x 3, so an offset of 1 lands at x
    // 4.
    EXPECT_THAT(LastLanding().ActionTarget.Location, IsNear(4, 0));
    EXPECT_EQ(CountEvents(ActorEventType::PersistentEffectOn), 0);
}

TEST_F(PersistentEffects, PeriodsFollowTheirListsAndTheLastBringsTheFinalEffect) {
    // The lists start over when they run out, so the waits are 1, 0, 2, 1 and 0 seconds. "a" and
    // "b" come at second 1, the unknown effect passes silently at second 3, and "a", "b" and the
    // final "c" come together at second 4.
    LoadRain(
        R"("periodicCount": 5, "periodicDurations": [1, 0, 2], "periodicEffects": ["a", "b", "?"], "finalEffect": "c")");
    TakeErrors();
    const Entity unit = Spawn("dummy");
    Apply("rain", unit, unit);
    for (const char* expected : {"ab", "", "", "abc", ""}) {
        RunFor(1);
        EXPECT_EQ(TakeApplied(), expected);
    }
    EXPECT_EQ(CountEvents(ActorEventType::PersistentEffectOn), 1);
    EXPECT_EQ(CountEvents(ActorEventType::PersistentEffectOff), 1);
    EXPECT_EQ(Entities().CreateEntityQuery<PersistentEffectComponent>().CalculateEntityCount(), 0);
}

// No durations are given, so all 60 periods run within a single step.
TEST_F(PersistentEffects, RandomModesKeepTheirPromises) {
    const auto run = [&](std::string_view mode) {
        LoadRain(fmt::format(
            R"("periodicCount": 60, "periodicEffects": ["a", "b", "c"], "periodicEffectSelectMode": "{}")",
            mode));
        const Entity unit = Spawn("dummy");
        Apply("rain", unit, unit);
        Step();
        return TakeApplied();
    };
    const std::string random = run("RANDOM");
    // With 60 independent picks from three, a run without two equal neighbours is practically
    // impossible.
    EXPECT_NE(std::ranges::adjacent_find(random), random.end());

    // The first pick is left out, so the test makes no claim about whether the second may equal
    // it.
    const std::string noRepeat = run("RANDOM_NO_REPEAT").substr(1);
    EXPECT_EQ(std::ranges::adjacent_find(noRepeat), noRepeat.end()) << noRepeat;

    const std::string shuffled = run("RANDOM_SHUFFLE");
    std::set<std::string> orders;
    // Each group of three must hold all of "abc"; equal neighbours across two groups are allowed.
    // More than two different orders among the 20 groups show that the list is shuffled anew.
    for (size_t round = 0; round < 60; round += 3) {
        EXPECT_TRUE(std::ranges::is_permutation(shuffled.substr(round, 3), std::string("abc")))
            << shuffled;
        orders.insert(shuffled.substr(round, 3));
    }
    EXPECT_GT(orders.size(), 2u);
}

TEST_F(PersistentEffects, AnEffectMovesAndTurnsWithItsHostAndOutlivesIt) {
    LoadRain(
        R"("periodicCount": 3, "periodicDurations": [1], "periodicEffects": ["a"], "periodicEffectOffsets": [{}, {"forward": 2}])");
    const Entity host = Spawn("dummy", 0, 3);
    Apply("rain", Spawn("dummy"), host);
    RunFor(1);
    EXPECT_EQ(LastLanding().ActionTarget.Entity, host);

    // The host now stands at (5, 5) and faces along x, so the second offset, 2 forward, lands at
    // (7, 5).
    Actions().EnqueueSetUnitPosition(host, {5, 0, 5});
    Actions().EnqueueSetUnitRotation(host, FQuaternion::LookRotation(FVector::right));
    RunFor(1);
    EXPECT_THAT(LastLanding().ActionTarget.Location, IsNear(7, 5));

    Remove(host);
    // The offsets have started over with the empty one, so the third period lands on the host's
    // last place, (5, 5). With the host gone the target is a location instead of a unit.
    RunFor(1);
    EXPECT_EQ(LastLanding().ActionTarget.Type, TargetType::Location);
    EXPECT_THAT(LastLanding().ActionTarget.Location, IsNear(5, 5));
    EXPECT_THAT(LastLanding().ActionLaunch.Location, IsNear(5, 5));
}

TEST_F(PersistentEffects, AHostGoneBeforeTheFirstTickLeavesTheEffectWhereItStood) {
    LoadRain(R"("periodicCount": 1, "periodicEffects": ["a"])");
    const Entity host = Spawn("dummy", 6, 3);
    Apply("rain", Spawn("dummy"), host);
    Remove(host);
    Step();
    EXPECT_THAT(LastLanding().ActionTarget.Location, IsNear(6, 3));
}

using HitRecords = ActionScenario;

// The reach lies between 0.3 and 0.32, for a unit as for a place. A carrier within it applies its
// effect and is removed, and one outside stays. If the target is dead or the source is gone, the
// carrier is removed without any effect, even at distance 0.
TEST_F(HitRecords, ACarrierHitsWithinReachAndIsDroppedWhenItsTargetOrSourceIsGone) {
    Load(R"({"effects": {"splash": {"set": {}}}})");
    const Entity archer = Spawn("dummy", 9, 9);
    const Entity target = Spawn("dummy");
    const Entity dead = Spawn("dummy", 5, 5);
    const Entity gone = Spawn("dummy");
    Actions().EnqueueKillAction(dead, dead);
    Remove(gone);

    const auto atUnit = [&](Entity unit, Entity source) {
        return HitSystem::HitUnit(CasterOf(archer), unit, EffectId("hit"), source);
    };
    const auto atOrigin = HitSystem::HitLocation(CasterOf(archer), {}, EffectId("splash"), archer);
    const struct {
        HitSystem::HitTargetComponent Hit;
        double X;
        bool Stays;
        std::vector<std::string> Applied;
    } cases[] = {{atOrigin, 0.3, false, {"splash"}},
                 {atOrigin, 0.32, true, {}},
                 {atUnit(target, archer), 0.3, false, {"hit"}},
                 {atUnit(target, archer), 0.32, true, {}},
                 {atUnit(dead, archer), 0, false, {}},
                 {atUnit(target, gone), 0, false, {}}};
    // Arrows that stay remain in the world during later cases; the exact lists of effects also
    // show that they do not strike late.
    for (const auto& c : cases) {
        const Entity arrow = Spawn("dummy", c.X, 0);
        Entities().AddComponent(arrow, c.Hit);
        Step();
        EXPECT_EQ(Entities().Exists(arrow), c.Stays);
        EXPECT_EQ(std::exchange(Script.Effects, {}), c.Applied);
    }
    // Of the four records aimed at a unit only one landed, so the target has lost 10 once.
    EXPECT_EQ(Health(target), 90);
}

}  // namespace
}  // namespace QELM::Engine
