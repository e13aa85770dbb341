// Texture times vertex colour times _Color.

#include "Common.glsl"

uniform sampler2D _MainTex;
uniform vec4 _Color;

VARYING vec2 v_uv;
VARYING vec4 v_color;

#ifdef VERTEX
void main() {
    v_uv = a_uv0;
    v_color = a_color * _Color;
    gl_Position = ObjectToClip(a_position);
}
#else
void main() {
    fragColor = texture(_MainTex, v_uv) * v_color;
}
#endif
