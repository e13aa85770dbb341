/*
 * Measures what animated models cost a frame, using a figure that is built in code. A mesh and a
 * swaying clip are written to a temporary folder, which becomes an asset root, and the animation
 * manager then loads them as it would any level unit. Both benchmarks spawn their models first,
 * run a frame untimed, and then time frames in which each model gets a new transform before the
 * frame loop runs. They reset the frame loop and close the screen at the end, so that the next run
 * starts afresh.
 */
#include <benchmark/benchmark.h>

#include <chrono>

#include "animation/AnimationTypes.h"
#include "animation/models/AnimationUnitData.h"
#include "animation/models/GpuAnimationManager.h"
#include "animation/models/RawAnimationWriter.h"
#include "platform/assets/Assets.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFile.h"
#include "platform/render/Screen.h"
#include "platform/scene/FrameLoop.h"
#include "tests/support/TemporaryFolder.h"

namespace QM_AnimationSystem {
namespace {

using Platform::Compose;
using Platform::Euler;
using Platform::FrameLoop::RunFrame;

// Shared by the mesh and the clip: each vertex names a bone below this count, and each baked frame
// holds this many matrices.
constexpr int BoneCount = 12;
constexpr float FrameSeconds = 1.0f / 30;

/// A pile of boxes, one a bone: 288 vertices.
Platform::MeshData Figure() {
    const Vector3 sides[] = {{0, 0, 0},   {0, 90, 0}, {0, 180, 0},
                             {0, 270, 0}, {90, 0, 0}, {270, 0, 0}};
    Platform::MeshData figure;
    Platform::MeshData face = Mesh::Quad()->Data();
    for (int bone = 0; bone < BoneCount; ++bone) {
        // All four corners carry the number of their bone, so a box moves as one rigid piece.
        face.Data0.assign(4, Vector4(bone, 0, 0, 0));
        face.Colors.assign(4, Color{0.9f, 0.3f + 0.05f * bone, 0.25f});
        // Three boxes to a row and four rows: bone 7 has column 1 and row 2, so its center is (0,
        // 0.5, 0).
        const Vector3 center(0.15f * (bone % 3 - 1), 0.1f + 0.2f * (bone / 3), 0);
        for (const Vector3& side : sides) {
            const Quaternion turn = Euler(side);
            // The face is pushed out by 0.09, half the box's edge of 0.18, so that six turned
            // faces close into a box.
            figure.Append(face,
                          Compose(center + turn * Vector3(0, 0, -0.09f), turn, Vector3(0.18f)));
        }
    }
    return figure;
}

BakedAnimation Sway() {
    BakedClip walk{"walk", true};
    // There are 31 frames for 30 steps: the last, at a full turn of the sine, repeats the pose of
    // the first, so the clip joins up with itself.
    for (int i = 0; i <= 30; ++i) {
        BakedFrame& frame = walk.Frames.emplace_back();
        for (int bone = 0; bone < BoneCount; ++bone) {
            // The swing grows with the bone's number: bone 0 stays still, while bone 11 reaches
            // nearly 33 degrees either way.
            const float angle = 3 * bone * std::sin(i * 2 * Platform::Pi / 30);
            frame.Bones.push_back(Compose(Vector3(0), Euler(angle, 0, 0), Vector3(1)));
        }
    }
    return {{walk}};
}

GpuAnimationManager& SetUpScene(const Tests::TemporaryFolder& assets) {
    assets.Write("Figure.mesh", Platform::MeshFile::Write(Figure()));
    assets.Write("Figure.bytes", WriteRawAnimation(Sway()));
    assets.Write(
        "BakedAssets/GpuAnimation/Figure.asset",
        R"({"SourceMesh": "Assets/Figure.mesh", "RawAnimationData": "Assets/Figure.bytes"})");
    // The files are written before the folder becomes a root and before loading starts. The caller
    // owns the folder and must keep it for as long as the scene may read from it.
    Platform::Assets::PushRoot(assets.Path());
    RegisterAnimationTypes();

    Platform::SceneObject& eye = Platform::SceneObject::Create("Camera");
    eye.AddComponent<Platform::Camera>().BackgroundColor = {0.4f, 0.6f, 0.3f};
    eye.GetTransform().SetPosition({0, 12, -10});
    eye.GetTransform().LookAt(Vector3(0));
    Platform::SceneObject& sun = Platform::SceneObject::Create("Sun");
    sun.AddComponent<Platform::Light>().GetTransform().SetEulerAngles({50, -50, 0});

    auto& models = Platform::SceneObject::Create("Models").AddComponent<GpuAnimationManager>();
    models.StartLoadingLevelUnits({"Figure"});
    // Loading goes on while frames run, so frames are played until the manager reports that it is
    // done; only then can units be spawned.
    while (!models.HasFinishedLoading()) {
        RunFrame(FrameSeconds);
    }
    return models;
}

/// A whole frame in which every model is moved, advanced and drawn. Compare the time a model.
void WalkingModels(benchmark::State& state, Platform::DisplayMode display) {
    const int count = static_cast<int>(state.range(0));
    // Declared first and so destroyed last, after the scene has been reset and the screen closed.
    const Tests::TemporaryFolder assets;
    Platform::Screen::Open(display);
    GpuAnimationManager& models = SetUpScene(assets);
    for (int i = 0; i < count; ++i) {
        models.PlayClip(models.SpawnNewUnit(0, 0, Vector3(0), Platform::IdentityRotation), "walk");
    }
    const auto frame = [&] {
        for (int i = 0; i < count; ++i) {
            // Units are addressed as 1 to count, in the order they were spawned. The places form a
            // grid of 20 by 12 that repeats after 240 models: number 245 stands where number 5
            // does, at (-5, 0, -6).
            models.UpdateUnitTransform(i + 1, Vector3(i % 20 - 10, 0, i / 20 % 12 - 6),
                                       Platform::IdentityRotation, Vector3(1));
        }
        RunFrame(FrameSeconds);
    };
    // The first compiles the shaders.
    frame();
    for (auto _ : state) {
        frame();
    }
    using benchmark::Counter;
    state.counters["drawCalls"] = Platform::Graphics::Stats().DrawCalls;
    // Inverting the rate gives seconds per model: 1,000 models in a frame of 5 ms come to 5
    // microseconds each.
    state.counters["perModel"] =
        Counter(count, Counter::kIsIterationInvariantRate | Counter::kInvert);
    Platform::FrameLoop::Reset();
    Platform::Screen::Close();
}

/// Frames of models that all walk out of the camera's view against frames of as many in it, in one
/// run: "outOfViewRatio" is what a frame of the former costs over one of the latter. Moving,
/// advancing and packing them is the same in both, and only what reaches the device differs.
void ModelsOutOfViewAgainstInView(benchmark::State& state) {
    constexpr int Count = 400;
    constexpr int FramesTimed = 20;
    const Tests::TemporaryFolder assets;
    Platform::Screen::Open(Platform::DisplayMode::Offscreen);
    GpuAnimationManager& models = SetUpScene(assets);
    for (int i = 0; i < Count; ++i) {
        models.PlayClip(models.SpawnNewUnit(0, 0, Vector3(0), Platform::IdentityRotation), "walk");
    }
    const auto frame = [&](float shift) {
        for (int i = 0; i < Count; ++i) {
            models.UpdateUnitTransform(i + 1, Vector3(i % 20 - 10 + shift, 0, i / 20 % 12 - 6),
                                       Platform::IdentityRotation, Vector3(1));
        }
        RunFrame(FrameSeconds);
    };
    const auto seconds = [&](float shift) {
        // One frame at the new place goes untimed, so that the jump between the two places is not
        // counted.
        frame(shift);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < FramesTimed; ++i) {
            frame(shift);
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // The first compiles the shaders.
    frame(0);
    for (auto _ : state) {
        const double inView = seconds(0);
        const double outOfView = seconds(1000);
        // Each iteration overwrites these counters, so the report shows the last of the three.
        state.counters["inViewMs"] = 1000 * inView / FramesTimed;
        state.counters["outOfViewMs"] = 1000 * outOfView / FramesTimed;
        state.counters["outOfViewRatio"] = outOfView / inView;
    }
    Platform::FrameLoop::Reset();
    Platform::Screen::Close();
}
BENCHMARK(ModelsOutOfViewAgainstInView)->Iterations(3)->Unit(benchmark::kSecond);

BENCHMARK_CAPTURE(WalkingModels, WithoutDisplay, Platform::DisplayMode::None)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WalkingModels, Drawn, Platform::DisplayMode::Offscreen)
    ->Arg(1)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace QM_AnimationSystem
