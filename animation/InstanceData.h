#pragma once

#include "animation/Types.h"

namespace QM_AnimationSystem {

/// What the shader gets for one package of models or flipbooks: entry k of each array belongs to
/// the k-th instance packed. Flipbooks use only the matrix, the frame and the tint.
struct InstanceData {
    explicit InstanceData(int size)
        : WorldMatrix(size),
          FrameIndex(size),
          NextFrameIndex(size),
          TransitionProgress(size),
          TintColor(size),
          TeamColor(size) {}

    std::vector<Matrix4> WorldMatrix;

    // A model's frames count through all its clips. The next one is -1 when there is none.
    std::vector<float> FrameIndex;
    std::vector<float> NextFrameIndex;
    std::vector<float> TransitionProgress;

    std::vector<Vector4> TintColor;
    std::vector<Vector4> TeamColor;
};

}  // namespace QM_AnimationSystem
