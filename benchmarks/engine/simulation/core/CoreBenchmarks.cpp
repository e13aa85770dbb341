// The systems at 1,000 and at 10,000 units of the same density: compare the items per second.

#include <benchmark/benchmark.h>

#include <cmath>

#include "benchmarks/support/CountedAllocations.h"
#include "benchmarks/support/WalledField.h"
#include "engine/simulation/movement/MoveSystem.h"
#include "engine/simulation/movement/PathfindingSystem.h"
#include "engine/simulation/spatial/GridPartitionSystem.h"
#include "platform/navigation/NavMesh.h"
#include "tests/engine/simulation/Battle.h"

namespace QELM::Engine {
namespace {

using Platform::Navigation::NavMesh;

constexpr std::string_view Module = R"({"units": {
    "walker": {"components": {"health": {"maxHealth": 10}, "movement": {"moveSpeed": 1}}},
    "creep": {"baseUnit": "walker", "components": {"behavior": {"behaviorType": "TD_CREEP"}}}}})";

constexpr std::string_view LongRoad =
    R"({"road": {"Route": [[[0,0,200], [0,0,0]], [[9000,0,200], [9000,0,0]]]}})";

/// One unit to four square units, all on their way east: creeps on a lane, or walkers that cross
/// each other's paths and so need avoidance.
struct Field : Battle {
    Field(int64_t count, bool onLane) : Battle(Module, LongRoad) {
        FrameSeconds = 1.0f / 60;
        FRandom random = FRandom::New(1);
        const FP side = 2 * std::sqrt(static_cast<double>(count));
        std::vector<Entity> units;
        for (int i = 0; i < count; ++i) {
            const FP x = random.NextFP() * side;
            const FP z = random.NextFP() * side;
            units.push_back(Spawn(onLane ? "creep" : "walker", {x, z}));
            if (onLane) {
                Actions().EnqueueSetUnitWaypointsAction(units.back(), 1, 1 - z / 200);
            }
        }
        Step();
        for (const Entity unit : onLane ? std::vector<Entity>() : units) {
            const FVector goal(9000, 0, random.Next(-9000, 9000));
            System<MoveSystem>().MoveToLocation(unit, goal, false);
        }
        Step(20);
    }
};

template <typename... Systems>
void UpdateSystems(benchmark::State& state, bool onLane) {
    Field field(state.range(), onLane);
    const std::array<Platform::Ecs::System*, sizeof...(Systems)> systems{
        &field.System<Systems>()...};
    for (auto _ : state) {
        for (Platform::Ecs::System* system : systems) {
            system->Update();
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range());
}

// A level's cells are filled by the first search after the update: one small search at each.
void GridRebuild(benchmark::State& state) {
    Field field(state.range(), true);
    GridPartitionSystem& grid = field.System<GridPartitionSystem>();
    std::vector<Entity> found;
    for (auto _ : state) {
        grid.Update();
        for (const FP halfSize : {FP(1), FP(3), FP(5)}) {
            grid.GetUnitsInCircle({}, halfSize, Proto::CHECK_CLOSEST_EDGE, found);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range());
}
BENCHMARK(GridRebuild)->Arg(1000)->Arg(10000);

void Movement(benchmark::State& state) {
    UpdateSystems<MoveSystem>(state, true);
}
BENCHMARK(Movement)->Arg(1000)->Arg(10000);

// An agent is advised only while movement keeps giving it a target. Few frames, so that the
// density stays what it was.
void MovementWithAvoidance(benchmark::State& state) {
    UpdateSystems<PathfindingSystem, MoveSystem>(state, false);
}
BENCHMARK(MovementWithAvoidance)->Arg(1000)->Arg(10000)->Iterations(60);

void WholeFrameOfCreeps(benchmark::State& state) {
    Field field(state.range(), true);
    for (auto _ : state) {
        field.Step();
    }
    state.SetItemsProcessed(state.iterations() * state.range());
}
BENCHMARK(WholeFrameOfCreeps)->Arg(1000)->Arg(10000);

// What a script that makes units anywhere comes to: a pile on each of 900 points, all sent to the
// middle, where the crowd is weighed in wide circles. Creeps on a lane need no avoidance and fight
// nobody here, so the two are not alike; the game's benchmark of levels sets such a pile against a
// crowd of the game's own.
void WholeFrameOfAPile(benchmark::State& state) {
    Battle battle(Module, LongRoad);
    battle.FrameSeconds = 1.0f / 60;
    std::vector<Entity> units;
    for (int i = 0; i < state.range(); ++i) {
        units.push_back(battle.Spawn("walker", {FP(1 + i % 30), FP(1 + i / 30 % 30)}));
    }
    battle.Step();
    for (const Entity unit : units) {
        battle.System<MoveSystem>().MoveToLocation(unit, {15, 0, 15}, false);
    }
    battle.Step(20);
    for (auto _ : state) {
        battle.Step();
    }
    state.SetItemsProcessed(state.iterations() * state.range());
}
BENCHMARK(WholeFrameOfAPile)->Arg(10000)->Iterations(120);

// A search that covers everything, beside the same test made on every unit in turn.

void SearchOfRange9999(benchmark::State& state) {
    Field field(10000, true);
    GridPartitionSystem& grid = field.System<GridPartitionSystem>();
    std::vector<Entity> found;
    for (auto _ : state) {
        grid.GetUnitsInCircle({}, 9999, Proto::CHECK_CLOSEST_EDGE, found);
        benchmark::DoNotOptimize(found.data());
    }
}
BENCHMARK(SearchOfRange9999);

void WalkOverAllUnits(benchmark::State& state) {
    Field field(10000, true);
    const std::vector<Entity> units = field.UnitsOf("creep");
    std::vector<Entity> found;
    for (auto _ : state) {
        found.clear();
        for (const Entity unit : units) {
            const FP reach = 9999 + field.Get<UnitStatsComponent>(unit).Radius;
            if (field.Position(unit).xz().sqrMagnitude() <= reach * reach) {
                found.push_back(unit);
            }
        }
        benchmark::DoNotOptimize(found.data());
    }
}
BENCHMARK(WalkOverAllUnits);

// A unit that chases asks for its way every frame, and its weapon searches round it: neither may
// allocate once the first frames have sized the lists.
void QueriesOfAChase(benchmark::State& state) {
    NavMesh::SetActive(std::make_shared<NavMesh>(Benchmarks::WalledField(true)));
    {
        Field field(1000, true);
        MoveSystem& move = field.System<MoveSystem>();
        GridPartitionSystem& grid = field.System<GridPartitionSystem>();
        const Entity chaser = field.UnitsOf("creep").front();
        std::vector<Entity> found;
        int64_t allocations = 0;
        for (auto _ : state) {
            const int64_t before = Benchmarks::AllocationCount;
            benchmark::DoNotOptimize(move.PathfindingTo(chaser, {FP(63.5), 0, FP(0.5)}));
            grid.GetUnitsInCircle({20, 0, 20}, 5, Proto::CHECK_CLOSEST_EDGE, found);
            grid.GetUnitsInCircle({}, 9999, Proto::CHECK_CLOSEST_EDGE, found);
            allocations += Benchmarks::AllocationCount - before;
        }
        state.counters["allocations"] = {static_cast<double>(allocations),
                                         benchmark::Counter::kAvgIterations};
    }
    NavMesh::SetActive(nullptr);
}
BENCHMARK(QueriesOfAChase);

}  // namespace
}  // namespace QELM::Engine
