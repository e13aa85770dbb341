@queue Transparent
@type Transparent
@blend [_Src] [_Dst]
@zwrite Off
@cull Off
@default _Src 5
@default _Dst 10
@default _Color 1 1 1 1
#include "Unlit.glsl"
