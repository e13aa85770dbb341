/*
 * Keeps a beam's matrix halfway between its root and its target, with a drawn width that follows
 * the scale's y.
 */
#include "animation/beams/LineAnimator.h"

namespace QM_AnimationSystem {

void LineAnimator::UpdateMatrix() {
    const Vector3 midpoint = (RootPosition() + TargetPos) / 2.0f;
    m_localToWorldMatrix = Platform::Compose(midpoint, RootRotation(), Scale);
    Width = OriginalWidth * Scale.y;
}

void LineAnimator::UpdateTargets(const Vector3& target) {
    TargetPos = target;
    UpdateMatrix();
}

}  // namespace QM_AnimationSystem
