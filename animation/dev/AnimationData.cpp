/*
 * Stores baked clips as rows of bone matrices and reads them back for a shader. SetData cuts each
 * matrix to three rows and files them by clip, frame and bone; BoneRows finds a frame's rows, and
 * AppendBoneRows fills up what is missing. The row order must be the same on both ways.
 */
#include "animation/dev/AnimationData.h"

#include <algorithm>

#include "platform/core/Errors.h"
#include "platform/geometry/GeometryValues.h"
#include "platform/render/Texture.h"

namespace QM_AnimationSystem {

void AnimationData::BoneFrame::Describe(Platform::FieldTable<BoneFrame>& table) {
    table.Field("dataList", &BoneFrame::dataList);
}

void AnimationData::ClipData::Describe(Platform::FieldTable<ClipData>& table) {
    table.Field("boneframes", &ClipData::boneframes)
        .Field("name", &ClipData::name)
        .Field("frameCount", &ClipData::frameCount);
}

void AnimationData::Describe(Platform::FieldTable<AnimationData>& table) {
    table.Field("boneCount", &AnimationData::boneCount)
        .Field("clipList", &AnimationData::clipList)
        .Field("clipIsLooping", &AnimationData::clipIsLooping);
}

// Point filtering and clamping make a read return one texel as it is, neither blended with its
// neighbours nor wrapped round the edge.
AnimationData::AnimationData() : animTex(std::make_shared<Texture>(128, 128)) {
    animTex->Sampling = {Platform::TextureFilter::Point, Platform::TextureWrap::Clamp};
}

// The clip is built aside and added only when all frames have passed the check, so a throw leaves
// the lists as they were. Surplus frames and bones are ignored. With 10 bones, each frame gets 30
// rows.
void AnimationData::SetData(const SourceClip& clip, int boneCount, int frameCount,
                            const std::vector<std::vector<Matrix4>>& matrices) {
    ClipData data{{}, clip.Name, frameCount};
    for (int frame = 0; frame < frameCount; ++frame) {
        const std::vector<Matrix4>* bones = EntryAt(matrices, frame);
        if (!bones || std::ssize(*bones) < boneCount) {
            throw Platform::ArgumentError(
                fmt::format("Frame {} of the clip \"{}\" lacks bones.", frame, clip.Name));
        }
        BoneFrame& rows = data.boneframes.emplace_back();
        for (int bone = 0; bone < boneCount; ++bone) {
            AppendRows((*bones)[bone], rows.dataList);
        }
    }
    this->boneCount = boneCount;
    clipList.push_back(std::move(data));
    // Pushed together with the clip, so that one index serves both lists.
    clipIsLooping.push_back(clip.IsLooping);
}

// Maps -1 to 0, 0 to 0.5 and 1 to 1. Nothing is clamped here: a 3 comes out as 2.
Color AnimationData::ConvertToColor(const Vector4& v) {
    const Vector4 shifted = 0.5f * v + 0.5f;
    return {shifted.x, shifted.y, shifted.z, shifted.w};
}

void AnimationData::AppendRows(const Matrix4& matrix, std::vector<Vector4>& rows) {
    // Indexing a glm matrix gives columns, so it is transposed first to get rows. The translation
    // ends up in each row's w. The fourth row is dropped, which loses nothing for an affine
    // matrix, where it is 0, 0, 0, 1.
    const Matrix4 transposed = glm::transpose(matrix);
    rows.insert(rows.end(), {transposed[0], transposed[1], transposed[2]});
}

std::span<const Vector4> AnimationData::BoneRows(int clip, int frame) const {
    const ClipData* data = EntryAt(clipList, clip);
    const BoneFrame* bones = data ? EntryAt(data->boneframes, frame) : nullptr;
    return bones ? std::span(bones->dataList) : std::span<const Vector4>();
}

void AnimationData::AppendBoneRows(int clip, int frame, std::vector<Vector4>& rows) const {
    std::span<const Vector4> given = BoneRows(clip, frame);
    for (int bone = 0; bone < boneCount; ++bone) {
        // With 7 rows for 3 bones, the first two bones take 6, and the third gets the identity
        // because one row is not enough.
        if (given.size() < RowsPerMatrix) {
            AppendRows(Matrix4(1), rows);
        } else {
            rows.insert(rows.end(), given.begin(), given.begin() + RowsPerMatrix);
            given = given.subspan(RowsPerMatrix);
        }
    }
}

}  // namespace QM_AnimationSystem
