// What the ground and all that lies on it share: lighting, and textures that run on across tiles.

#include "Shadow.glsl"

VARYING vec3 v_fill;
VARYING vec3 v_sun;
VARYING vec3 v_shadow;
VARYING vec3 v_position;

#ifdef VERTEX
void PlaceGroundVertex() {
    vec3 normal = ObjectToWorldNormal(a_normal);
    v_position = ObjectToWorld(a_position);
    v_fill = FillLight(v_position, normal);
    v_sun = SunLight(normal);
    v_shadow = ShadowCoordinates(v_position, normal);
    gl_Position = WorldToClip(v_position);
}
#else
// A texture spans eight tiles, which makes a texel about a pixel: no need to pay for mipmaps.
vec3 GroundTexture(sampler2D picture) {
    return textureLod(picture, v_position.xz * 0.125, 0.0).rgb;
}

vec3 GroundLight(vec3 sun) {
    return v_fill + sun * SunVisibility(v_shadow);
}
#endif

// From 0 to 1 and back in each unit.
vec2 Zigzag(vec2 x) {
    return abs(fract(x) * 2.0 - 1.0);
}
