#include "animation/effects/PooledAnimator.h"

namespace QM_AnimationSystem {

void PooledAnimator::Destroy() {
    if (m_instance) {
        m_instance->Owner().SetActive(false);
    }
}

void PooledAnimator::UpdateMatrix() {
    if (m_instance) {
        Platform::Transform& transform = m_instance->GetTransform();
        transform.SetPosition(RootPosition());
        transform.SetRotation(RootRotation());
        transform.SetLocalScale(Scale);
    }
}

Matrix4 PooledAnimator::LocalToWorldMatrix() const {
    return m_instance ? m_instance->GetTransform().LocalToWorld() : Matrix4(1);
}

void PooledAnimator::Spawn(const Vector3& position, const Quaternion& rotation,
                           const Vector3& scale) {
    SetTintColor(Color::White);
    Place(position, rotation, scale);
}

}  // namespace QM_AnimationSystem
