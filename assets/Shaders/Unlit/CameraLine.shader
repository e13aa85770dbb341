// Lines for developers, which nothing hides.
@queue Overlay
@blend SrcAlpha OneMinusSrcAlpha
@zwrite Off
@ztest Always
@cull Off
@default _Color 1 1 1 1
#include "Unlit.glsl"
