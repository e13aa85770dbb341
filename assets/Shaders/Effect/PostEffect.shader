// The last touch to the scene: richer colour, darker corners and, with SMOOTH_EDGES, less jagged
// outlines.
@default _Saturation 1
@default _Vignette 0
#include "Blit.glsl"

@fragment
uniform float _Saturation;
uniform float _Vignette;

// The mean colour along the edge that runs through this pixel, if one does.
vec3 AlongEdge() {
    // Samples are what a software rasteriser pays for. Pixels are shaded in squares of four: each
    // takes one probe, of the four texels at its outer corner, and the derivatives share them out.
    float probe = Luminance(Neighbour(mod(gl_FragCoord.xy, 2.0) - 1.0));
    vec2 along = vec2(-dFdy(probe), dFdx(probe));

    // Faint gradients are texture, not outlines: for them the reach shrinks to nothing.
    float contrast = length(along);
    float slope = min(abs(along.x), abs(along.y));
    vec2 reach = along * (smoothstep(0.02, 0.07, contrast) / (contrast * 0.55 + slope * 2.0 + 1e-5));
    return 0.5 * (Neighbour(reach * 0.6) + Neighbour(reach * -0.6));
}

void main() {
#ifdef SMOOTH_EDGES
    vec3 color = AlongEdge();
#else
    vec3 color = Neighbour(vec2(0.0));
#endif
    vec2 fromCenter = v_uv - 0.5;
    color = mix(vec3(Luminance(color)), color, _Saturation);
    fragColor = vec4(color * (1.0 - _Vignette * 2.0 * dot(fromCenter, fromCenter)), 1.0);
}
