// Rings that spread from the middle of a quad, each instance ahead by its own _AnimOffset.
@type Opaque
@cull Off
@default _Color 1 1 1 1
#include "Common.glsl"

VARYING vec2 v_point;
VARYING float v_time;

@vertex
in float _AnimOffset;

void main() {
    v_point = a_uv0 * 2.0 - 1.0;
    v_time = _Time + _AnimOffset;
    gl_Position = ObjectToClip(a_position);
}

@fragment
uniform vec4 _Color;

void main() {
    fragColor = vec4(_Color.rgb * (0.55 + 0.45 * cos(length(v_point) * 6.0 - v_time * 2.0)), 1.0);
}
