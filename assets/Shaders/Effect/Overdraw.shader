// Adds _OverDrawColor for every surface at a pixel, hidden or not: bright places cost the most.
@blend One One
@zwrite Off
@ztest Always
#include "Common.glsl"

@vertex
void main() {
    gl_Position = ObjectToClip(a_position);
}

@fragment
uniform vec4 _OverDrawColor;

void main() {
    fragColor = _OverDrawColor;
}
