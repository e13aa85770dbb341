// Scenery: vertex colour times _Color, lit per vertex and shaded by the static shadow map.
// TEXTURED multiplies by _MainTex as well.
@type Opaque
@default _Color 1 1 1 1
#include "Shadow.glsl"

uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _Emission;

VARYING vec3 v_filled;
VARYING vec3 v_sunlit;
VARYING vec3 v_shadow;
VARYING vec2 v_uv;

@vertex
void main() {
    vec3 position = ObjectToWorld(a_position);
    vec3 normal = ObjectToWorldNormal(a_normal);
    vec3 albedo = a_color.rgb * _Color.rgb;
    v_filled = albedo * FillLight(position, normal) + _Emission.rgb;
    v_sunlit = albedo * SunLight(normal);
    v_shadow = ShadowCoordinates(position, normal);
    v_uv = a_uv0;
    gl_Position = WorldToClip(position);
}

@fragment
void main() {
    fragColor = vec4(v_filled + v_sunlit * SunVisibility(v_shadow), 1.0);
#ifdef TEXTURED
    fragColor.rgb *= texture(_MainTex, v_uv).rgb;
#endif
}
