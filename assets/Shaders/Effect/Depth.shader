// Writes the static shadow map: nearness to the camera, as Shadow.glsl reads it.
@type Opaque
@cull Off
#include "Common.glsl"

VARYING float v_nearness;

@vertex
void main() {
    vec3 position = ObjectToWorld(a_position);
    v_nearness = 1.0 - (_View * vec4(position, 1.0)).z / _ClipPlanes.y;
    gl_Position = WorldToClip(position);
}

@fragment
void main() {
    fragColor = vec4(v_nearness);
}
