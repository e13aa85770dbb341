// A see-through strip along a road's edge.
@queue AlphaTest
@blend SrcAlpha OneMinusSrcAlpha
@zwrite Off
@offset -2 -2
#include "Ground.glsl"

VARYING vec2 v_uv;

@vertex
void main() {
    v_uv = a_uv0;
    PlaceGroundVertex();
}

@fragment
uniform sampler2D _MainTex;

void main() {
    vec4 picture = texture(_MainTex, v_uv);
    fragColor = vec4(picture.rgb * GroundLight(v_sun), picture.a);
}
