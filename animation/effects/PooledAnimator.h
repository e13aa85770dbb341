#pragma once

#include "animation/effects/EffectAnimator.h"
#include "platform/scene/SceneObject.h"

namespace QM_AnimationSystem {

/// An effect that drives a scene object on loan from a pool. The object animates itself on frame
/// time, whatever Speed says. Should it be destroyed, the effect does nothing and has finished.
class PooledAnimator : public EffectAnimator {
public:
    PooledAnimator(int id, std::string type)
        : EffectAnimator(id, type), TypeName(std::move(type)) {}

    Platform::Component* Instance() const { return m_instance; }

    /// Deactivates the object.
    void Destroy() override;

    void Pause() override { Stop(); }
    void Resume() override { Play(); }

    void UpdateMatrix() override;
    Matrix4 LocalToWorldMatrix() const override;

    /// Puts a newly lent object in its place.
    virtual void Spawn(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

    /// Names the pool that gets the object back.
    std::string TypeName;

protected:
    void SetInstance(Platform::Component& instance) { m_instance = instance; }

private:
    Platform::Handle<Platform::Component> m_instance;
};

}  // namespace QM_AnimationSystem
