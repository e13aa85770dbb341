// A ribbon that fades towards its edges and its tail. A "_Dst" of 1 makes it glow.
@queue Transparent
@type Transparent
@blend SrcAlpha [_Dst]
@zwrite Off
@cull Off
@default _Dst 10
@default _Color 1 1 1 1
#include "Common.glsl"

uniform vec4 _Color;

VARYING vec2 v_uv;
VARYING vec4 v_color;

@vertex
void main() {
    v_uv = a_uv0;
    v_color = a_color * _Color;
    gl_Position = ObjectToClip(a_position);
}

@fragment
void main() {
    float across = v_uv.y * 2.0 - 1.0;
    fragColor = vec4(v_color.rgb, v_color.a * (1.0 - across * across) * (1.0 - v_uv.x));
}
