/*
 * Times single downward rays against one large mesh collider, to show how the cost of a cast grows
 * from about a thousand to about a hundred thousand triangles.
 */
#include <benchmark/benchmark.h>

#include "platform/geometry/Random.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/FrameLoop.h"

namespace Platform {
namespace {

/// Rays at random places of a hilly ground with about that many triangles.
void RayAgainstGround(benchmark::State& state) {
    // Points along one edge. For 1000, sqrt(500) is 22.4, which gives 23 points, 22 by 22 squares
    // and 968 triangles.
    const auto side = static_cast<uint32_t>(std::sqrt(state.range() / 2.0)) + 1;
    MeshData ground;
    for (uint32_t i = 0; i < side * side; ++i) {
        const float x = i % side, z = i / side;
        ground.Positions.emplace_back(x, 4 * PerlinNoise(x / 9, z / 9), z);
        // Points of the last row and column start no square, as their neighbours would lie outside
        // the grid.
        if (x + 1 < side && z + 1 < side) {
            ground.Indices().insert(ground.Indices().end(),
                                    {i, i + side, i + side + 1, i, i + side + 1, i + 1});
        }
    }
    SceneObject::Create("Ground").AddComponent<MeshCollider>().SetSharedMesh(
        std::make_shared<Mesh>(std::move(ground)));
    // An untimed cast, so that work done only on a first cast stays out of the results.
    CastRay({{1, 10, 1}, Direction::Down});

    Random random;
    for (auto _ : state) {
        // The range ends at the last point of the grid, since value() below needs a hit.
        const float x = random.Range(0.0f, side - 1.0f);
        const float z = random.Range(0.0f, side - 1.0f);
        benchmark::DoNotOptimize(CastRay({{x, 10, z}, Direction::Down}).value().Distance);
    }
    FrameLoop::Reset();
}
BENCHMARK(RayAgainstGround)->Arg(1000)->Arg(100000);

}  // namespace
}  // namespace Platform
