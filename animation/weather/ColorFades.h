#pragma once

#include "platform/render/Camera.h"
#include "platform/render/particles/ParticleSystem.h"

/// The three colours that make a level's mood, each faded from what it is now, a step a frame.
/// A fade whose camera or clouds are absent, or go away, changes nothing.
namespace QM_WeatherSystem::ColorFades {

/// Jumps when the two colours are equally bright.
Platform::Task Ambient(Platform::Color destination, float seconds);

Platform::Task Background(Platform::Handle<Platform::Camera> camera, Platform::Color destination,
                          float seconds);

/// Every colour key of the clouds' gradient takes the one colour; their alpha stays.
Platform::Task Clouds(Platform::Handle<Platform::ParticleSystem> clouds,
                      Platform::Color destination, float seconds);

/// The same at once.
void TintClouds(Platform::ParticleSystem* clouds, const Platform::Color& color);

}  // namespace QM_WeatherSystem::ColorFades
