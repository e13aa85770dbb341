// A model without clips.
@type Opaque
@blend [_Src] [_Dst]
@zwrite [_ZWrite]
@default _Src 1
@default _Dst 0
@default _ZWrite 1
@default _Color 1 1 1 1
#include "Model.glsl"

@vertex
void main() {
    ShadeModel(a_position, a_normal);
}
