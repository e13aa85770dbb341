@queue Transparent
@type Transparent
@blend SrcAlpha One
@zwrite Off
@cull Off
@default _Color 1 1 1 1
#include "Particle.glsl"
