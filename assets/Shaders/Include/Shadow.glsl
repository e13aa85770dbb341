// Reads the static shadow map. Its one channel holds nearness to the sun, so black means that
// nothing casts a shadow.

#include "Lighting.glsl"

uniform sampler2D _ShadowMap;
uniform mat4 _ShadowVMatrix;
uniform mat4 _ShadowVPMatrix;
uniform float _OneOverFarPlane;

// For the vertex stage: the place in the map, and the point's own nearness.
vec3 ShadowCoordinates(vec3 position, vec3 normal) {
    // Looking up a little off the surface keeps slopes from shadowing themselves.
    vec4 point = vec4(position + normal * 0.06, 1.0);
    vec2 place = (_ShadowVPMatrix * point).xy * vec2(0.5, -0.5) + 0.5;
    return vec3(place, 1.0 - (_ShadowVMatrix * point).z * _OneOverFarPlane);
}

// From 0 in shadow to 1 in the open.
float SunVisibility(vec3 coordinates) {
    // The map has only 256 levels: a caster counts from about one level away, fully from three.
    float gap = (texture(_ShadowMap, coordinates.xy).r - coordinates.z) * 255.0;
    vec2 fromCenter = abs(coordinates.xy - 0.5);
    float inside = step(max(fromCenter.x, fromCenter.y), 0.5);
    return 1.0 - clamp(gap * 0.5 - 0.4, 0.0, 1.0) * inside * _SunColor.w;
}
