// A heap of round puffs with a flat, shaded underside, a little different for each particle.
@queue Transparent -100
@blend SrcAlpha OneMinusSrcAlpha
@zwrite Off
@cull Off
#include "Common.glsl"

VARYING vec2 v_point;
VARYING vec4 v_color;
flat VARYING vec4 v_sizes;

@vertex
in vec4 particleColor;
in vec4 particleLife;

void main() {
    // The cloud fills only a band of its square; drawing the rest would cost as much again.
    vec3 corner = a_position * vec3(1.0, 0.45, 1.0);
    v_point = corner.xy * 2.0;
    v_color = particleColor;
    v_sizes = vec4(0.25, 0.38, 0.36, 0.23) + 0.07 * sin(particleLife.y * vec4(31.0, 47.0, 71.0, 93.0));
    gl_Position = ObjectToClip(corner);
}

@fragment
void main() {
    vec4 across = v_point.x - vec4(-0.62, -0.22, 0.24, 0.64);
    vec4 up = v_point.y - (v_sizes - 0.5);
    vec4 depths = v_sizes - sqrt(across * across + up * up);
    float base = 0.14 - length(vec2(max(abs(v_point.x) - 0.66, 0.0), v_point.y + 0.3));
    float inside = min(max(max(max(depths.x, depths.y), max(depths.z, depths.w)), base), v_point.y + 0.44);
    vec3 shade = mix(vec3(0.82, 0.89, 0.94), vec3(1.0), smoothstep(-0.45, 0.05, v_point.y));
    fragColor = vec4(v_color.rgb * shade, v_color.a * smoothstep(0.0, 0.05, inside));
}
