/*
 * Poses the battle camera from a focal point, a distance and two angles, and keeps its view inside
 * the level's visible area. Most player calls just record a pan target, a zoom strength or a
 * glide, which OnUpdate spends frame by frame: spring back, zoom, pan, then pose and clip.
 * Scripted moves run as tasks beside it and write the same FocalPoint and Distance. OnWake must
 * come before LoadSettings, because the area's height depends on a ratio worked out there. Player
 * input stays blocked until loading has finished and the opening zoom is over.
 */
#include "engine/bridge/controls/CameraController.h"

#include "engine/bridge/controls/CameraOutline.h"
#include "engine/bridge/controls/ViewFootprint.h"
#include "engine/common/VexaUtil.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/tween/TransformTweens.h"
#include "qelm/engine/data.pb.h"

namespace QELM::Engine {
namespace {

using Platform::Clamp;
using Platform::Task;
using Platform::Time;

constexpr float RequiredPitch = 51;
constexpr float ViewWidthPerDistance = 0.77510625f;
constexpr float SmallestOrthographicSize = 2.6f;
constexpr float LargestOrthographicSize = 5;

// The room that a tower's menu needs, in pixels.
constexpr float MenuSide = 110;
constexpr float MenuAbove = 115;
constexpr float MenuBelow = 120;
constexpr float MenuPanSeconds = 0.1f;

/// How far the span from `low` to `high` sticks out of [0, size]; negative at the low end.
float Overhang(float low, float high, int size) {
    // With a size of 1000, a span from 840 to 1060 gives 60 and one from -60 to 160 gives -60. If
    // both ends stick out, the high one is reported.
    return high > size ? high - size : std::min(low, 0.0f);
}

/// What brings the span from `low` to `high` back between `min` and `max`.
float ShiftInto(float low, float high, float min, float max) {
    // Between 0.5 and 30.5, a span from 12 to 33 gives -2.5 and one from -1 to 20 gives 1.5. The
    // low end wins if both stick out.
    return low < min ? min - low : std::min(max - high, 0.0f);
}

}  // namespace

void CameraController::Describe(Platform::FieldTable<CameraController>& table) {
    using Self = CameraController;
    table.Field("Camera", &Self::Camera)
        .Field("DrawDebugLines", &Self::DrawDebugLines)
        .Field("DisablePanClip", &Self::DisablePanClip)
        .Field("AutoYaw", &Self::AutoYaw)
        .Field("AutoYawSpeed", &Self::AutoYawSpeed)
        .Field("FocalPoint", &Self::FocalPoint)
        .Field("FocalPointHeight", &Self::FocalPointHeight)
        .Field("Pitch", &Self::Pitch)
        .Field("Yaw", &Self::Yaw)
        .Field("AllowZoom", &Self::AllowZoom)
        .Field("MaxDistance", &Self::MaxDistance)
        .Field("Distance", &Self::Distance)
        .Field("MinDistance", &Self::MinDistance)
        .Field("ZoomSpeed", &Self::ZoomSpeed)
        .Field("ZoomBounceDuration", &Self::ZoomBounceDuration)
        .Field("ZoomBounceLength", &Self::ZoomBounceLength)
        .Field("ZoomInStartOffset", &Self::ZoomInStartOffset)
        .Field("ZoomInStartDuration", &Self::ZoomInStartDuration)
        .Field("SkipIntroSequence", &Self::SkipIntroSequence)
        .Field("AllowPanX", &Self::AllowPanX)
        .Field("AllowPanY", &Self::AllowPanY)
        .Field("VisibleAreaCenter", &Self::VisibleAreaCenter)
        .Field("VisibleAreaWidth", &Self::VisibleAreaWidth)
        .Field("VisibleAreaHeight", &Self::VisibleAreaHeight)
        .Field("PanDuration", &Self::PanDuration)
        .Field("PanSlidingFraction", &Self::PanSlidingFraction);
}

void CameraController::OnWake() {
    if (!Camera) {
        throw Platform::InvalidOperationError("CameraController doesn't have a valid camera");
    }
    const auto sine = [](float degrees) { return std::sin(degrees * Platform::DegreesToRadians); };
    const float fov = Camera->FieldOfView;
    // With a field of view of 20 and a pitch of 51 this is 0.75 * 0.985 / 0.875, about 0.844. It
    // is worked out once, so a later change of Pitch leaves the area's shape alone.
    m_panAreaRatio = 0.75f * sine((180 - fov) / 2) / sine(fov / 2 + Pitch);

    if (VexaUtil::IsInEditMode()) {
        m_lineMaterial = Platform::Material::Create("Unlit/CameraLine");
        Platform::Graphics::AfterScene().Add(*this, [this](Platform::Camera&) { DrawOutline(); });
    }
}

void CameraController::MergeFromProto(const Proto::CameraSettings& settings) {
    // Sets the pan target along with the focus, or the next pan would pull the view back to the
    // old place.
    SetControllerPosition({settings.focal_point_x(), settings.focal_point_y()});
    AllowZoom = settings.allow_zoom();
    AllowPanX = settings.allow_pan_x();
    AllowPanY = settings.allow_pan_y();
    VisibleAreaCenter = {settings.pan_area_center_x(), settings.pan_area_center_y()};
    VisibleAreaWidth = static_cast<float>(settings.pan_area_length_x());
    VisibleAreaHeight = VisibleAreaWidth * m_panAreaRatio;
    SkipIntroSequence = settings.skip_intro_sequence();
}

void CameraController::Initialize() {
    // SetToMaxZoomedOut clips through ApplyAndClip, which this flag would switch off.
    DisablePanClip = false;
    AdjustVisibleArea();
    SetToMaxZoomedOut();

    Platform::Transform& eye = Camera->GetTransform();
    // The eye waits where the opening zoom will start, while Distance keeps the value to end on:
    // at 30 with an offset of 6, the eye stands at -36.
    eye.SetLocalPosition({Vector2(eye.LocalPosition()), -(Distance + ZoomInStartOffset)});
    eye.SetLocalRotation(Platform::IdentityRotation);
    PlacePivot();
    // Centring and clipping may have moved the focus, so a target taken any earlier could be
    // stale.
    m_targetPos = FocalPoint;

    m_allowPanX = AllowPanX;
    m_allowPanY = AllowPanY;
    m_visibleAreaWidthLast = VisibleAreaWidth;
    m_visibleAreaHeightLast = VisibleAreaHeight = VisibleAreaWidth * m_panAreaRatio;
    if (std::abs(Pitch - RequiredPitch) > Epsilon) {
        Log::Error("Camera pitch angle must be set to 51 degrees.");
    }
}

void CameraController::LoadSettings(const Proto::CameraSettings& settings) {
    MergeFromProto(settings);
    Initialize();
}

void CameraController::SetLoadFinished(bool finished) {
    m_loadFinished = finished;
    if (finished) {
        m_zoomInStartInProgress = true;
        // Saved before the offset goes on: from 30, the target stays 30 and Distance becomes 36,
        // which matches where Initialize left the eye.
        m_zoomInStartTargetDistance = Distance;
        Distance += ZoomInStartOffset;
    }
}

bool CameraController::BlockInputControl() const {
    return !m_loadFinished || m_zoomInStartInProgress || m_blockInput;
}

float CameraController::MinVisibleAreaWidth() const {
    return MinDistance * ViewWidthPerDistance;
}

Platform::Rect CameraController::VisibleArea() const {
    const Vector2 half = Vector2(VisibleAreaWidth, VisibleAreaHeight) / 2.0f;
    return Platform::Rect::FromCorners(VisibleAreaCenter - half, VisibleAreaCenter + half);
}

void CameraController::Zoom(Vector2 screenPosition, float t) {
    if (BlockInputControl()) {
        return;
    }
    if (Camera->Orthographic) {
        // Takes effect at once and does not ask AllowZoom. A positive `t` shrinks the size, which
        // closes in.
        Camera->OrthographicSize = Clamp(Camera->OrthographicSize - Time::DeltaTime() * t,
                                         SmallestOrthographicSize, LargestOrthographicSize);
    } else if (AllowZoom) {
        // Replaces what is left of an earlier zoom instead of adding to it; StepZoom spends it.
        m_zoomStrength = std::abs(t);
        m_zoomDirection = t > 0 ? 1 : -1;
        m_zoomVec = Camera->ScreenPointToRay(screenPosition).Direction;
    }
}

void CameraController::DirectZoom(float t) {
    if (!BlockInputControl() && AllowZoom) {
        // May pass the limits here: ApplyCameraChanges clamps the result and SpringBack eases it
        // home.
        Distance -= t;
    }
}

void CameraController::Rotate(float pitch, float yaw) {
    if (!BlockInputControl()) {
        Pitch += pitch;
        Yaw += yaw;
    }
}

void CameraController::AddPanMoveForce(const Vector3& force) {
    if (BlockInputControl()) {
        return;
    }
    // A zoom step moves the pan target as well, so the two would fight over it.
    StopZoom();
    // The second ground axis is the world's z. An axis that ClipCamera has locked takes no force.
    m_targetPos += Vector2(m_allowPanX ? force.x : 0, m_allowPanY ? force.z : 0);
    if (PanDuration <= 0) {
        // Without smoothing, PanMove finds no gap to close and leaves m_velocity alone, so it is
        // filled here for StartPanSliding to use.
        FocalPoint = m_targetPos;
        m_velocity = Platform::ToGround(force);
    }
}

void CameraController::StartPanSliding() {
    if (!BlockInputControl()) {
        // Drops the rest of the drag and hands its speed to the glide. m_velocity ends at zero, so
        // the next drag starts from rest.
        m_targetPos = FocalPoint;
        m_panSlidingForce = std::exchange(m_velocity, {});
    }
}

void CameraController::Shake(float duration, float strength, int vibrato) {
    if (BlockInputControl()) {
        return;
    }
    // OnUpdate stands still while this is set, or it would overwrite the shaken position.
    m_shaking = true;
    Platform::Tweens::Shake(Camera->GetTransform(), strength, duration, {.Vibrato = vibrato})
        .OnComplete([self = Platform::Handle<CameraController>(this)] {
            if (self) {
                self->m_shaking = false;
            }
        });
}

void CameraController::AdjustForTowerMenu(const Vector3& tower) {
    if (BlockInputControl()) {
        return;
    }
    const Vector2 at(Camera->WorldToScreenPoint(tower));
    // On a screen 1000 pixels wide, a tower at x = 950 gives 950 + 110 - 1000 = 60; one in the
    // middle gives 0 and needs no move.
    const Vector2 overhang(Overhang(at.x - MenuSide, at.x + MenuSide, Camera->PixelWidth()),
                           Overhang(at.y - MenuBelow, at.y + MenuAbove, Camera->PixelHeight()));
    if (overhang == Vector2(0)) {
        return;
    }
    const auto under = [this](Vector2 pixel) {
        return PlaneHit(Camera->ScreenPointToRay(pixel), FocalPointHeight).Point;
    };
    // The pixels are turned into ground units at the tower itself, since in perspective a pixel
    // covers more ground further away. Starting from the target counts in a pan still under way.
    const Vector2 target = m_targetPos + (under(at + overhang) - under(at));
    SetFocusSmooth(target.x, target.y, MenuPanSeconds);
}

void CameraController::SetFocusSmooth(float x, float y, float duration) {
    // A glide left running would push the focus off the scripted path.
    m_panSlidingForce = {};
    // The task reads its end from this field, so it must be set before the task starts.
    m_targetPos = {x, y};
    // A new move takes over from the last, which would otherwise go on fighting it for the focus
    // (and a script that moves the camera in a loop would heap them up, each run every frame).
    m_move.Stop();
    m_move = StartTask(MoveToTargetDistanceSmooth(duration));
}

void CameraController::ZoomToSmooth(float distance, float duration) {
    // Stops an earlier zoom but not a move, so a script can run one of each together.
    m_zoom.Stop();
    m_zoom = StartTask(ZoomToDistanceSmooth(distance, duration));
}

void CameraController::SetBlockInput(bool set) {
    m_blockInput = set;
    // Done for both values of `set`, so a pan or glide begun before the block does not resume
    // after it.
    m_velocity = m_panSlidingForce = {};
    m_targetPos = FocalPoint;
}

float CameraController::GetTargetPointMaxDistance(Vector2 point) const {
    const ViewFootprint view(*Camera, FocalPointHeight);
    // The view grows in step with the distance, and half of it has to reach from the point to the
    // edge. At distance 30 with a far width of 24, a point 10 from the left edge gives 30 * 2 * 10
    // / 24 = 25.
    const Vector2 span = Distance * 2 * glm::abs(point - VisibleArea().Min());
    return std::min(std::max(span.x / view.FarWidth(), MinDistance),
                    std::max(span.y / view.Depth(), MinDistance));
}

void CameraController::OnUpdate() {
    if (!VexaUtil::IsInEditMode()) {
        if (!m_loadFinished) {
            return;
        }
        if (m_zoomInStartInProgress) {
            ZoomInStart();
            return;
        }
    }
    if (m_shaking) {
        return;
    }
    SpringBack();
    if (AutoYaw && !VexaUtil::IsInEditMode()) {
        Yaw += AutoYawSpeed * Time::DeltaTime();
    }
    // Takes off one turn, so 365 becomes 5; negative angles stay as they are.
    Yaw -= Yaw > 360 ? 360 : 0;
    Pitch -= Pitch > 360 ? 360 : 0;
    if (std::abs(m_zoomStrength) > 0.01f) {
        StepZoom();
    }
    PanMove();
    ApplyAndClip();
}

void CameraController::ZoomInStart() {
    if (!SkipIntroSequence && ZoomInStartDuration > 0) {
        if (m_zoomInStartDelay > 0) {
            m_zoomInStartDelay -= Time::DeltaTime();
            m_startInTimer = 0;
            return;
        }
        m_startInTimer += Time::DeltaTime();
        // From 36 to 30 over 4 seconds, the distance after 2 seconds is already 31.5, as the curve
        // starts fast and eases out.
        Distance =
            LeveyInterpolation(m_zoomInStartTargetDistance + ZoomInStartOffset,
                               m_zoomInStartTargetDistance, ZoomInStartDuration, m_startInTimer);
        Camera->GetTransform().SetLocalPosition({0, 0, -Distance});
        if (m_startInTimer < ZoomInStartDuration) {
            return;
        }
    }
    m_zoomInStartInProgress = false;
    // Sets the exact end, which the last timed step can miss. A skipped opening comes straight
    // here.
    Distance = m_zoomInStartTargetDistance;
}

void CameraController::SpringBack() {
    if (Platform::Input::Touches().empty() && !Platform::Input::IsAnyHeld()) {
        // Inside the limits the clamp returns Distance itself, so nothing moves. At 60 frames a
        // second, normal time scale and a duration of 0.3, a frame closes about an eighteenth of
        // the gap.
        Distance = Platform::Lerp(Distance, Clamp(Distance, MinDistance, MaxDistance),
                                  Time::DeltaTime() * Time::Scale() / ZoomBounceDuration);
    }
}

// The eye moves along the ray through the zoom point, which therefore stays where it is on screen.
void CameraController::StepZoom() {
    if (BlockInputControl()) {
        return;
    }
    // Lifting the fingers ends a touch zoom. Zoom resizes an orthographic camera directly, so
    // strength left from before the switch is dropped.
    if (Camera->Orthographic || (Platform::Input::IsTouchSupported() && !InputInProgress)) {
        StopZoom();
        return;
    }
    // At 60 frames a second and a ZoomSpeed of 15, a quarter of the strength is spent per frame: 8
    // gives a step of 2 and leaves 6. On a very long frame the clamp below limits the step to the
    // whole strength.
    const float step = m_zoomStrength * Time::DeltaTime() * ZoomSpeed;
    const float wanted = Clamp(m_zoomStrength * m_zoomDirection, -step, step);
    m_zoomStrength = std::max(m_zoomStrength - step, 0.0f);
    if (Camera->GetTransform().Position().y < FocalPointHeight) {
        StopZoom();
    }

    // At distance 30 with limits 16 and 45 and a bounce of 2.5, the move may run from -15 (out) to
    // 16.5 (in).
    const Vector3 move = m_zoomVec * Clamp(wanted, Distance - MaxDistance,
                                           Distance - MinDistance + ZoomBounceLength);
    const Vector3 pivot = GetTransform().Position() + move;
    const Vector3 eye = Camera->GetTransform().Position() + move;
    // Eye and pivot shift together, so the viewing angle is kept; the new focus is where that line
    // of sight now meets the ground plane.
    const PlaneHit focus({eye, Platform::Normalized(pivot - eye)}, FocalPointHeight);
    if (!focus.IsAhead) {
        return;
    }

    // The shift leaves the pivot off the plane by this much along the line of sight. It has no
    // sign, so m_zoomDirection supplies one.
    const float change =
        Platform::Distance(pivot, Platform::FromGround(focus.Point, FocalPointHeight));
    const float distance = Distance - change * m_zoomDirection;
    Distance = Clamp(distance, MinDistance - ZoomBounceLength, MaxDistance);
    // Clamp returns its input unchanged within the limits, so a difference means that a limit was
    // hit. The focus then stays put, or the view would slide sideways at full zoom.
    if (Distance != distance) {
        StopZoom();
        m_targetPos = FocalPoint;
        return;
    }
    if (m_allowPanX) {
        // The target moves too, or PanMove would drag the focus back.
        FocalPoint.x = m_targetPos.x = focus.Point.x;
    }
    if (m_allowPanY) {
        FocalPoint.y = m_targetPos.y = focus.Point.y;
    }
}

void CameraController::PanMove() {
    if (m_blockInput) {
        return;
    }
    if (InputInProgress) {
        if (Platform::Distance(FocalPoint, m_targetPos) > Epsilon) {
            // Also updates m_velocity, which becomes the glide's speed when the drag is let go.
            FocalPoint = Platform::SmoothDamp(FocalPoint, m_targetPos, m_velocity, PanDuration,
                                              Time::DeltaTime());
        }
    } else if (Platform::LengthSquared(m_panSlidingForce) > Epsilon) {
        SetControllerPosition(FocalPoint + m_panSlidingForce * Time::DeltaTime());
        // The loss is per frame, not per second: a glide at 10 units a second lasts about 113
        // frames before it falls under the threshold.
        m_panSlidingForce *= PanSlidingFraction;
    }
}

void CameraController::PlacePivot() {
    GetTransform().SetPosition(Platform::FromGround(FocalPoint, FocalPointHeight));
    GetTransform().SetEulerAngles({Pitch, Yaw, 0});
}

void CameraController::ApplyCameraChanges() {
    Distance = Clamp(Distance, MinDistance - ZoomBounceLength, MaxDistance + ZoomBounceLength);
    Camera->GetTransform().SetLocalPosition({0, 0, -Distance});
    PlacePivot();
}

void CameraController::ApplyAndClip() {
    ApplyCameraChanges();
    // ClipCamera compares the view's corners with an upright rectangle, which works while the far
    // and near edges run along x.
    if (!DisablePanClip && Yaw == 0) {
        ClipCamera();
    }
}

void CameraController::ClipCamera() {
    const ViewFootprint view(*Camera, FocalPointHeight);
    if (!view.IsClosed) {
        Log::Error("Camera clip failed. Camera cannot be parallel to terrain plane.");
        return;
    }
    const Platform::Rect area = VisibleArea();
    // The far edge is the widest part of the view, so it decides whether the view fits.
    const bool fits = std::abs(view.FarWidth()) - area.width <= Epsilon;
    m_allowPanX = fits && AllowPanX;
    m_allowPanY = fits && AllowPanY;
    if (!fits) {
        if (!BlockInputControl() && AllowZoom) {
            // Closes in by one unit a second until the view fits; panning stays locked meanwhile.
            Distance -= Time::DeltaTime();
        }
        return;
    }

    const Vector2 shift(ShiftInto(view.TopLeft.x, view.TopRight.x, area.x, area.Max().x),
                        ShiftInto(view.BottomLeft.y, view.TopLeft.y, area.y, area.Max().y));
    for (int axis = 0; axis < 2; ++axis) {
        if (shift[axis] != 0) {
            // Setting the target as well cancels the rest of a pan that pushes against the border.
            m_targetPos[axis] = FocalPoint[axis] += shift[axis];
        }
    }
    // The pivot was placed before the shift, so it has to be placed again.
    PlacePivot();
}

// The area keeps the shape of the view: an edited width sets the height, or else the other way.
void CameraController::AdjustVisibleArea() {
    VisibleAreaWidth = std::max(MinVisibleAreaWidth(), VisibleAreaWidth);
    VisibleAreaHeight = std::max(MinVisibleAreaWidth() * m_panAreaRatio, VisibleAreaHeight);
    // If both were edited, the width wins. A width changed from 30 to 20 at a ratio of 0.8387
    // gives a height of about 16.8.
    if (std::abs(VisibleAreaWidth - m_visibleAreaWidthLast) > Epsilon) {
        VisibleAreaHeight = VisibleAreaWidth * m_panAreaRatio;
    } else if (std::abs(VisibleAreaHeight - m_visibleAreaHeightLast) > Epsilon) {
        VisibleAreaWidth = VisibleAreaHeight / m_panAreaRatio;
    }
    // Remembers the derived side too, so that it does not count as an edit next time.
    m_visibleAreaWidthLast = VisibleAreaWidth;
    m_visibleAreaHeightLast = VisibleAreaHeight;
}

void CameraController::SetToMaxZoomedOut() {
    if (Camera->Orthographic) {
        return;
    }
    FocalPoint.x = VisibleAreaCenter.x;
    const float farWidth = ViewFootprint(*Camera, FocalPointHeight).FarWidth();
    // The far edge widens in step with the distance: at 30 with a far width of 24 and an area 30
    // wide, it becomes 37.5. Distance must therefore match the pose that was just measured.
    Distance = std::max(Distance * VisibleAreaWidth / farWidth, MinDistance);
    MaxDistance = Distance + Epsilon;
    ApplyAndClip();
}

Task CameraController::MoveToTargetDistanceSmooth(float duration) {
    const Vector2 start = FocalPoint;
    // Copied at the start, so later changes of m_targetPos do not bend a move under way. A
    // duration of zero skips the loop, and with it the division by the duration.
    const Vector2 end = m_targetPos;
    for (float t = 0; t < duration;) {
        FocalPoint = LeveyInterpolation(start, end, duration, t);
        t += Time::DeltaTime();
        ApplyAndClip();
        co_await Platform::NextFrame();
    }
}

Task CameraController::ZoomToDistanceSmooth(float targetDistance, float duration) {
    const float start = Distance;
    // A script cannot zoom into the bounce range that the player can reach.
    const float end = Clamp(targetDistance, MinDistance, MaxDistance);
    for (float t = 0; t < duration;) {
        Distance = LeveyInterpolation(start, end, duration, t);
        t += Time::DeltaTime();
        ApplyAndClip();
        co_await Platform::NextFrame();
    }
}

void CameraController::DrawOutline() {
    // Runs before the lines are built, so that they show edited fields and the pose that follows
    // from them.
    AdjustVisibleArea();
    OnUpdate();
    if (DrawDebugLines && m_lineMaterial) {
        Platform::Graphics::DrawLines(CameraOutline(*this), *m_lineMaterial);
    }
}

}  // namespace QELM::Engine
