/*
 * Keeps the list of enabled lights and writes them into the shader globals. OnEnable and OnDisable
 * maintain the list; its order decides which directional light is the sun and which point lights
 * get a place.
 */
#include "platform/render/Light.h"

#include <algorithm>
#include <array>

namespace Platform {
namespace {

std::vector<Light*>& EnabledLights() {
    static std::vector<Light*> lights;
    return lights;
}

Vector3 RadianceOf(const Light& light) {
    return Vector3(light.Color.ToVector()) * light.Intensity;
}

}  // namespace

void Light::Describe(FieldTable<Light>& table) {
    table.Field("Type", &Light::Type)
        .Field("Color", &Light::Color)
        .Field("Intensity", &Light::Intensity)
        .Field("Range", &Light::Range)
        .Field("Shadows", &Light::Shadows);
}

Light* Light::Sun() {
    const auto sun = std::ranges::find(EnabledLights(), LightType::Directional, &Light::Type);
    return sun != EnabledLights().end() ? *sun : nullptr;
}

void Light::Publish(PropertyBlock& globals) {
    const Light* sun = Sun();
    // Points from the scene towards the light, hence the minus. Without a sun the direction is up
    // and the colour below is zero.
    globals.SetVector("_ToSun", Vector4(sun ? -sun->GetTransform().Forward() : Direction::Up, 0));
    globals.SetVector("_SunColor", sun ? Vector4(RadianceOf(*sun), sun->Shadows) : Vector4(0));

    std::array<Vector4, MaxPointLights> places;
    std::array<Vector4, MaxPointLights> colors;
    size_t count = 0;
    for (const Light* light : EnabledLights()) {
        // Once the places are full, point lights enabled later are left out. Lights without a
        // positive range take no place.
        if (light->Type == LightType::Point && light->Range > 0 && count < MaxPointLights) {
            places[count] = Vector4(light->GetTransform().Position(), light->Range);
            colors[count++] = Vector4(RadianceOf(*light), 0);
        }
    }
    globals.SetVectorArray("_PointLights", places);
    globals.SetVectorArray("_PointLightColors", colors);
    // Tells how many entries at the front of both arrays were filled.
    globals.SetInt("_PointLightCount", static_cast<int>(count));
}

void Light::OnEnable() {
    EnabledLights().push_back(this);
}

void Light::OnDisable() {
    std::erase(EnabledLights(), this);
}

}  // namespace Platform
