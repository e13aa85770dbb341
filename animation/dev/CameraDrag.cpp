/*
 * Moves a rig over the ground at height zero and its child camera along the rig's z axis, from the
 * touches of each frame. Two fingers set the zoom first and then shift the rig, so the shift is
 * worked out with the camera at its new distance. One finger drags the rig relative to where the
 * drag began. Without a camera nothing runs.
 */
#include "animation/dev/CameraDrag.h"

#include "platform/core/Text.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/ScreenLabel.h"

namespace QM_AnimationSystem {
namespace {

using Platform::Vector2;

// Zoom is taken off this distance, so the camera stays between 45 and 10 units away.
constexpr float FarthestDistance = 45;
constexpr float MaxZoom = 35;
constexpr float ZoomPerPixel = 0.1f;
constexpr float MaxPinchShift = 0.2f;

/// From where the ray's line meets the ground to its origin; zero for a level ray.
Vector3 GroundToOrigin(const Platform::Ray& ray) {
    // An origin 10 high and a direction with y -0.5 give the direction times -20, a vector that
    // rises by 10 from the ground to the origin.
    return ray.Direction.y == 0 ? Vector3(0) : ray.Direction * (ray.Origin.y / ray.Direction.y);
}

}  // namespace

void CameraDrag::Describe(Platform::FieldTable<CameraDrag>& table) {
    table.Field("current_zoom", &CameraDrag::current_zoom);
}

void CameraDrag::OnStart() {
    camera = Owner().GetComponentInChildren<Platform::Camera>();
    if (!camera) {
        Log::Error("CameraDrag needs a camera below {}.", Owner().Path());
    }
}

void CameraDrag::OnLateUpdate() {
    if (!camera) {
        return;
    }
    const auto touches = Platform::Input::Touches();
    if (touches.size() == 2) {
        Pinch(touches[0], touches[1]);
    } else if (touches.size() == 1) {
        Pan(touches[0].Position);
    } else if (touches.empty()) {
        clickOrigin = Vector2(0);
    }
    ShowDistance();
}

void CameraDrag::Pinch(const Platform::Touch& first, const Platform::Touch& second) {
    const Vector2 firstBefore = first.Position - first.Delta;
    const Vector2 secondBefore = second.Position - second.Delta;
    // The change in the fingers' distance, in pixels: from 100 to 150 apart adds 5 to the zoom.
    const float spread = Platform::Distance(first.Position, second.Position) -
                         Platform::Distance(firstBefore, secondBefore);
    current_zoom = Platform::Clamp(current_zoom + spread * ZoomPerPixel, 0.0f, MaxZoom);
    camera->GetTransform().SetLocalPosition(Platform::Direction::Back *
                                            (FarthestDistance - current_zoom));
    FollowPinchCenter((firstBefore + secondBefore) / 2.0f);
}

void CameraDrag::FollowPinchCenter(const Vector2& center) {
    const Platform::Ray ray = camera->ScreenPointToRay(center);
    const Vector3 currentZoomPos = ray.Origin - GroundToOrigin(ray);
    // Zero stands for no pinch so far, which makes the first shift zero instead of a jump from the
    // world's origin.
    if (lastFrameZoomPos == Vector3(0)) {
        lastFrameZoomPos = currentZoomPos;
    }
    // The last point is kept between pinches, so a new pinch elsewhere would throw the rig across
    // the map without this limit.
    const Vector3 shift = Platform::ClampLength(currentZoomPos - lastFrameZoomPos, MaxPinchShift);
    Platform::Transform& rig = GetTransform();
    const float pitch = rig.EulerAngles().x * Platform::DegreesToRadians;
    rig.SetPosition(rig.Position() - Vector3(std::cos(pitch), 0, std::sin(pitch)) * shift);
    lastFrameZoomPos = currentZoomPos;
}

void CameraDrag::Pan(const Vector2& finger) {
    // Zero marks that no drag is under way; it is set again when all fingers are lifted.
    if (clickOrigin == Vector2(0)) {
        clickOrigin = finger;
        basePos = GetTransform().Position();
    }
    // The ground point mirrored in the eye, which moves against the finger as the rig must.
    const auto mirroredGround = [this](const Vector2& screenPoint) {
        const Platform::Ray ray = camera->ScreenPointToRay(screenPoint);
        return ray.Origin + GroundToOrigin(ray);
    };
    // Both points are cast from the camera as it stands now, so the distance the rig has already
    // moved drops out of the difference. Starting from basePos each time keeps errors from adding
    // up over a drag.
    const Vector3 position = basePos - (mirroredGround(clickOrigin) - mirroredGround(finger));
    GetTransform().SetPosition({position.x, 0, position.z});
}

void CameraDrag::ShowDistance() const {
    const float distance = -camera->GetTransform().LocalPosition().z;
    // Scales with the screen in whole numbers: a height of 1080 gives 43.
    const int fontSize = 2 * Platform::Screen::Height() / 50;
    Platform::Ui::ScreenLabel::Show(
        fmt::format("Camera distance is {0}", Platform::Text::FromFloat(distance)),
        static_cast<float>(fontSize), {1, 1, 1.5f, 1});
}

}  // namespace QM_AnimationSystem
