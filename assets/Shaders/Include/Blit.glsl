// The vertex stage of every pass that fills its target from _MainTex.

#include "Common.glsl"

uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;

VARYING vec2 v_uv;

#ifdef VERTEX
void main() {
    v_uv = a_uv0;
    gl_Position = ObjectToClip(a_position);
}
#else
// The picture, some texels away from this pixel.
vec3 Neighbour(vec2 texels) {
    return texture(_MainTex, v_uv + texels * _MainTex_TexelSize.xy).rgb;
}
#endif
