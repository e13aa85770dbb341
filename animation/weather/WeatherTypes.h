#pragma once

namespace QM_WeatherSystem {

/// Makes the weather's components known to templates and scripts.
void RegisterWeatherTypes();

}  // namespace QM_WeatherSystem
