@type Opaque
@default _Color 1 1 1 1
#include "Unlit.glsl"
