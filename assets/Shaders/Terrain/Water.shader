// Lakes and sea: coloured by depth, with drifting glints and a line of foam that laps at the shore.
// It is drawn before the effects, which must not sink under it.
@queue AlphaTest 10
@blend SrcAlpha OneMinusSrcAlpha
@zwrite Off
@default _ShallowColor 0.42 0.85 0.85 1
@default _DeepColor 0.16 0.56 0.80 1
#include "Ground.glsl"

VARYING float v_depth;
VARYING float v_opacity;

@vertex
void main() {
    v_depth = a_color.r * 4.0 - 2.0;
    v_opacity = 0.7 + 0.22 * a_color.a;
    PlaceGroundVertex();
}

@fragment
uniform sampler2D _Ripples;
uniform vec4 _ShallowColor;
uniform vec4 _DeepColor;

void main() {
    // Two sets of ripples, in red and green, take turns. The speeds are whole numbers an hour.
    vec2 swell = Zigzag(vec2(_Time * 0.25) + v_position.xz * 0.11);
    vec3 ripples = textureLod(_Ripples, v_position.xz * 0.125 + _Time * vec2(-0.01, 0.005), 0.0).rgb;
    float glint = mix(ripples.r, ripples.g, swell.x);
    float foam = 1.0 - smoothstep(0.0, 0.06, v_depth - 0.1 - 0.14 * swell.y);

    vec3 color = mix(_ShallowColor.rgb, _DeepColor.rgb, smoothstep(0.25, 0.8, v_depth));
    color = mix(color + (ripples.b - 0.5) * 0.12, vec3(1.0), max(glint * 0.55, foam * 0.9));
    fragColor = vec4(color * GroundLight(v_sun), max(v_opacity, foam * 0.9));
}
