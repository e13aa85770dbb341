#pragma once

#include "animation/effects/SequenceImageAnimator.h"

namespace QM_AnimationSystem {

/// A flipbook that is stretched from its root position to a target.
class LineAnimator final : public SequenceImageAnimator {
public:
    using SequenceImageAnimator::SequenceImageAnimator;

    /// Centres the matrix between the two ends, and works out the width.
    void UpdateMatrix() override;
    void UpdateTargets(const Vector3& target);

    Vector3 TargetPos{0};

    /// The width asked for, and the width drawn: that times the scale's y.
    float OriginalWidth = 0.2f;
    float Width = 0.2f;
};

}  // namespace QM_AnimationSystem
