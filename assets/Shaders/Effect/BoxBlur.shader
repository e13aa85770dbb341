// The mean of four samples, _Size texels apart.
@default _Size 1
#include "Blit.glsl"

@fragment
uniform float _Size;

void main() {
    vec2 corner = vec2(0.5, -0.5) * _Size;
    vec3 sum = Neighbour(corner.xx) + Neighbour(corner.xy) + Neighbour(corner.yx) + Neighbour(corner.yy);
    fragColor = vec4(sum * 0.25, 1.0);
}
