// A field of rings that widen and fade, each starting a little sooner or later than the next.
@queue Transparent -10
@blend SrcAlpha OneMinusSrcAlpha
@zwrite Off
@default _Color 1 1 1 1
#include "Common.glsl"

uniform vec4 _Color;

VARYING vec2 v_point;
VARYING float v_radius;

@vertex
in vec4 particleLife;

void main() {
    float delay = fract(float(gl_VertexID / 4) * 0.618);
    v_radius = clamp(particleLife.x * 2.0 - delay, 0.0, 1.0);
    v_point = a_uv0 * 2.0 - 1.0;
    gl_Position = ObjectToClip(a_position);
}

@fragment
void main() {
    float ring = max(1.0 - abs(length(v_point) - v_radius * 0.85) * 7.0, 0.0);
    float strength = min(v_radius * 6.0, 1.0) * (1.0 - v_radius);
    fragColor = vec4(_Color.rgb, _Color.a * ring * strength);
}
