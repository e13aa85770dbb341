#pragma once

#include "animation/Types.h"
#include "platform/scene/SceneObject.h"

namespace QM_AnimationSystem {

/// Spins its object on the spot.
class SimpleRotation final : public Platform::Component {
public:
    static void Describe(Platform::FieldTable<SimpleRotation>& table);

    /// In the object's own space until the start, and in world space from then on.
    Vector3 Axis = Platform::Direction::Back;

    /// Degrees a second.
    float Speed = -10;

protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace QM_AnimationSystem
