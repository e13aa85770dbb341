/*
 * Runs two separate things from OnUpdate: a timer that starts the Flash task at intervals, and a
 * smoothed frame time shown as a label. Flash works from the ambient light stored in OnStart and
 * puts it back at the end.
 */
#include "animation/screen/Lightening.h"

#include "platform/core/Text.h"
#include "platform/core/Time.h"
#include "platform/render/Graphics.h"
#include "platform/render/Screen.h"
#include "platform/services/Application.h"
#include "platform/ui/ScreenLabel.h"

namespace QELM::Engine {
namespace {

namespace Graphics = Platform::Graphics;
using Platform::Time;

constexpr int FrameRate = 60;
constexpr float FrameTimeSmoothing = 0.1f;
constexpr Platform::Color LabelColor{1, 1, 1.5f};

constexpr struct {
    float Brightness;
    double Seconds;
} FlashSteps[] = {{2, 0.1}, {1, 0.05}, {2, 0.15}};

}  // namespace

void Lightening::Describe(Platform::FieldTable<Lightening>& table) {
    table.Field("FlashInbetween", &Lightening::FlashInbetween);
}

void Lightening::OnWake() {
    Platform::Application::TargetFrameRate = FrameRate;
}

void Lightening::OnStart() {
    m_ambient = Graphics::AmbientLight();
    m_timer = 0;
}

void Lightening::OnUpdate() {
    // Moves a tenth of the way to the newest frame time: from 0, steady 16 ms frames give 1.6,
    // then 3.04 ms. Unscaled time keeps slow motion out of the reading.
    m_smoothedFrameTime += (Time::UnscaledDeltaTime() - m_smoothedFrameTime) * FrameTimeSmoothing;
    m_timer += Time::DeltaTime();
    if (m_timer > FlashInbetween) {
        // An unfinished flash is stopped first, or two tasks would set the light in turn.
        m_flash.Stop();
        m_flash = StartTask(Flash());
        m_timer = 0;
    }
    ShowFrameTime();
}

Platform::Task Lightening::Flash() {
    for (const auto& step : FlashSteps) {
        // Scales the stored light, not the current one, so flashes do not add up. The middle step,
        // at normal brightness for 0.05 s, parts the two flashes.
        Graphics::SetAmbientLight(m_ambient * step.Brightness);
        co_await Platform::WaitSeconds(step.Seconds);
    }
    Graphics::SetAmbientLight(m_ambient);
}

void Lightening::ShowFrameTime() const {
    const std::string text =
        fmt::format("{} ms ({} fps)", Platform::Text::FromFloat(m_smoothedFrameTime * 1000, "0.0"),
                    Platform::Text::FromFloat(1 / m_smoothedFrameTime, "0"));
    // Two percent of the screen's height, rounded down: 1080 gives 21.
    const int fontSize = 2 * Platform::Screen::Height() / 100;
    Platform::Ui::ScreenLabel::Show(text, static_cast<float>(fontSize), LabelColor);
}

}  // namespace QELM::Engine
