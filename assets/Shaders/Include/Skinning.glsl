// Poses a vertex from a model's bone texture. A frame is one block of texels; the blocks run from
// left to right and then upwards. A block has one row a bone, which holds the top three rows of
// that bone's matrix. a_data0 names up to four bones and a_data1 has their weights, of which the
// first is taken to be whatever the others leave.

#include "Common.glsl"

#ifdef VERTEX
uniform sampler2D _boneTexture;
uniform int _boneTextureWidth;
uniform int _boneTextureHeight;
uniform int _boneTextureBlockWidth;
uniform int _boneTextureBlockHeight;

in float frameIndex;
in float nextFrameIndex; // -1 when there is none.
in float transitionProgress;

ivec2 BlockOrigin(float frame) {
    // In floats, since a processor divides whole numbers one at a time.
    vec2 block = max(vec2(_boneTextureBlockWidth, _boneTextureBlockHeight), 1.0);
    float perRow = max(floor((float(_boneTextureWidth) + 0.5) / block.x), 1.0);
    float number = max(frame, 0.0);
    float row = floor((number + 0.5) / perRow);
    return ivec2(vec2(number - row * perRow, row) * block);
}

mat3x4 BoneRows(ivec2 origin, float bone) {
    ivec2 texel = ivec2(origin.x, min(origin.y + int(bone), _boneTextureHeight - 1));
    return mat3x4(texelFetch(_boneTexture, texel, 0),
                  texelFetch(_boneTexture, texel + ivec2(1, 0), 0),
                  texelFetch(_boneTexture, texel + ivec2(2, 0), 0));
}

mat3x4 PoseAt(float frame) {
    ivec2 origin = BlockOrigin(frame);
    mat3x4 rows = BoneRows(origin, a_data0.x);
#ifdef SOFT_SKIN
    rows *= 1.0 - a_data1.y - a_data1.z - a_data1.w;
    for (int i = 1; i < 4; ++i) {
        rows += BoneRows(origin, a_data0[i]) * a_data1[i];
    }
#endif
    return rows;
}

float BlendAmount() {
    return nextFrameIndex < 0.0 ? 0.0 : transitionProgress;
}

// Both multiply a vector from the right.

mat3x4 NearestPose() {
    return PoseAt(BlendAmount() < 0.5 ? frameIndex : nextFrameIndex);
}

mat3x4 BlendedPose() {
#ifdef ANIM_BLENDING
    return PoseAt(frameIndex) * (1.0 - BlendAmount()) + PoseAt(nextFrameIndex) * BlendAmount();
#else
    return NearestPose();
#endif
}
#endif
