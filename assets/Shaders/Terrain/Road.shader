// A road's body. It darkens towards its edge, and turns to _BlendColor by its nodes' texture blend.
@default _BlendColor 1 1 1 1
@offset -1 -1
#include "Ground.glsl"

VARYING vec3 v_tint;

@vertex
uniform vec4 _BlendColor;

void main() {
    v_tint = mix(vec3(1.0), _BlendColor.rgb, a_color.a) * mix(vec3(1.03), vec3(0.92, 0.89, 0.84), a_uv0.y);
    PlaceGroundVertex();
}

@fragment
uniform sampler2D _MainTex;

void main() {
    fragColor = vec4(GroundTexture(_MainTex) * v_tint * GroundLight(v_sun), 1.0);
}
