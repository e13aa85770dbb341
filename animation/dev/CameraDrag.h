#pragma once

#include "animation/Types.h"
#include "platform/render/Camera.h"

namespace Platform {
struct Touch;
}

namespace QM_AnimationSystem {

/// A rig for the camera below it: one finger pans, two zoom. It shows the camera's distance.
class CameraDrag final : public Platform::Component {
public:
    static void Describe(Platform::FieldTable<CameraDrag>& table);

    /// How much nearer than 45 the camera is, up to 35.
    float current_zoom = 0;

protected:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    void Pinch(const Platform::Touch& first, const Platform::Touch& second);
    void FollowPinchCenter(const Platform::Vector2& center);
    void Pan(const Platform::Vector2& finger);
    void ShowDistance() const;

    Platform::Handle<Platform::Camera> camera;

    /// Where finger and rig were when the drag began; the first is zero when there is no drag.
    Platform::Vector2 clickOrigin{0};
    Vector3 basePos{0};

    /// The ground beneath the middle of the last pinch.
    Vector3 lastFrameZoomPos{0};
};

}  // namespace QM_AnimationSystem
