#pragma once

#include "platform/scene/SceneObject.h"

namespace QM_AnimationSystem {

/// Lets a slider or a script move a camera along its parent's z axis.
class CameraSetUp final : public Platform::Component {
public:
    static void Describe(Platform::FieldTable<CameraSetUp>& table) {
        table.Field("currentDistance", &CameraSetUp::currentDistance)
            .Method("SetCameraDistance", &CameraSetUp::SetCameraDistance);
    }

    void SetCameraDistance(float dist) {
        currentDistance = dist;
        const Platform::Vector3& position = GetTransform().LocalPosition();
        GetTransform().SetLocalPosition({position.x, position.y, dist});
    }

    float currentDistance = 0;
};

}  // namespace QM_AnimationSystem
