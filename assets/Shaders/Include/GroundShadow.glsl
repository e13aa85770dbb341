// A model's shadow, flattened along the sun's rays onto the ground at height 0.

#include "Lighting.glsl"

VARYING vec4 v_shade;

#ifdef VERTEX
uniform float _shadowHeightOffset;
uniform float _shadowLightOffset;

in vec4 tintColor;

void CastShadow(vec3 position) {
    // A sun on the horizon would draw shadows across the whole map.
    float sunHeight = max(_ToSun.y + _shadowLightOffset, 0.35);
    vec2 ground = position.xz - _ToSun.xz * (max(position.y, 0.0) / sunHeight);
    gl_Position = WorldToClip(vec3(ground.x, _shadowHeightOffset, ground.y));

    // As dark as the scenery's shadows by day; by night still enough to tie a unit to the ground.
    float sun = Luminance(SunLight(vec3(0.0, 1.0, 0.0)));
    float share = sun / (sun + 1.45 * Luminance(_AmbientLight.rgb) + 0.001);
    v_shade = vec4(0.02, 0.03, 0.08, clamp(share, 0.2, 0.4) * min(tintColor.a, 1.0));
}
#endif
