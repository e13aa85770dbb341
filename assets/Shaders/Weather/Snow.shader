// A field of round flakes, each swaying in its own time.
@queue Transparent 10
@blend SrcAlpha OneMinusSrcAlpha
@zwrite Off
@cull Off
@default _Color 1 1 1 1
#include "Common.glsl"

uniform vec4 _Color;

VARYING vec2 v_point;
VARYING vec4 v_color;

@vertex
in vec4 particleColor;
in vec4 particleLife;

void main() {
    float phase = float(gl_VertexID / 4) * 2.4 + particleLife.y * 40.0;
    vec3 sway = 0.25 * sin(vec3(1.3, 0.0, 0.9) * _Time + vec3(1.0, 1.7, 2.3) * phase);
    v_point = a_uv0 * 2.0 - 1.0;
    v_color = particleColor * _Color;
    gl_Position = WorldToClip(ObjectToWorld(a_position) + sway);
}

@fragment
void main() {
    // Flakes stand upright and are seen from above: narrowing them makes them look round.
    float radius = length(v_point * vec2(1.5, 1.0));
    fragColor = vec4(v_color.rgb, v_color.a * (1.0 - smoothstep(0.5, 1.0, radius)));
}
