#pragma once

#include <string>
#include <vector>

#include "animation/weather/WeatherParticleMeshGenerator.h"
#include "platform/render/Camera.h"

namespace QM_WeatherSystem {

// Both are numbered as in a level's weather settings.
enum class TimeOfTheDay { Noon = 0, Night = 1, Underground = 2 };
enum class WeatherState { Normal = 0, Rain = 1, Snow = 2, HeadWave = 3 };

/// Gives a scene its time of day and its weather: the ambient light, the sky behind the map, the
/// clouds in it, and rain or snow. One a scene; it does nothing unless it is told to.
class WeatherManager : public Platform::Component {
public:
    using Color = Platform::Color;
    using Task = Platform::Task;
    using Effect = Platform::Handle<WeatherParticleMeshGenerator>;

    static inline std::string RainPrefabPath = "Assets/BakedAssets/Weather/rain.prefab";
    static inline std::string RipplePrefabPath = "Assets/BakedAssets/Weather/ripple.prefab";
    static inline std::string SnowPrefabPath = "Assets/BakedAssets/Weather/snow.prefab";
    static inline std::string CloudPrefabPath =
        "Assets/Bundles/Terrain/Prefabs/Effect/vfx_cloud_In_background.prefab";

    static void Describe(Platform::FieldTable<WeatherManager>& table);

    /// The scene's manager, made on an object "Weather" if there is none.
    static WeatherManager& FindOrCreate();

    // Both tasks run on their caller, and end early if the manager is destroyed. An effect that
    // cannot be loaded is logged, and the weather does without it.

    /// Stores the flags, then goes on as the other does.
    Task LoadDataAndInit(int timeOfDay, int weather, bool hasRain, bool hasSnow, bool hasCloud);

    /// Loads the effects that the flags allow and that are not there yet, sets the time of day at
    /// once, and lets the weather set in.
    Task LoadWeatherParticlePrefabsAndInitWeather(int timeOfDay, int weather);

    /// Without a fade, and ending those that run. Underground leaves the colours as they are.
    void InitTimeOfTheDay(TimeOfTheDay time);

    // Each does nothing without its effect. Only at noon do the colours follow the weather.
    void StartRaining();
    void StopRaining();
    void StartSnowing();
    void StopSnowing();

    void ChangeToDay();
    void ChangeToNight();

    // Each starts the fades to one set of colours.
    void ChangeToDayNormalColorSetting();
    void ChangeToDayRainColorSetting();
    void ChangeToDaySnowColorSetting();
    void ChangeToNightColorSetting();

    Task ChangeAmbientLight(Color destColor, float totalTime);
    Task ChangeBackgroundColor(Color destColor, float totalTime);
    Task ChangeCloudColor(Color destColor, float totalTime);

    Color AmbientNoon{0.45f, 0.45f, 0.45f};
    Color AmbientNight{0.2f, 0.25f, 0.55f};
    Color AmbientRain{0.31f, 0.31f, 0.31f, 0.31f};
    Color AmbientSnow{0.28f, 0.48f, 0.62f};
    Color BackgroundNoon{0.17f, 0.67f, 1};
    Color BackgroundNight{0.16f, 0.17f, 0.27f};
    Color BackgroundRain{0.6f, 0.66f, 0.7f};
    Color BackgroundSnow{0.64f, 0.94f, 1};
    Color CloudNoon = Color::White;
    Color CloudNight{0.3f, 0.3f, 0.4f};
    Color CloudRain{0.69f, 0.69f, 0.745f};
    Color CloudSnow = Color::White;

    /// Whose background is the sky; the main camera unless it is set by the end of the load.
    Platform::Handle<Platform::Camera> Cam;

    /// Seconds of every colour fade.
    float DayNightChangeTime = 4;

    TimeOfTheDay CurrentTimeOfTheDay = TimeOfTheDay::Noon;
    WeatherState CurrentWeatherState = WeatherState::Normal;

    Effect RainController;
    Effect RippleController;
    Effect SnowController;
    Platform::Handle<Platform::ParticleSystem> CloudParticle;

    /// What the level allows.
    bool HasRain = true;
    bool HasSnow = true;
    bool HasCloud = true;

private:
    static void DescribeColors(Platform::FieldTable<WeatherManager>& table);

    Effect AdoptEffect(Platform::SceneObject& instance);
    void AdoptClouds(Platform::SceneObject& instance);
    void StartWeather(WeatherState weather);

    /// Enters a state. Colour fades end where they stand; the emission of an effect that the caller
    /// does not start or stop is left to go on fading out.
    void Enter(WeatherState weather);
    void StartEffect(const Effect& effect, float seconds);
    void StopEffect(const Effect& effect, float seconds, float lingerSeconds = 0);
    void ReplaceEmissionFade(const Effect& effect, Task fade);

    void FadeToDayColors();
    void FadeTo(const Color& ambient, const Color& background, const Color& cloud);
    void StopColorFades();

    std::vector<Platform::TaskHandle> m_colorFades;
    std::vector<std::pair<Effect, Platform::TaskHandle>> m_emissionFades;
};

}  // namespace QM_WeatherSystem
