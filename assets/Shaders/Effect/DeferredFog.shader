// Fog that thickens with the distance from the camera. The background stays clear.
@default _FogColor 0.7 0.75 0.8 1
@default _FogDensity 0.02
#include "Blit.glsl"

@fragment
uniform sampler2D _MainTexDepth;
uniform vec4 _FrustumCorners[4];
uniform vec4 _FogColor;
uniform float _FogDensity;

// How far ahead a value of the depth buffer lies, as a share of the far plane's distance.
float ShareOfFar(float depth) {
    float near = _ClipPlanes.x;
    float far = _ClipPlanes.y;
    return _ClipPlanes.z > 0.5 ? mix(near / far, 1.0, depth) : near / mix(far, near, depth);
}

void main() {
    vec3 toFarPlane = mix(mix(_FrustumCorners[0].xyz, _FrustumCorners[1].xyz, v_uv.x),
                          mix(_FrustumCorners[2].xyz, _FrustumCorners[3].xyz, v_uv.x), v_uv.y);
    float depth = texture(_MainTexDepth, v_uv).r;
    float fog = depth < 1.0 ? 1.0 - exp(-_FogDensity * length(toFarPlane) * ShareOfFar(depth)) : 0.0;
    fragColor = vec4(mix(Neighbour(vec2(0.0)), _FogColor.rgb, fog), 1.0);
}
