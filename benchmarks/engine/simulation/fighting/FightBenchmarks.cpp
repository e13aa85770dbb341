/*
 * Measures full simulation frames of a battle that never ends, made of many small skirmishes that
 * are all alike. Each has its own center, road and ten units, so a larger battle means more fights
 * and not denser ones. After a warm-up, each frame's blows and allocations are added up, and the
 * blows prove that fighting took place. A separate benchmark times the sort that picks units by
 * distance.
 */
#include <benchmark/benchmark.h>

#include "benchmarks/support/CountedAllocations.h"
#include "engine/simulation/evaluators/UnitSort.h"
#include "engine/simulation/ui/UiStateSystem.h"
#include "tests/engine/simulation/Battle.h"

namespace QELM::Engine {
namespace {

// Nobody can be worn down, so the fight goes on for as long as it is measured.
constexpr std::string_view Module = R"({
  "units": {
    "body": {"components": {"health": {"maxHealth": 1000000, "startHealth": 1000000},
      "unitBattleData": {"enemySearchRange": 4, "engageRadius": 4, "resetRadius": 2}}},
    "fighter": {"baseUnit": "body", "references": {"weaponList": ["sword"]},
      "components": {"movement": {"moveSpeed": 2}}},
    "soldier": {"baseUnit": "fighter",
      "components": {"behavior": {"behaviorType": "TD_TOWER_TROOP"}}},
    "hero": {"baseUnit": "fighter", "components": {"behavior": {"behaviorType": "TD_HERO"}}},
    "creep": {"baseUnit": "fighter", "components": {"behavior": {"behaviorType": "TD_CREEP"}}},
    "barracks": {"baseUnit": "body", "components": {"behavior": {"behaviorType": "TD_TOWER"},
      "rallyPoint": {"offset": {"z": -3}}}},
    "tesla": {"baseUnit": "barracks", "references": {"weaponList": ["spark"]}},
    "cannon": {"baseUnit": "barracks", "references": {"weaponList": ["gun"]}},
    "ball": {"components": {"unit": {"unitType": "MISSILE"}, "movement": {"moveSpeed": 8}}}},
  "weapons": {
    "sword": {"effectName": "hit", "stats": {"range": 0.3, "period": 0.8}},
    "spark": {"effectName": "burst", "stats": {"range": 5, "scanRange": 5}},
    "gun": {"parent": "spark", "effectName": "shoot"}},
  "effects": {
    "hit": {"damage": {"damageAmount": 1}},
    "shoot": {"launchMissile": {"missileUnit": "ball", "effect": "burst"}},
    "burst": {"areaSearch": {"effect": "hit", "maxUnitCount": 3,
      "areaSearchType": {"circle": {"radius": 2}},
      "filter": {"enemy": "REQUIRED", "primarySortKeys": {"key": "HEALTH_VALUE"}}}}}
})";

// One tower, one hero, one barracks, three soldiers and four creeps. It has to match what
// SetUpSkirmish makes, since the number of skirmishes and the time per unit are worked out from
// it.
constexpr int UnitsPerSkirmish = 10;
constexpr int SkirmishesPerRow = 10;
// Roads run from 4 before a center to 5 past it, so those of neighbours in a row end 1 apart and
// do not overlap.
constexpr int SkirmishSpacing = 10;

FVector2 CenterOf(int skirmish) {
    // Integer division and remainder give row and column: skirmish 23 is in column 3 of row 2,
    // with its center at (30, 20).
    return FVector2(skirmish % SkirmishesPerRow, skirmish / SkirmishesPerRow) * SkirmishSpacing;
}

/// A short road through each skirmish, named by its number.
std::string RoadsFor(int skirmishCount) {
    Platform::Json roads;
    for (int skirmish = 0; skirmish < skirmishCount; ++skirmish) {
        const int x = CenterOf(skirmish).x.AsInt();
        const int z = CenterOf(skirmish).y.AsInt();
        // Two cross-sections, each a pair of edge points 2 apart. For the center (30, 20) the road
        // leads from x 26 to x 35, between z 21 and z 19. The key is the number as text, by which
        // SetUpSkirmish looks the road up.
        roads[std::to_string(skirmish)]["Route"] = {{{x - 4, 0, z + 1}, {x - 4, 0, z - 1}},
                                                    {{x + 5, 0, z + 1}, {x + 5, 0, z - 1}}};
    }
    return roads.dump();
}

