/*
 * Times whole frames of a canvas built from JSON, from an empty one to one with 200 buttons. Each
 * case opens the screen, builds its canvas, runs one untimed frame and then the timed ones, and
 * finally resets the scene and closes the screen. Running the buttons without a display as well
 * separates the work of the interface from that of drawing.
 */
#include <benchmark/benchmark.h>

#include "platform/render/Graphics.h"
#include "platform/render/Screen.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Template.h"
#include "platform/ui/Ui.h"
#include "platform/ui/widgets/Label.h"

namespace Platform::Ui {
namespace {

/// Whole frames of a canvas with these components and that many buttons on it.
void Frames(benchmark::State& state, DisplayMode mode, const char* components, int buttons) {
    RegisterUiTypes();
    Screen::Open(mode);
    // The extra components are spliced in right after Grid, so a non-empty text must begin with a
    // comma. Doubled braces come out single, while the inserted text keeps its own as they are.
    SceneObject& canvas = InstantiateJson(ParseJson(
        fmt::format(R"({{"Components": {{"Canvas": {{}}, "Grid": {{"CellSize": [80, 48]}} {}}}}})",
                    components)));
    for (int i = 0; i < buttons; ++i) {
        auto& label = *InstantiateAsset("Assets/Ui/Widgets/Button.json", &canvas.GetTransform())
                           .GetComponent<Label>();
        label.SetText(std::to_string(i));
        // Leaves 4 units of the 80 by 48 cell free each way.
        label.GetRect().SetSize({76, 44});
    }
    const auto frame = [&] {
        FrameLoop::RunFrame(0.016f);
        // Reading back waits for the device.
        if (mode != DisplayMode::None) {
            Screen::Frame()->Read();
        }
    };
    // The first frame, with whatever it sets up, stays out of the timing.
    frame();
    for (auto _ : state) {
        frame();
    }
    state.counters["drawCalls"] = Graphics::Stats().DrawCalls;
    FrameLoop::Reset();
    Screen::Close();
}

// Real time governs the iterations, because waiting for the device takes little processor time.
// The processor time reported covers the whole process, not just the main thread.
#define FRAMES(...)                        \
    BENCHMARK_CAPTURE(Frames, __VA_ARGS__) \
        ->Unit(benchmark::kMillisecond)    \
        ->UseRealTime()                    \
        ->MeasureProcessCPUTime()

FRAMES(Empty, DisplayMode::Offscreen, "", 0);
FRAMES(FullScreenColour, DisplayMode::Offscreen, R"(, "Image": {"Alpha": 0.5})", 0);
FRAMES(FullScreenPanel, DisplayMode::Offscreen, R"(, "Image": {"Sprite": "Widgets/panel"})", 0);
FRAMES(Buttons200, DisplayMode::Offscreen, "", 200);
FRAMES(Buttons200WithoutDisplay, DisplayMode::None, "", 200);

}  // namespace
}  // namespace Platform::Ui
