// What a whole frame of a level-sized scene costs at 1280 x 720, as each look is added.

#include <benchmark/benchmark.h>

#include "animation/screen/PostEffects.h"
#include "animation/screen/ScreenTypes.h"
#include "animation/screen/ShadowCamera.h"
#include "animation/weather/WeatherManager.h"
#include "animation/weather/WeatherTypes.h"
#include "platform/render/Graphics.h"
#include "platform/render/Light.h"
#include "platform/render/Screen.h"
#include "platform/render/StaticBatch.h"
#include "platform/scene/FrameLoop.h"

namespace Platform {
namespace {

using QM_WeatherSystem::WeatherState;

// The ground reaches from 0 to 31 on both axes, so its middle lies at 15.5.
constexpr int MapSize = 31;
constexpr int PropCount = 300;
constexpr float FrameSeconds = 1.0f / 30;

// The benchmarks below fill this by position, so the order of the fields matters: Look{true, true}
// turns on the post effect and the clouds.
struct Look {
    bool PostEffect = false;
    bool Clouds = false;
    WeatherState Weather = WeatherState::Normal;
};

std::shared_ptr<Mesh> MakeCube() {
    MeshData cube;
    for (const Vector3& side : {Direction::Left, Direction::Right, Direction::Up, Direction::Down,
                                Direction::Forward, Direction::Back}) {
        // Each quad is moved half a unit out and turned to look back at the center, which makes a
        // cube of edge 1. A block's scale is therefore its size.
        cube.Append(Mesh::Quad()->Data(), Compose(side * 0.5f, LookRotation(-side), Vector3(1)));
    }
    return std::make_shared<Mesh>(std::move(cube));
}

void BuildMap() {
    SceneObject& map = SceneObject::Create("Map");
    const auto cube = MakeCube();
    const auto grass = Material::Create("Lit/VertexColor");
    // Copied before either color is set: both materials share a shader, but each keeps its own
    // color.
    const auto stone = grass->Copy();
    grass->SetColor("_Color", {0.45f, 0.66f, 0.3f});
    stone->SetColor("_Color", {0.8f, 0.72f, 0.6f});
    const auto place = [&](const auto& material, const Vector3& center, const Vector3& size,
                           float yaw) {
        auto& block =
            SceneObject::Create("Block", &map.GetTransform()).AddComponent<MeshRenderer>();
        block.Owner().SetLayer(Layers::Props);
        block.SetSharedMesh(cube);
        block.SetSharedMaterial(material);
        block.GetTransform().SetPosition(center);
        block.GetTransform().SetLocalScale(size);
        block.GetTransform().SetEulerAngles({0, yaw, 0});
    };
    Random random;
    for (int i = 0; i < PropCount; ++i) {
        // The circle of radius 15 round the middle keeps every prop's center between 0.5 and 30.5,
        // inside the map.
        const Vector2 spot = random.InsideUnitCircle() * 15.0f + MapSize / 2.0f;
        const float height = random.Range(0.3f, 2.0f);
        // The ground's top is at 1, so a prop of height 2 has its center at 2 and stands on the
        // ground instead of sinking into it.
        place(stone, FromGround(spot, 1 + height / 2), {0.5f, height, 0.5f}, i * 37.0f);
    }
    place(grass, {MapSize / 2.0f, 0.5f, MapSize / 2.0f}, {MapSize, 1, MapSize}, 0);
    // Comes last, when all blocks hang under the map with their mesh, material and transform set.
    StaticBatch::Combine(map);
}

void BuildScene(const Look& look) {
    // Types are registered before the components that need them are added.
    QELM::Engine::RegisterScreenTypes();
    QM_WeatherSystem::RegisterWeatherTypes();
    BuildMap();
    SceneObject::Create("Sun").AddComponent<Light>().GetTransform().SetEulerAngles({50, -50, 0});
    SceneObject::Create("Shadows").AddComponent<QELM::Engine::ShadowCamera>().Refresh();

    Camera& camera = SceneObject::Create("Camera").AddComponent<Camera>();
    camera.Owner().SetTag(std::string(Camera::MainTag));
    camera.FieldOfView = 25;
    camera.GetTransform().SetEulerAngles({51, 0, 0});
    // The rotation has to be set before this, as the camera backs away along its own forward
    // direction. The point (9, 1, 24) thus lies in the middle of the picture, 40 units off.
    camera.GetTransform().SetPosition(Vector3(9, 1, 24) - camera.GetTransform().Forward() * 40.0f);
    if (look.PostEffect) {
        camera.Owner().AddComponent<QELM::Engine::PostEffects>();
    }
    // The weather loads as a task that runs on over later frames, so the scene is not complete
    // when this method returns.
    camera.StartTask(QM_WeatherSystem::WeatherManager::FindOrCreate().LoadDataAndInit(
        0, static_cast<int>(look.Weather), true, true, look.Clouds));
}

void Frame(benchmark::State& state, Look look) {
    Screen::Open(DisplayMode::Offscreen);
    BuildScene(look);
    // Fifty long frames play 10 seconds of the scene untimed, which gives the weather time to load
    // and settle before measuring begins.
    for (int frame = 0; frame < 50; ++frame) {
        FrameLoop::RunFrame(0.2f);
    }
    for (auto _ : state) {
        FrameLoop::RunFrame(FrameSeconds);
    }
    state.counters["draws"] = Graphics::Stats().DrawCalls;
    FrameLoop::Reset();
    Screen::Close();
}

// A software rasteriser works on threads of its own, so the whole process's time is what counts.
void Measure(benchmark::internal::Benchmark* benchmark) {
    // The fixed count makes every look play the same 60 frames, two seconds of scene time.
    benchmark->Iterations(60)->MeasureProcessCPUTime()->UseRealTime()->Unit(
        benchmark::kMillisecond);
}

// The first four rows each add one thing to the row before, so the difference between neighbours
// is the cost of that thing. Snow takes the place of rain and compares with Clouds.
BENCHMARK_CAPTURE(Frame, Scenery, Look{})->Apply(Measure);
BENCHMARK_CAPTURE(Frame, PostEffect, Look{true})->Apply(Measure);
BENCHMARK_CAPTURE(Frame, Clouds, Look{true, true})->Apply(Measure);
BENCHMARK_CAPTURE(Frame, Rain, Look{true, true, WeatherState::Rain})->Apply(Measure);
BENCHMARK_CAPTURE(Frame, Snow, Look{true, true, WeatherState::Snow})->Apply(Measure);

}  // namespace
}  // namespace Platform
