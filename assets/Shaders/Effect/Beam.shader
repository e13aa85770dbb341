// A sheet stretched from a start point (its left) to an end point and turned to the camera, fading
// from frame to frame. _WidthScale widens it; a "_Dst" of 10 makes it cover instead of glow. RAY
// needs no texture: it is a white core in a halo of the beam's colour.
//
// A still image is not told its ends, and is a unit square half way between them.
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
@default _Dst 1
@default _WidthScale 1
#include "Sheet.glsl"

VARYING vec4 v_uvs;
VARYING float v_fade;
VARYING float v_across;
VARYING vec4 v_color;

@vertex
uniform vec4 _Color;
uniform float _WidthScale;
uniform float _Looping;

vec3 Stretch(vec3 start, vec3 end, float width) {
    vec3 onLine = mix(start, end, a_uv0.x);
    vec3 sight = _ClipPlanes.z > 0.5 ? _CameraToWorld[2].xyz : onLine - _CameraToWorld[3].xyz;
    vec3 side = cross(sight, end - start);
    return onLine + side * (a_position.y * width * _WidthScale / max(length(side), 1e-6));
}

void ShowQuad(vec3 position, float frame, float fade, vec4 tint) {
    float lastFrame = float(_ColCount * _RowCount - 1);
    float nextFrame = _Looping > 0.0 ? frame + 1.0 : min(frame + 1.0, lastFrame);
    v_uvs = vec4(CellCoordinates(a_uv0, frame), CellCoordinates(a_uv0, nextFrame));
    v_fade = fade;
    v_across = a_position.y * 2.0;
    v_color = _Color * tint;
    gl_Position = WorldToClip(position);
}

#ifdef INSTANCING_ON
in float _FrameIndex;
in float _TransitionProgress;
in vec4 _StartPt;
in vec4 _EndPt;
in float _Width;
in vec4 tintColor;

void main() {
#ifdef Animated
    ShowQuad(Stretch(_StartPt.xyz, _EndPt.xyz, _Width), _FrameIndex, _TransitionProgress, tintColor);
#else
    ShowQuad(ObjectToWorld(a_position), 0.0, 0.0, tintColor);
#endif
}
#else
layout(std140) uniform Slots {
    float _FrameIndex[32];
    float _TransitionProgress[32];
    vec4 _StartPt[32];
    vec4 _EndPt[32];
    float _Width[32];
    vec4 tintColor[32];
    int unitCount;
};

void main() {
    int slot = SlotOfQuad();
    ShowQuad(Stretch(_StartPt[slot].xyz, _EndPt[slot].xyz, _Width[slot]), _FrameIndex[slot],
             _TransitionProgress[slot], tintColor[slot]);
    if (slot >= unitCount) {
        gl_Position = OutOfSight;
    }
}
#endif

@fragment
uniform sampler2D _MainTex;

void main() {
#ifdef RAY
    float nearness = 1.0 - abs(v_across);
    fragColor = vec4(mix(v_color.rgb, vec3(1.0), smoothstep(0.6, 0.9, nearness)),
                     v_color.a * smoothstep(0.0, 0.8, nearness));
#else
    fragColor = mix(texture(_MainTex, v_uvs.xy), texture(_MainTex, v_uvs.zw), v_fade) * v_color;
#endif
}
