/*
 * Stores an instance's pose and refreshes what is shown from it.
 */
#include "animation/BaseAnimator.h"

namespace QM_AnimationSystem {

void BaseAnimator::Move(const Vector3& position, const Quaternion& rotation) {
    Place(position, rotation, Scale);
}

void BaseAnimator::Place(const Vector3& position, const Quaternion& rotation,
                         const Vector3& scale) {
    SetRootPosition(position);
    SetRootRotation(rotation);
    Scale = scale;
    // Comes last because it works from the position, rotation and scale stored above; earlier it
    // would show the old pose.
    UpdateMatrix();
}

void BaseAnimator::SetRootRotation(const Quaternion& rotation) {
    m_rootRotation = Platform::Normalized(rotation);
}

}  // namespace QM_AnimationSystem
