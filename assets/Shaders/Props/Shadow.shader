// The shadow of a model without clips.
@queue AlphaTest
@type Transparent
@blend SrcAlpha OneMinusSrcAlpha
@zwrite Off
@offset -1 -2
@once
#include "GroundShadow.glsl"

@vertex
void main() {
    CastShadow(ObjectToWorld(a_position));
}

@fragment
void main() {
    fragColor = v_shade;
}
