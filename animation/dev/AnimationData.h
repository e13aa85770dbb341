#pragma once

#include <memory>
#include <span>

#include "animation/Types.h"
#include "platform/core/FieldTable.h"

namespace QM_AnimationSystem {

/// The simple baked format of the skinning experiments and the squad animator: the bone matrices of
/// every frame as plain numbers.
struct AnimationData {
    static constexpr int RowsPerMatrix = 3;
    static constexpr int FramesPerSecond = 30;

    struct BoneFrame {
        static void Describe(Platform::FieldTable<BoneFrame>& table);

        /// The top three rows of each bone's matrix.
        std::vector<Vector4> dataList;
    };

    struct ClipData {
        static void Describe(Platform::FieldTable<ClipData>& table);

        std::vector<BoneFrame> boneframes;
        std::string name;
        int frameCount = 0;
    };

    struct SourceClip {
        std::string Name;
        bool IsLooping = false;
    };

    static void Describe(Platform::FieldTable<AnimationData>& table);

    AnimationData();

    /// Adds a clip from its matrices, [frame][bone]. Throws an ArgumentError when there are too
    /// few.
    void SetData(const SourceClip& clip, int boneCount, int frameCount,
                 const std::vector<std::vector<Matrix4>>& matrices);

    /// From -1 to 1 becomes from 0 to 1.
    static Color ConvertToColor(const Vector4& v);

    static void AppendRows(const Matrix4& matrix, std::vector<Vector4>& rows);

    /// The rows of all bones; empty when there is no such clip or frame.
    std::span<const Vector4> BoneRows(int clip, int frame) const;

    /// Always three rows a bone: where the data falls short, they are those of the identity.
    void AppendBoneRows(int clip, int frame, std::vector<Vector4>& rows) const;

    int boneCount = 10;
    std::vector<ClipData> clipList;
    std::vector<bool> clipIsLooping;

    /// 128 x 128, and blank to begin with.
    std::shared_ptr<Texture> animTex;
};

}  // namespace QM_AnimationSystem
