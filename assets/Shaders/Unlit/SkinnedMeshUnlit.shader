// Places and skins the copies of a master mesh, for the skinning experiments and the squads.
// "_ArrayTrans" has, for each copy, three rows a bone and then three for its place in the world.
// With TEXTURE_BONES it has just the place and (0, frame, 0, 1), and the bones are in "_AnimTex".
@type Opaque
@default _Color 1 1 1 1
#include "Common.glsl"

VARYING vec2 v_uv;
VARYING float v_facing;

@vertex
const int Capacity = 1023;

layout(std140) uniform Copies {
    vec4 _ArrayTrans[Capacity];
};

uniform float _RedStep;
uniform int _BoneCount;
uniform sampler2D _AnimTex;

mat3x4 RowsAt(int first) {
    return first + 2 < Capacity
               ? mat3x4(_ArrayTrans[first], _ArrayTrans[first + 1], _ArrayTrans[first + 2])
               : mat3x4(0.0);
}

#ifdef TEXTURE_BONES
mat3x4 Place(int copy) {
    return RowsAt(copy * 4);
}

mat3x4 Bone(int copy, int bone) {
    ivec2 texel = ivec2(bone * 3, int(_ArrayTrans[copy * 4 + 3].y));
    mat3x4 colors = mat3x4(texelFetch(_AnimTex, texel, 0), texelFetch(_AnimTex, texel + ivec2(1, 0), 0),
                           texelFetch(_AnimTex, texel + ivec2(2, 0), 0));
    return colors * 2.0 - 1.0;
}
#else
mat3x4 Bone(int copy, int bone) {
    return RowsAt((copy * (_BoneCount + 1) + bone) * 3);
}

mat3x4 Place(int copy) {
    return Bone(copy, _BoneCount);
}
#endif

void main() {
    int copy = int(round(a_color.r / max(_RedStep, 0.001)));
    mat3x4 pose = Bone(copy, int(a_data0.x)) * a_data0.z + Bone(copy, int(a_data0.y)) * a_data0.w;
    mat3x4 place = Place(copy);
    vec3 normal = vec4(vec4(a_normal, 0.0) * pose, 0.0) * place;
    v_facing = abs(dot(normal, _CameraToWorld[2].xyz)) / max(length(normal), 1e-6);
    v_uv = a_uv0;
    gl_Position = WorldToClip(vec4(vec4(a_position, 1.0) * pose, 1.0) * place);
}

@fragment
uniform sampler2D _MainTex;
uniform vec4 _Color;

void main() {
    // No light plays a part; faces that turn away are only darkened, so that shapes can be told.
    fragColor = texture(_MainTex, v_uv) * _Color;
    fragColor.rgb *= 0.5 + 0.5 * v_facing;
}
