// One frame of a sheet on a square of _Size, its centre moved by _Offset. The square faces the
// camera, drawn _Nearer to it so as not to cut into what it plays on. With GROUND it lies level
// instead, and with FIXED it stands as the effect is turned. A "_Dst" of 1 makes it glow.
@queue Transparent
@type Transparent
@blend SrcAlpha [_Dst]
@zwrite Off
@cull Off
@default _Color 1 1 1 1
@default _ColCount 1
@default _RowCount 1
@default _Animated 1
@default _Duration 1
@default _Dst 10
@default _Size 1
#include "Sheet.glsl"

VARYING vec2 v_uv;
VARYING vec4 v_color;

@vertex
uniform vec4 _Color;
uniform vec4 _Offset;
uniform float _Size;
uniform float _Nearer;

void ShowQuad(mat3x4 rows, float frame, vec4 tint) {
    vec2 corner = a_position.xy * _Size;
    vec3 center = vec4(_Offset.xyz, 1.0) * rows;
#if defined(GROUND)
    vec3 position = center + vec4(corner.x, 0.0, corner.y, 0.0) * rows;
#elif defined(FIXED)
    vec3 position = center + vec4(corner, 0.0, 0.0) * rows;
#else
    corner *= vec2(length(vec4(1.0, 0.0, 0.0, 0.0) * rows), length(vec4(0.0, 1.0, 0.0, 0.0) * rows));
    vec3 toEye = _ClipPlanes.z > 0.5 ? -_CameraToWorld[2].xyz
                                     : normalize(_CameraToWorld[3].xyz - center);
    vec3 position = center + toEye * _Nearer + mat3(_CameraToWorld) * vec3(corner, 0.0);
#endif
    v_uv = CellCoordinates(a_uv0, frame);
    v_color = _Color * tint;
    gl_Position = WorldToClip(position);
}

#ifdef Scripted
layout(std140) uniform Slots {
    mat4 worldMatrix[100];
    vec4 tintColor[100];
    float _FrameIndex[100];
    int unitCount;
};

void main() {
    int slot = SlotOfQuad();
    ShowQuad(mat3x4(transpose(worldMatrix[slot])), _FrameIndex[slot], tintColor[slot]);
    if (slot >= unitCount) {
        gl_Position = OutOfSight;
    }
}
#else
in float _FrameIndex;
in vec4 tintColor;

void main() {
    ShowQuad(a_modelRows, _FrameIndex, tintColor);
}
#endif

@fragment
uniform sampler2D _MainTex;

void main() {
    fragColor = texture(_MainTex, v_uv) * v_color;
}