/// A tower, a hero and a barracks with three troops hold up four creeps.
void SetUpSkirmish(Battle& battle, int skirmish, std::string_view tower) {
    const FVector2 center = CenterOf(skirmish);
    battle.Spawn(tower, center + FVector2(0, -3));
    battle.Spawn("hero", center + FVector2(-1, 0));
    const Entity barracks = battle.Spawn("barracks", center + FVector2(0, 3));
    const UnitComponent soldier{Battle::Friend, Battle::Friend,
                                battle.Data->UnitTypeData.GetUnitInfo("soldier")->TypeInfo()};
    for (int i = 0; i < 3; ++i) {
        // Only queued here: the soldiers appear once the battle steps, as children of the
        // barracks.
        battle.Actions().EnqueueSpawnChildUnitAction(barracks, soldier, center);
    }
    const int road = battle.Data->WaypointsData.GetWaypointsId(std::to_string(skirmish));
    for (int i = 0; i < 4; ++i) {
        const Entity creep = battle.Spawn("creep", center + FVector2(-4, 0), Battle::Enemy);
        // Spreads the creeps over the road's width at 0, 1/3, 2/3 and 1. The conversion to FP
        // comes before the division, as whole numbers would give 0, 0, 0 and 1.
        battle.Actions().EnqueueSetUnitWaypointsAction(creep, road, FP(i) / 3);
    }
}

/// Also does what the actors and the HUD would: throws the frame's output away.
int PlayFrame(Battle& battle) {
    battle.Step();
    auto& events = battle.Actors().Events;
    // Counted before the list is cleared. Since every frame leaves it empty, the count covers this
    // frame alone.
    const auto blows =
        std::ranges::count(events, ActorEventType::UnitWeaponDamagePoint, &ActorEvent::Type);
    events.clear();
    battle.System<UiStateSystem>().ClearUiMessages();
    return static_cast<int>(blows);
}

/// A whole frame of the simulation. Compare `perUnit` between the sizes.
void FightingFrame(benchmark::State& state, std::string_view tower) {
    const int unitCount = static_cast<int>(state.range(0));
    const int skirmishCount = unitCount / UnitsPerSkirmish;
    Battle battle(Module, RoadsFor(skirmishCount));
    for (int skirmish = 0; skirmish < skirmishCount; ++skirmish) {
        SetUpSkirmish(battle, skirmish, tower);
    }
    // Untimed frames let the queued soldiers spawn, the sides meet and the lists grow to their
    // working size.
    for (int frame = 0; frame < 200; ++frame) {
        PlayFrame(battle);
    }

    int64_t blows = 0;
    int64_t allocations = 0;
    for (auto _ : state) {
        // The counter only ever runs on, so the difference round the call gives the allocations of
        // this frame.
        const int64_t before = Benchmarks::AllocationCount;
        blows += PlayFrame(battle);
        allocations += Benchmarks::AllocationCount - before;
    }
    // Without blows the frames would be cheap and the figures would say nothing about fighting, so
    // such a run is reported as an error, as is one that logged errors.
    if (blows == 0 || !battle.Logged.Errors().empty()) {
        state.SkipWithError("The fight did not go as planned.");
    }
    using Counter = benchmark::Counter;
    // Seconds per unit: 1,000 units in a frame of 4 ms come to 4 microseconds each.
    state.counters["perUnit"] = {static_cast<double>(unitCount),
                                 Counter::kIsIterationInvariantRate | Counter::kInvert};
    state.counters["blows"] = {static_cast<double>(blows), Counter::kAvgIterations};
    state.counters["allocations"] = {static_cast<double>(allocations), Counter::kAvgIterations};
}
// The tesla's weapon searches its area directly, while the cannon's launches a ball that is a unit
// itself. The two rows thus differ by the cost of making, moving and removing missiles. The fixed
// 200 frames let both sizes measure the same stretch of the fight.
BENCHMARK_CAPTURE(FightingFrame, NoSpawns, "tesla")->Arg(1000)->Arg(10000)->Iterations(200);
BENCHMARK_CAPTURE(FightingFrame, Missiles, "cannon")->Arg(1000)->Arg(10000)->Iterations(200);

/// Picking the nearest few of 1,000 candidates, against ordering them all.
void PickNearest(benchmark::State& state) {
    EntityManager entities;
    FRandom random(1);
    std::vector<Entity> candidates;
    for (int i = 0; i < 1000; ++i) {
        // All candidates differ in x alone, and the fixed seed gives the same places on every run.
        candidates.push_back(entities.CreateEntityWith(
            PositionComponent{{random.Next(0.0f, 50.0f), 0, 0}}, UnitStatsComponent{}));
    }
    const UnitFilter nearest{Proto::SearchFilter::DISTANCE_TO_SEARCH_CENTER};
    std::vector<Entity> units;
    for (auto _ : state) {
        // The sort reorders and shortens the list, so each round needs a fresh copy. Both rows pay
        // for that copy.
        units = candidates;
        UnitFilterExtensions::SortAndKeepFirst(nearest, units, entities, {},
                                               static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(units.data());
    }
}
// Keeping 1 asks for just the nearest, while keeping 1,000 drops nobody and so orders the whole
// list.
BENCHMARK(PickNearest)->Arg(1)->Arg(1000);

}  // namespace
}  // namespace QELM::Engine
