/*
 * Fades the ambient light, a camera's background and the clouds through one shared inner task,
 * which blends linearly and hands each blend to a callback. The outer tasks step it once a frame.
 * Each reads its start colour when it begins, so it goes on from whatever an earlier fade had
 * reached.
 */
#include "animation/weather/ColorFades.h"

#include "platform/core/Time.h"
#include "platform/render/Graphics.h"

namespace QM_WeatherSystem::ColorFades {
namespace {

using Platform::Color;
using Platform::NextFrame;
using Platform::Task;

float GreyValue(const Color& color) {
    return 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
}

Task Fade(Color from, Color to, float seconds, std::function<void(const Color&)> apply) {
    for (float elapsed = 0; elapsed < seconds;) {
        // After 1 of 4 seconds the blend is a quarter of the way. Zero seconds skip the loop, and
        // with it the division, and go straight to the final colour.
        apply(Lerp(from, to, elapsed / seconds));
        elapsed += Platform::Time::DeltaTime();
        co_await NextFrame();
    }
    apply(to);
}

}  // namespace

Task Ambient(Color destination, float seconds) {
    const Color start = Platform::Graphics::AmbientLight();
    if (GreyValue(start) == GreyValue(destination)) {
        Platform::Graphics::SetAmbientLight(destination);
    } else {
        Task fade = Fade(start, destination, seconds, Platform::Graphics::SetAmbientLight);
        while (fade.Step()) {
            co_await NextFrame();
        }
    }
    co_await NextFrame();
}

Task Background(Platform::Handle<Platform::Camera> camera, Color destination, float seconds) {
    if (camera) {
        Task fade = Fade(camera->BackgroundColor, destination, seconds,
                         [&](const Color& color) { camera->BackgroundColor = color; });
        // The camera is checked before the step because the callback dereferences it.
        while (camera && fade.Step()) {
            co_await NextFrame();
        }
    }
    co_await NextFrame();
}

Task Clouds(Platform::Handle<Platform::ParticleSystem> clouds, Color destination, float seconds) {
    if (!clouds || !clouds->ColorOverLifetime || clouds->ColorOverLifetime->ColorKeys.empty()) {
        co_await NextFrame();
        co_return;
    }
    Task fade = Fade(clouds->ColorOverLifetime->ColorKeys.front().Color, destination, seconds,
                     [&](const Color& color) { TintClouds(clouds, color); });
    while (fade.Step()) {
        co_await NextFrame();
    }
}

// Clouds calls this at each step, so the check also covers clouds that vanish during a fade.
void TintClouds(Platform::ParticleSystem* clouds, const Color& color) {
    if (clouds && clouds->ColorOverLifetime) {
        clouds->ColorOverLifetime->Tint(color);
    }
}

}  // namespace QM_WeatherSystem::ColorFades
