// A bell-shaped blur in two halves. Pass 0 copies, 1 blurs across and 2 up and down.
@default _Radius 1
#include "Blit.glsl"

@fragment
uniform float _Radius;

// The weights of 13 texels, from seven samples that each fall between two.
vec4 Blur(vec2 direction) {
    vec2 stride = direction * _Radius;
    vec3 sum = 0.14 * Neighbour(vec2(0.0));
    sum += 0.24 * (Neighbour(stride * 1.45) + Neighbour(stride * -1.45));
    sum += 0.14 * (Neighbour(stride * 3.4) + Neighbour(stride * -3.4));
    sum += 0.05 * (Neighbour(stride * 5.35) + Neighbour(stride * -5.35));
    return vec4(sum, 1.0);
}

@pass
@fragment
void main() { fragColor = vec4(Neighbour(vec2(0.0)), 1.0); }

@pass
@fragment
void main() { fragColor = Blur(vec2(1.0, 0.0)); }

@pass
@fragment
void main() { fragColor = Blur(vec2(0.0, 1.0)); }
