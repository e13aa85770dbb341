/*
 * Keeps a time of day and a weather state, and turns changes of either into colour fades and
 * particle effects. Loading comes first: it fills the effect handles one after the other, then
 * sets the time of day, then starts the weather. The start and stop methods check the current
 * state, enter the new one and replace the emission fades of the effects concerned. Running fades
 * are kept in two lists, one for colours and one for emission, so that a change of weather can end
 * the colour fades without cutting off an effect that is still dying away.
 */
#include "animation/weather/WeatherManager.h"

#include "animation/weather/ColorFades.h"
#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/render/Graphics.h"
#include "platform/scene/Template.h"

namespace QM_WeatherSystem {
namespace {

using Platform::SceneObject;
using Platform::Task;

constexpr float QuickStopSeconds = 1;

/// Long enough for the last flakes to reach the ground.
constexpr float SnowLingerSeconds = 5;

/// Long enough for the sky to be full of clouds when the level is first seen.
constexpr float CloudHeadStartSeconds = 12;

/// Hands a new copy of the template to `adopt`, unless it fails to load or `owner` is gone by then.
Task LoadInstance(Platform::Handle<WeatherManager> owner, std::string address,
                  std::function<void(SceneObject&)> adopt) {
    const auto request = Platform::Assets::LoadAsync<Platform::Template>(address);
    co_await request;
    // A failed load ends here with a log entry, and the effect's handle stays empty, which the
    // start and stop methods test for.
    if (!request.Result()) {
        Platform::Log::Error("The weather goes without an effect. {}", request.Failure());
    } else if (owner) {
        adopt(request.Result()->Instantiate());
    }
}

/// The first T of an instance. An instance without one is of no use, and is destroyed.
template <typename T>
T* PartOf(SceneObject& instance) {
    // Inactive children are searched too, so a template may be stored with its effect switched
    // off.
    T* part = instance.GetComponentInChildren<T>(Platform::Inactive::Include);
    if (!part) {
        Platform::Log::Error("The weather effect \"{}\" has no {}.", instance.Name(),
                             Platform::TypeOf<T>().Name);
        Platform::Destroy(instance);
    }
    return part;
}

}  // namespace

void WeatherManager::Describe(Platform::FieldTable<WeatherManager>& table) {
    DescribeColors(table);
    table.Field("Cam", &WeatherManager::Cam)
        .Field("DayNightChangeTime", &WeatherManager::DayNightChangeTime)
        .Field("CurrentTimeOfTheDay", &WeatherManager::CurrentTimeOfTheDay)
        .Field("CurrentWeatherState", &WeatherManager::CurrentWeatherState)
        .Field("RainController", &WeatherManager::RainController)
        .Field("RippleController", &WeatherManager::RippleController)
        .Field("SnowController", &WeatherManager::SnowController)
        .Field("CloudParticle", &WeatherManager::CloudParticle)
        .Field("HasRain", &WeatherManager::HasRain)
        .Field("HasSnow", &WeatherManager::HasSnow)
        .Field("HasCloud", &WeatherManager::HasCloud);
}

void WeatherManager::DescribeColors(Platform::FieldTable<WeatherManager>& table) {
    table.Field("AmbientNoon", &WeatherManager::AmbientNoon)
        .Field("AmbientNight", &WeatherManager::AmbientNight)
        .Field("AmbientRain", &WeatherManager::AmbientRain)
        .Field("AmbientSnow", &WeatherManager::AmbientSnow)
        .Field("BackgroundNoon", &WeatherManager::BackgroundNoon)
        .Field("BackgroundNight", &WeatherManager::BackgroundNight)
        .Field("BackgroundRain", &WeatherManager::BackgroundRain)
        .Field("BackgroundSnow", &WeatherManager::BackgroundSnow)
        .Field("CloudNoon", &WeatherManager::CloudNoon)
        .Field("CloudNight", &WeatherManager::CloudNight)
        .Field("CloudRain", &WeatherManager::CloudRain)
        .Field("CloudSnow", &WeatherManager::CloudSnow);
}

WeatherManager& WeatherManager::FindOrCreate() {
    WeatherManager* found = SceneObject::FindComponent<WeatherManager>();
    return found ? *found : SceneObject::Create("Weather").AddComponent<WeatherManager>();
}

Task WeatherManager::LoadDataAndInit(int timeOfDay, int weather, bool hasRain, bool hasSnow,
                                     bool hasCloud) {
    // The flags must be stored before the load begins, since it reads them from the members.
    HasRain = hasRain;
    HasSnow = hasSnow;
    HasCloud = hasCloud;
    co_await LoadWeatherParticlePrefabsAndInitWeather(timeOfDay, weather);
}

Task WeatherManager::LoadWeatherParticlePrefabsAndInitWeather(int timeOfDay, int weather) {
    // The manager can be destroyed during any wait below. This handle then becomes empty, and it
    // is tested before members are touched again.
    const Platform::Handle self(this);
    // The entries refer to the members themselves: each flag is read when its turn comes, and the
    // loaded effect lands directly in its controller. Rain and ripples share one flag.
    const std::tuple<const bool&, Effect&, const std::string&> effects[] = {
        {HasRain, RainController, RainPrefabPath},
        {HasRain, RippleController, RipplePrefabPath},
        {HasSnow, SnowController, SnowPrefabPath},
    };
    for (const auto& [isAllowed, effect, address] : effects) {
        // Effects already present are skipped, so a second call loads only what is missing and
        // tries again what failed before.
        if (isAllowed && !effect) {
            Task load = LoadInstance(self, address, [this, &effect = effect](SceneObject& made) {
                effect = AdoptEffect(made);
            });
            co_await std::move(load);
        }
        if (!self) {
            co_return;
        }
    }

    // An effect from an earlier call may still be running although the level no longer allows it.
    // Stopping it also brings the state back to Normal, from which other weather can start.
    if (!HasRain) {
        StopRaining();
    }
    if (!HasSnow) {
        StopSnowing();
    }
    co_await Platform::NextFrame();

    if (self && HasCloud && !CloudParticle) {
        Task load =
            LoadInstance(self, CloudPrefabPath, [this](SceneObject& made) { AdoptClouds(made); });
        co_await std::move(load);
    }
    if (self) {
        Cam = Cam ? Cam.Get() : Platform::Camera::Main();
        // The time of day has to be set before the weather, because Enter looks at it to decide on
        // a fade. With time 0 and weather 1 the noon colours appear at once and then fade to those
        // of rain; with time 1 the night colours stay while the rain sets in.
        InitTimeOfTheDay(static_cast<TimeOfTheDay>(timeOfDay));
        StartWeather(static_cast<WeatherState>(weather));
    }
}

// The effect waits inactive under the manager until StartEffect activates it. An instance without
// a generator yields an empty handle.
WeatherManager::Effect WeatherManager::AdoptEffect(SceneObject& instance) {
    auto* effect = PartOf<WeatherParticleMeshGenerator>(instance);
    if (effect) {
        effect->GetTransform().SetParent(&GetTransform());
        effect->Owner().SetActive(false);
    }
    return effect;
}

void WeatherManager::AdoptClouds(SceneObject& instance) {
    CloudParticle = PartOf<Platform::ParticleSystem>(instance);
    if (CloudParticle) {
        // When the particle system hangs below another object, that parent is moved along with it;
        // otherwise the system sits on the instance's own root, which is moved instead.
        Platform::Transform* holder = CloudParticle->GetTransform().Parent();
        (holder ? *holder : instance.GetTransform()).SetParent(&GetTransform());
        CloudParticle->Owner().SetActive(true);
        // The simulation runs ahead before playback starts, so the clouds begin 12 seconds into
        // their course.
        CloudParticle->Simulate(CloudHeadStartSeconds);
        CloudParticle->Play();
    }
}

// Normal and HeadWave have no effect to start.
void WeatherManager::StartWeather(WeatherState weather) {
    if (weather == WeatherState::Snow) {
        StartSnowing();
    } else if (weather == WeatherState::Rain) {
        StartRaining();
    }
}

void WeatherManager::InitTimeOfTheDay(TimeOfTheDay time) {
    // A fade left running would overwrite the colours set below in its next step.
    StopColorFades();
    const bool isNight = time == TimeOfTheDay::Night;
    if (isNight || time == TimeOfTheDay::Noon) {
        Platform::Graphics::SetAmbientLight(isNight ? AmbientNight : AmbientNoon);
        if (Cam) {
            Cam->BackgroundColor = isNight ? BackgroundNight : BackgroundNoon;
        }
    }
    if (isNight && HasCloud) {
        ColorFades::TintClouds(CloudParticle, CloudNight);
    }
    CurrentTimeOfTheDay = time;
}

void WeatherManager::StartRaining() {
    // This has to be remembered before Enter overwrites the state. Rain can start from Normal or
    // Snow; a call during Rain or HeadWave changes nothing.
    const bool wasSnowing = CurrentWeatherState == WeatherState::Snow;
    if (!RainController || (!wasSnowing && CurrentWeatherState != WeatherState::Normal)) {
        return;
    }
    Enter(WeatherState::Rain);
    StartEffect(RainController, RainController->GradulTime);
    // Ripples take the rain's time, not their own, so both grow together. They are optional:
    // StartEffect passes over an empty handle, whereas rain without its controller does not start
    // at all.
    StartEffect(RippleController, RainController->GradulTime);
    if (wasSnowing) {
        // Snow is gone after 1 second while the rain is still building up, 10 seconds by default.
        StopEffect(SnowController, QuickStopSeconds);
    }
}

void WeatherManager::StopRaining() {
    if (RainController && CurrentWeatherState == WeatherState::Rain) {
        // The state changes at once, though the drops take another second to fade, so new weather
        // can be started in the meantime.
        Enter(WeatherState::Normal);
        StopEffect(RainController, QuickStopSeconds);
        StopEffect(RippleController, QuickStopSeconds);
    }
}

void WeatherManager::StartSnowing() {
    const bool wasRaining = CurrentWeatherState == WeatherState::Rain;
    if (!SnowController || (!wasRaining && CurrentWeatherState != WeatherState::Normal)) {
        return;
    }
    Enter(WeatherState::Snow);
    StartEffect(SnowController, SnowController->GradulTime);
    if (wasRaining) {
        StopEffect(RainController, QuickStopSeconds);
        StopEffect(RippleController, QuickStopSeconds);
    }
}

void WeatherManager::StopSnowing() {
    if (SnowController && CurrentWeatherState == WeatherState::Snow) {
        Enter(WeatherState::Normal);
        // With the default of 10 seconds the emission fades for 10, and the object stays active
        // for 5 more, 15 in all.
        StopEffect(SnowController, SnowController->GradulTime, SnowLingerSeconds);
    }
}

void WeatherManager::Enter(WeatherState weather) {
    // The state must be set before the fades are chosen, as FadeToDayColors picks the colours by
    // it.
    CurrentWeatherState = weather;
    StopColorFades();
    if (CurrentTimeOfTheDay == TimeOfTheDay::Noon) {
        FadeToDayColors();
    }
}

void WeatherManager::StartEffect(const Effect& effect, float seconds) {
    if (effect) {
        effect->Owner().SetActive(true);
        ReplaceEmissionFade(effect, effect->GraduallyStart(seconds));
    }
}

void WeatherManager::StopEffect(const Effect& effect, float seconds, float lingerSeconds) {
    if (effect) {
        ReplaceEmissionFade(effect, effect->GraduallyStop(seconds, lingerSeconds));
    }
}

// Keeps one fade for each effect. Without the stop, an older GraduallyStop would go on lowering
// the rate and at last deactivate an effect that has just been started again. The same sweep drops
// entries of other effects whose tasks have finished.
void WeatherManager::ReplaceEmissionFade(const Effect& effect, Task fade) {
    std::erase_if(m_emissionFades, [&](const auto& running) {
        if (running.first.Get() == effect.Get()) {
            running.second.Stop();
        }
        return running.second.IsDone();
    });
    m_emissionFades.emplace_back(effect, StartTask(std::move(fade)));
}

void WeatherManager::ChangeToDay() {
    // The exchange stores the new time and yields the old one, so a second call in a row starts no
    // further fades.
    if (std::exchange(CurrentTimeOfTheDay, TimeOfTheDay::Noon) != TimeOfTheDay::Noon) {
        FadeToDayColors();
    }
}

void WeatherManager::ChangeToNight() {
    if (std::exchange(CurrentTimeOfTheDay, TimeOfTheDay::Night) != TimeOfTheDay::Night) {
        ChangeToNightColorSetting();
    }
}

void WeatherManager::FadeToDayColors() {
    switch (CurrentWeatherState) {
        case WeatherState::Normal: ChangeToDayNormalColorSetting(); break;
        case WeatherState::Rain: ChangeToDayRainColorSetting(); break;
        case WeatherState::Snow: ChangeToDaySnowColorSetting(); break;
        // This state has no colours of its own, so the present ones stay.
        case WeatherState::HeadWave: break;
    }
}

void WeatherManager::ChangeToDayNormalColorSetting() {
    FadeTo(AmbientNoon, BackgroundNoon, CloudNoon);
}

void WeatherManager::ChangeToDayRainColorSetting() {
    FadeTo(AmbientRain, BackgroundRain, CloudRain);
}

void WeatherManager::ChangeToDaySnowColorSetting() {
    FadeTo(AmbientSnow, BackgroundSnow, CloudSnow);
}

void WeatherManager::ChangeToNightColorSetting() {
    FadeTo(AmbientNight, BackgroundNight, CloudNight);
}

void WeatherManager::FadeTo(const Color& ambient, const Color& background, const Color& cloud) {
    // Finished fades are dropped first, so the list does not grow with each change of colours.
    std::erase_if(m_colorFades, std::mem_fn(&Platform::TaskHandle::IsDone));
    m_colorFades.push_back(StartTask(ChangeAmbientLight(ambient, DayNightChangeTime)));
    m_colorFades.push_back(StartTask(ChangeBackgroundColor(background, DayNightChangeTime)));
    if (HasCloud) {
        m_colorFades.push_back(StartTask(ChangeCloudColor(cloud, DayNightChangeTime)));
    }
}

void WeatherManager::StopColorFades() {
    // The list is emptied by the exchange, so fades started afterwards, as in Enter, go into a
    // fresh one.
    for (const Platform::TaskHandle& fade : std::exchange(m_colorFades, {})) {
        fade.Stop();
    }
}

Task WeatherManager::ChangeAmbientLight(Color destColor, float totalTime) {
    return ColorFades::Ambient(destColor, totalTime);
}

Task WeatherManager::ChangeBackgroundColor(Color destColor, float totalTime) {
    // The task gets its own handle to the camera, so assigning another to Cam affects only later
    // fades.
    return ColorFades::Background(Cam, destColor, totalTime);
}

Task WeatherManager::ChangeCloudColor(Color destColor, float totalTime) {
    return ColorFades::Clouds(CloudParticle, destColor, totalTime);
}

}  // namespace QM_WeatherSystem
