// The one lighting model of the game, cheap enough to run per vertex:
//     albedo * (FillLight(position, normal) + SunLight(normal) * SunVisibility(...))
// Level ground under a white sun at noon comes out a little brighter than its albedo.

#include "Common.glsl"

uniform vec4 _AmbientLight;
uniform vec3 _ToSun;
uniform vec4 _SunColor; // w is 1 when the sun casts shadows.
uniform vec4 _PointLights[4]; // Position and range.
uniform vec4 _PointLightColors[4];
uniform int _PointLightCount;

const float NoonAmbient = 0.45;

// The sky, brighter from above, and the point lights.
vec3 FillLight(vec3 position, vec3 normal) {
    vec3 light = _AmbientLight.rgb * (1.4 + 0.2 * normal.y);
    for (int i = 0; i < _PointLightCount; ++i) {
        vec3 toLight = _PointLights[i].xyz - position;
        float reach = max(1.0 - length(toLight) / _PointLights[i].w, 0.0);
        float facing = max(dot(normal, normalize(toLight)), 0.0);
        light += _PointLightColors[i].rgb * reach * reach * facing;
    }
    return light;
}

// Weather and night only change the ambient light, so the sun dims along with it.
vec3 SunLight(vec3 normal) {
    float daylight = min(Luminance(_AmbientLight.rgb) / NoonAmbient, 1.0);
    return _SunColor.rgb * (0.47 * daylight * daylight * max(dot(normal, _ToSun), 0.0));
}
