/*
 * Registers the weather manager and its mesh generator with the platform, after the render types.
 */
#include "animation/weather/WeatherTypes.h"

#include "animation/weather/WeatherManager.h"
#include "platform/render/RenderTypes.h"

namespace QM_WeatherSystem {

void RegisterWeatherTypes() {
    Platform::RegisterRenderTypes();
    Platform::RegisterTypes<WeatherManager, WeatherParticleMeshGenerator>();
}

}  // namespace QM_WeatherSystem
