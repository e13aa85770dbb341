// An animated model.
@type Opaque
@blend [_Src] [_Dst]
@zwrite [_ZWrite]
@default _Src 1
@default _Dst 0
@default _ZWrite 1
@default _Color 1 1 1 1
#include "Model.glsl"
#include "Skinning.glsl"

@vertex
void main() {
    mat3x4 pose = BlendedPose();
    ShadeModel(vec4(a_position, 1.0) * pose, vec4(a_normal, 0.0) * pose);
}
