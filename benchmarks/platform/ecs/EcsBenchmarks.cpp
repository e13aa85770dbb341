// Each way into the store beside the plainest code that does the same work.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "platform/ecs/EntityManager.h"

namespace Platform::Ecs {
namespace {

// Each benchmark here handles this many rows in an iteration, so their reported times compare
// directly.
constexpr size_t Count = 100'000;

struct Position {
    int64_t X = 0, Y = 0, Z = 0;
};

struct Velocity {
    int64_t X = 1, Y = 2, Z = 3;
};

void Advance(Position& position, const Velocity& velocity) {
    position.X += velocity.X;
    position.Y += velocity.Y;
    position.Z += velocity.Z;
}

// Gives every entity the same archetype with both components and returns the handles in creation
// order. ReadByShuffledHandle shuffles them; WalkQuery needs only the entities.
std::vector<Entity> Populate(EntityManager& entities) {
    std::vector<Entity> handles(Count);
    const EntityArchetype archetype = entities.CreateArchetype<Position, Velocity>();
    std::ranges::generate(handles, [&] { return entities.CreateEntity(archetype); });
    return handles;
}

void WalkVectors(benchmark::State& state) {
    std::vector<Position> positions(Count);
    const std::vector<Velocity> velocities(Count);
    for (auto _ : state) {
        for (size_t i = 0; i < Count; ++i) {
            Advance(positions[i], velocities[i]);
        }
        benchmark::DoNotOptimize(positions.data());
        // Makes the compiler assume that memory is read here, so it cannot drop the additions of a
        // pass or merge them with those of the next.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(WalkVectors);

void WalkQuery(benchmark::State& state) {
    EntityManager entities;
    Populate(entities);
    // Made once, ahead of the timed loop, so that only the walk itself is measured.
    const EntityQuery query = entities.CreateEntityQuery<Position, Velocity>();
    for (auto _ : state) {
        query.ForEach([](Position& position, const Velocity& step) { Advance(position, step); });
        benchmark::ClobberMemory();
    }
}
BENCHMARK(WalkQuery);

/// Rows move, so no handle can do without one table look-up; `ThroughTable` shows what that costs.
template <bool ThroughTable>
void ReadVectorsByShuffledIndex(benchmark::State& state) {
    std::vector<Position> positions(Count);
    std::vector<Velocity> velocities(Count);
    std::vector<size_t> rows(Count);
    // The table maps each index to itself, so that both variants read the same elements in the
    // same order: index 7 gives row 7 either way, and only the extra load differs.
    std::iota(rows.begin(), rows.end(), 0);
    std::vector<size_t> indices = rows;
    // The seed and length match those in ReadByShuffledHandle, so both read in the same
    // permutation.
    std::ranges::shuffle(indices, std::mt19937(1));
    // Lets the arrays escape, so their contents count as unknown. Every position starts at 0 and
    // every velocity at X = 1, and the sum could otherwise be folded to 100,000.
    benchmark::DoNotOptimize(positions.data());
    benchmark::DoNotOptimize(velocities.data());
    for (auto _ : state) {
        int64_t sum = 0;
        for (const size_t index : indices) {
            const size_t row = ThroughTable ? rows[index] : index;
            sum += positions[row].X + velocities[row].X;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(ReadVectorsByShuffledIndex<false>);
BENCHMARK(ReadVectorsByShuffledIndex<true>);

void ReadByShuffledHandle(benchmark::State& state) {
    EntityManager entities;
    std::vector<Entity> handles = Populate(entities);
    std::ranges::shuffle(handles, std::mt19937(1));
    for (auto _ : state) {
        int64_t sum = 0;
        for (const Entity entity : handles) {
            // One Get for each component, where the vector version reads its table once for both.
            sum += entities.Get<Position>(entity).X + entities.Get<Velocity>(entity).X;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(ReadByShuffledHandle);

}  // namespace
}  // namespace Platform::Ecs
