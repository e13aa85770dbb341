/*
 * Checks when systems run, in what order, and what happens when one fails or stops its group.
 * Probe records its callbacks as text: an opening bracket for a start, u for an update and a
 * closing bracket for a stop, so a whole run of frames can be compared as one short string. Add
 * puts a probe into the world's simulation group, and World::Update then drives it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/ecs/World.h"

namespace Platform::Ecs {
namespace {

using testing::ElementsAre;

struct Marker {};

/// Writes what happens to it into Trace.
class Probe : public System {
public:
    explicit Probe(Schedule schedule = {}) : System(std::move(schedule)) {}

    std::string Trace;
    // Runs after the u is written, so an update that throws still shows in Trace.
    std::function<void()> Work = [] {};

    // Walks through the system itself rather than the manager, which makes the query one that the
    // system owns.
    void WalkMarkers() {
        ForEach([](const Marker&) {});
    }

protected:
    void OnStartRunning() override { Trace += "("; }
    void OnStopRunning() override { Trace += ")"; }
    void OnUpdate() override {
        Trace += "u";
        Work();
    }
};

// The three types differ in name alone, which is what schedules refer to, what breaks ties in
// sorting and what tells systems apart in a lookup.
struct Alpha : Probe {
    using Probe::Probe;
};
struct Beta : Probe {
    using Probe::Probe;
};
struct Gamma : Probe {
    using Probe::Probe;
};

// The cast is valid because the system was made as a T just above; AddSystem hands back the base
// type.
template <typename T>
T& Add(World& world, Schedule schedule = {}) {
    System& system = world.AddSystem(std::make_unique<T>(std::move(schedule)));
    world.SimulationGroup().AddSystemToUpdateList(system);
    return static_cast<T&>(system);
}

TEST(System, SleepsWhileItOwnsQueriesAndNoneMatches) {
    World world("test");
    Probe& sleeper = Add<Alpha>(world);
    Probe& always = Add<Beta>(world, {.AlwaysUpdate = true});
    Probe& withoutQueries = Add<Gamma>(world);
    // The query comes into being in the first update. Until then the sleeper owns none and runs,
    // which accounts for the first u in its trace.
    sleeper.Work = [&] { sleeper.WalkMarkers(); };
    always.Work = [&] { always.WalkMarkers(); };

    world.Update();
    world.Update();
    world.Entities().CreateEntityWith(Marker{});
    world.Update();
    // Frame 1 starts and updates, frame 2 finds no Marker and stops, and frame 3 starts again once
    // one exists.
    EXPECT_EQ(sleeper.Trace, "(u)(u");
    EXPECT_EQ(always.Trace, "(uuu");
    EXPECT_EQ(withoutQueries.Trace, "(uuu");
}

TEST(SystemGroup, SortsByScheduleThenByName) {
    World world("test");
    System* gamma = &Add<Gamma>(world, {.Before = {"Alpha", "Absent"}});
    System* alpha = &Add<Alpha>(world);
    System* beta = &Add<Beta>(world);
    world.SimulationGroup().SortSystemUpdateList();
    // By name alone the order would be Alpha, Beta, Gamma. Alpha has to wait for Gamma, so Beta
    // leads, then Gamma, then Alpha. A name that matches no system, like Absent, is ignored.
    EXPECT_THAT(world.SimulationGroup().Systems(), ElementsAre(beta, gamma, alpha));

    // Closes a circle: Gamma before Alpha, Alpha before Probe, Probe before Gamma. Adding it is
    // accepted; the sort is what throws.
    Add<Probe>(world, {.After = {"Alpha"}, .Before = {"Gamma"}});
    EXPECT_THROW(world.SimulationGroup().SortSystemUpdateList(), InvalidOperationError);
}

TEST(SystemGroup, AnErrorIsLoggedAndCostsNeitherTheCommandsNorTheFrame) {
    World world("test");
    const Entity entity = world.Entities().CreateEntityWith(Marker{});
    Probe& failing = Add<Alpha>(world);
    Probe& next = Add<Beta>(world);
    failing.Work = [&] {
        failing.PostUpdateCommands().DestroyEntity(entity);
        // The error leaves from the middle of a walk, so the walk has to end properly on the way
        // out for the recorded destruction to take effect afterwards.
        world.Entities().ForEach([](const Marker&) { throw Error("broken"); });
    };

    // The count is shared by the whole process, so the test looks at its increase.
    const int errors = Log::ErrorCount();
    world.Update();
    EXPECT_EQ(Log::ErrorCount(), errors + 1);
    EXPECT_FALSE(world.Entities().Exists(entity));
    EXPECT_EQ(next.Trace, "(u");
}

TEST(SystemGroup, AStopSkipsTheRestOfTheFrameAndEveryLaterOne) {
    World world("test");
    Probe& first = Add<Alpha>(world);
    Probe& stopping = Add<Beta>(world);
    Probe& last = Add<Gamma>(world);
    world.Update();
    // Stop is called from inside the second frame: Alpha has run by then, Beta finishes its update
    // and Gamma is skipped. The third frame runs none of them, and no trace gains a closing
    // bracket.
    stopping.Work = [&] { world.SimulationGroup().Stop(); };
    world.Update();
    world.Update();
    EXPECT_EQ(first.Trace, "(uu");
    EXPECT_EQ(stopping.Trace, "(uu");
    EXPECT_EQ(last.Trace, "(u");
    EXPECT_TRUE(world.SimulationGroup().Stopped());
}

TEST(World, FindsSystemsByAnyOfTheirBases) {
    World world("test");
    Beta& beta = world.GetOrCreateSystem<Beta>();
    // The second request must return the same object, not make another.
    EXPECT_EQ(&world.GetOrCreateSystem<Beta>(), &beta);
    EXPECT_EQ(world.FindSystem<Probe>(), &beta);
    EXPECT_THROW(world.GetExistingSystem<Alpha>(), InvalidOperationError);
}

}  // namespace
}  // namespace Platform::Ecs
