/*
 * Measures the scene's per-object costs over 10,000 objects: moving children and reading their
 * world matrices, and running a frame of components that do nothing. The plain matrix loop does
 * the arithmetic of the move without any scene objects, so its time is the floor for the
 * transforms.
 */
#include <benchmark/benchmark.h>

#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneObject.h"

namespace Platform {
namespace {

constexpr int ObjectCount = 10'000;

std::vector<Transform*> MakeChildren() {
    // The library may call a benchmark function several times to settle its iteration count, and
    // neither user of these children resets the scene afterwards, so it is reset here before new
    // objects are made.
    FrameLoop::Reset();
    Transform& parent = SceneObject::Create("Parent").GetTransform();
    std::vector<Transform*> children;
    for (int i = 0; i < ObjectCount; ++i) {
        children.push_back(&SceneObject::Create("Child", &parent).GetTransform());
    }
    return children;
}

/// The yardstick: the same arithmetic over a plain array.
void ComposePlainMatrices(benchmark::State& state) {
    std::vector<Matrix4> matrices(ObjectCount);
    Matrix4 parent(1);
    Quaternion rotation = IdentityRotation;
    Vector3 position(0);
    for (auto _ : state) {
        position.x += 1;
        for (Matrix4& matrix : matrices) {
            // Makes the parent and rotation count as changed for each element. Otherwise the
            // compiler could fold the identity values, or compute the one product that all
            // elements share just once.
            benchmark::DoNotOptimize(&parent);
            benchmark::DoNotOptimize(&rotation);
            matrix = parent * Compose(position, rotation, Vector3(1));
        }
        benchmark::DoNotOptimize(matrices.data());
    }
}
BENCHMARK(ComposePlainMatrices);

void MoveAndReadTransforms(benchmark::State& state) {
    const std::vector<Transform*> children = MakeChildren();
    Vector3 position(0);
    for (auto _ : state) {
        // A new value in each iteration, so that no child is set to the position it already has.
        position.x += 1;
        for (Transform* child : children) {
            child->SetLocalPosition(position);
            // Read straight after the move, so that a matrix computed on demand is paid for here.
            benchmark::DoNotOptimize(&child->LocalToWorld());
        }
    }
}
BENCHMARK(MoveAndReadTransforms);

void RunFrameOfIdleComponents(benchmark::State& state) {
    for (Transform* child : MakeChildren()) {
        child->Owner().AddComponent<Component>();
    }
    for (auto _ : state) {
        FrameLoop::RunFrame(0.01f);
    }
}
BENCHMARK(RunFrameOfIdleComponents);

}  // namespace
}  // namespace Platform
