// A round spot beneath a model, drawn on a level unit square.
@queue AlphaTest
@type Transparent
@blend SrcAlpha OneMinusSrcAlpha
@zwrite Off
@offset -1 -2
#include "GroundShadow.glsl"

VARYING vec2 v_point;

@vertex
uniform float _modelHeight;

void main() {
    vec3 corner = ObjectToWorld(a_position * _modelHeight);
    CastShadow(vec3(corner.x, 0.0, corner.z));
    v_point = a_uv0 * 2.0 - 1.0;
}

@fragment
void main() {
    fragColor = vec4(v_shade.rgb, v_shade.a * (1.0 - smoothstep(0.5, 1.0, length(v_point))));
}
