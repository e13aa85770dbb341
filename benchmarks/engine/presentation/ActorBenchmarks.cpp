/*
 * Measures the presentation side of a battle apart from its simulation. A stage spawns the units
 * and plays two full steps, after which the frame loop's world is replaced by the last five
 * systems alone. The benchmark then stands in for the simulation: it moves the units and queues
 * the attack and hit events that the actors react to.
 */
#include <benchmark/benchmark.h>

#include "tests/engine/presentation/Stage.h"

namespace QELM::Engine::Presentation {
namespace {

constexpr std::string_view Module = R"({
  "units": {"creep": {"components": {"health": {"maxHealth": 1, "startHealth": 1}}}},
  "effects": {"hit": {"damage": {}}},
  "actors": {
    "creep": {"unitActor": {"resource": {"type": "GpuAnimation", "name": "Figure"},
      "hostSites": {"chest": {"offset": {"up": 1}}},
      "events": [{"actorTerm": {"unitWeaponStart": {}}, "actions": [{"playAnimation": {}}]}]}},
    "hit": {"actionActor": {"effect": "hit", "impactModel": "spark", "targetSite": "chest"}},
    "spark": {"modelActor": {"resource": {"type": "ParticleAnimation", "name": "Spark"},
      "events": [{"actorTerm": {"animationFinish": {"clip": 2}}, "actions": [{"destroy": {}}]}]}}}
})";

/// A frame of all that shows a battle: the five systems from ActorSystem on, and the managers.
/// Every unit moves, and each frame `busyPercent` of them attack and are hit. Compare the time a
/// unit.
void PresentationFrame(benchmark::State& state, int busyPercent) {
    const int count = static_cast<int>(state.range(0));
    Stage stage;
    stage.Open(Platform::ParseJson(Module));
    std::vector<Entity> units;
    // Rows of 100, one unit of distance apart: number 250 stands at (50, 2).
    for (int i = 0; i < count; ++i) {
        units.push_back(stage.Spawn("creep", {i % 100, i / 100}));
    }
    Stage::Step(2);

    // Picked by their place in the list, so a system added at the end of the world would shift
    // which five are measured.
    const auto systems = std::span(stage.TheWorld->Systems()).last(5);
    Platform::FrameLoop::SetWorld([&] {
        for (const auto& system : systems) {
            system->Update();
        }
    });

    ActorSystem& actors = stage.Actors();
    const int hit = actors.GetEffectId("hit");
    size_t next = 0;
    double systemSeconds = 0;
    for (auto _ : state) {
        // Written straight into the component, because the systems left in the world are there to
        // show units, not to move them.
        stage.Entities().ForEach([](PositionComponent& position) { position.Value.x += 0.01; });
        // Whole units only: 1 percent of 1,000 is 10 a frame. The index runs on between frames and
        // wraps round, so every unit has had its turn after 100 frames.
        for (int i = 0; i < count * busyPercent / 100; ++i) {
            const Entity unit = units[next++ % units.size()];
            actors.EnqueueUnitWeaponStartEvent(unit, 0, {}, {}, 1);
            actors.EnqueueActionEvent(hit, EntityTarget(unit), EntityTarget(unit));
        }
        Stage::Step();
        for (const auto& system : systems) {
            systemSeconds += system->LastUpdateSeconds();
        }
    }

    using benchmark::Counter;
    state.counters["actors"] = stage.Count<ActorComponent>();
    // The mean seconds a frame spends inside the five systems, without the managers' share.
    state.counters["systems"] = Counter(systemSeconds, Counter::kAvgIterations);
    state.counters["perUnit"] =
        Counter(count, Counter::kIsIterationInvariantRate | Counter::kInvert);
    if (!stage.Logged.Errors().empty()) {
        state.SkipWithError(stage.Logged.Errors().front().c_str());
    }
}

BENCHMARK_CAPTURE(PresentationFrame, Walking, 0)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PresentationFrame, Fighting, 1)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace QELM::Engine::Presentation
