#include <benchmark/benchmark.h>

#include "benchmarks/support/WalledField.h"
#include "platform/geometry/Random.h"
#include "platform/navigation/Crowd.h"
#include "platform/navigation/PathFinder.h"

namespace Platform::Navigation {
namespace {

/// Every agent walks and avoids, with that many square units each, or all on one point for none.
/// Compare the items per second.
void Avoidance(benchmark::State& state, float squareUnitsEach) {
    const float side = std::sqrt(squareUnitsEach * state.range());
    Random random;
    Crowd crowd;
    std::vector<std::pair<Agent*, Vector2>> walkers;
    for (int i = 0; i < state.range(); ++i) {
        Agent& agent = crowd.Add();
        agent.Position.x = random.Range(0.0f, side);
        agent.Position.y = random.Range(0.0f, side);
        agent.Radius = 0.25f;
        agent.Layer = agent.CollidesWith = 1;
        walkers.emplace_back(&agent, agent.Position + random.InsideUnitCircle() * 8.0f);
    }
    double time = 0;
    for (auto _ : state) {
        for (const auto& [agent, goal] : walkers) {
            agent->SetTarget(goal, 1.5f, 1.52f);
        }
        crowd.Step(time += 1 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * state.range());
}
BENCHMARK_CAPTURE(Avoidance, SpreadOut, 2.0f)->Arg(1000)->Arg(10000);
BENCHMARK_CAPTURE(Avoidance, OnOnePoint, 0.0f)->Arg(1000)->Arg(10000);

/// Corner to corner over 64 by 64 squares, with a wall that has a gap at one end, or none.
void PathAcrossWall(benchmark::State& state, bool gap) {
    const NavMesh mesh = Benchmarks::WalledField(gap);
    PathFinder finder;
    for (auto _ : state) {
        benchmark::DoNotOptimize(finder.Find(mesh, {0.5f, 0.5f}, {63.5f, 0.5f}, 10).size());
    }
}
BENCHMARK_CAPTURE(PathAcrossWall, Reachable, true);
BENCHMARK_CAPTURE(PathAcrossWall, Unreachable, false);

}  // namespace
}  // namespace Platform::Navigation
