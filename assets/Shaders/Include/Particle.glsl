// A particle's colour times _Color, in a shape that a keyword chooses: GLOW, DISC, RING, PUFF or
// TEXTURED (_MainTex). With none it is the bare quad or mesh. LIT dims it with the daylight.

#include "Lighting.glsl"

uniform sampler2D _MainTex;
uniform vec4 _Color;

VARYING vec2 v_uv;
VARYING vec4 v_color;
VARYING float v_variation;

#ifdef VERTEX
in vec4 particleColor;
in vec4 particleLife;

void main() {
    vec3 position = ObjectToWorld(a_position);
    v_uv = a_uv0;
    v_color = a_color * particleColor * _Color;
    v_variation = particleLife.y;
#ifdef LIT
    vec3 normal = normalize(ObjectToWorldNormal(a_normal) + vec3(0.0, 0.5, 0.0));
    v_color.rgb *= FillLight(position, normal) + SunLight(normal);
#endif
    gl_Position = WorldToClip(position);
}
#else
void main() {
    vec2 point = v_uv * 2.0 - 1.0;
    float radius = length(point);
    fragColor = v_color;
#if defined(TEXTURED)
    fragColor *= texture(_MainTex, v_uv);
#elif defined(GLOW)
    float nearness = max(1.0 - radius, 0.0);
    fragColor.a *= nearness * nearness * (3.0 - 2.0 * nearness);
#elif defined(DISC)
    fragColor.a *= 1.0 - smoothstep(0.7, 1.0, radius);
#elif defined(RING)
    fragColor.a *= smoothstep(0.6, 0.85, radius) * (1.0 - smoothstep(0.85, 1.0, radius));
#elif defined(PUFF)
    vec2 waves = sin(point * 5.0 + point.yx * 2.0 + v_variation * vec2(40.0, 71.0));
    fragColor.a *= 1.0 - smoothstep(0.55, 0.88, radius + 0.06 * (waves.x + waves.y));
    fragColor.rgb *= 0.92 + 0.1 * point.y;
#endif
}
#endif
