// The shadow of an animated model. Nobody sees that it does not blend between frames, and that
// halves its cost. The faces that are culled lie within the outline of the others.
@queue AlphaTest
@type Transparent
@blend SrcAlpha OneMinusSrcAlpha
@zwrite Off
@offset -1 -2
@once
#include "GroundShadow.glsl"
#include "Skinning.glsl"

@vertex
void main() {
    CastShadow(ObjectToWorld(vec4(a_position, 1.0) * NearestPose()));
}

@fragment
void main() {
    fragColor = v_shade;
}
