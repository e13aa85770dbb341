#pragma once

#include <memory>

#include "engine/common/Types.h"
#include "engine/scripting/hooks/ScriptCamera.h"
#include "engine/simulation/hooks/HostHooks.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"

namespace qelm::engine::proto {
class CameraSettings;
}

namespace QELM::Engine {

/// The battle's camera. It looks down on a focal point from a distance that the player zooms, and
/// keeps the view inside the level's visible area.
///
/// The component's object is the pivot, at the focal point; the camera is its child, `Distance`
/// behind it. The scene must pose both already, since Initialize measures the view before it moves
/// it. Points of the map are (x, z); angles are degrees and times seconds of engine time.
class CameraController : public Platform::Component, public CameraHooks, public ScriptCamera {
public:
    static constexpr float Epsilon = 0.001f;

    /// How wide the near edge of the view is, against its far edge.
    static constexpr float TrapeziumTopBotRatio = 0.739f;

    static void Describe(Platform::FieldTable<CameraController>& table);

    /// Leaves `start` at full speed and comes to rest at `end` when `t` reaches `duration`.
    template <typename T>
    static T LeveyInterpolation(T start, T end, float duration, float t) {
        return (start - end) / (duration * duration) * (t * t) -
               2.0f * (start - end) / duration * t + start;
    }

    void MergeFromProto(const qelm::engine::proto::CameraSettings& settings);

    /// Zooms all the way out, to where the far edge of the view is as wide as the area.
    void Initialize();
    void LoadSettings(const qelm::engine::proto::CameraSettings& settings);

    /// Setting it starts the opening zoom.
    bool LoadFinished() const { return m_loadFinished; }
    void SetLoadFinished(bool finished);

    bool BlockInputControl() const;
    float MinVisibleAreaWidth() const;
    void SetControllerPosition(Vector2 position) { FocalPoint = m_targetPos = position; }
    void SetDrawCameraBounds(bool set) { DrawDebugLines = set; }

    // For the player: all but StopZoom do nothing while BlockInputControl holds.

    /// Towards the screen point, over the next frames; a positive `t` closes in.
    void Zoom(Vector2 screenPosition, float t);
    void StopZoom() { m_zoomStrength = 0; }
    void DirectZoom(float t);
    void Rotate(float pitch, float yaw);
    void AddPanMoveForce(const Vector3& force) override;

    /// Lets go of a drag, which glides on.
    void StartPanSliding();
    void Shake(float duration, float strength, int vibrato) override;

    /// Pans as far as it takes for a menu round that point to fit on the screen.
    void AdjustForTowerMenu(const Vector3& tower);

    // For the level's script. A new move does not stop a running one.

    void SetFocusSmooth(float x, float y, float duration) override;
    void ZoomToSmooth(float distance, float duration) override;
    void SetBlockInput(bool set) override;
    float GetMaxDistance() const override { return MaxDistance; }
    float GetMinDistance() const override { return MinDistance; }
    Vector2 GetCurrentFocalPoint() const override { return FocalPoint; }
    Vector2 GetVisibleAreaCenter() const override { return VisibleAreaCenter; }
    float GetVisibleAreaWidth() const override { return VisibleAreaWidth; }
    float GetVisibleAreaHeight() const override { return VisibleAreaHeight; }

    /// The distance at which a view centred on the point reaches the area's left or bottom edge.
    float GetTargetPointMaxDistance(Vector2 point) const override;

    Platform::Handle<Platform::Camera> Camera;
    bool DrawDebugLines = true;
    bool DisablePanClip = false;
    bool AutoYaw = false;
    float AutoYawSpeed = 5;

    Vector2 FocalPoint{15.5f, 15.5f};
    float FocalPointHeight = 0;
    float Pitch = 51;
    float Yaw = 0;

    bool AllowZoom = true;
    float MaxDistance = 45;
    float Distance = 30;
    float MinDistance = 16;
    float ZoomSpeed = 15;

    /// How soon the distance springs back into its limits, and how far it may leave them.
    float ZoomBounceDuration = 0.3f;
    float ZoomBounceLength = 2.5f;

    float ZoomInStartOffset = 6;
    float ZoomInStartDuration = 4;
    bool SkipIntroSequence = false;

    bool AllowPanX = true;
    bool AllowPanY = true;
    Vector2 VisibleAreaCenter{15.5f, 15.5f};
    float VisibleAreaWidth = 30;
    float VisibleAreaHeight = 25.16133f;
    float PanDuration = 0.03f;

    /// What is left of a glide's speed after each frame.
    float PanSlidingFraction = 0.95f;

    /// A finger or a button is down; the input controller keeps it up to date.
    bool InputInProgress = false;

protected:
    void OnWake() override;
    void OnUpdate() override;

private:
    Platform::Rect VisibleArea() const;
    void ZoomInStart();
    void SpringBack();
    void StepZoom();
    void PanMove();
    void PlacePivot();
    void ApplyCameraChanges();
    void ApplyAndClip();
    void ClipCamera();
    void AdjustVisibleArea();
    void SetToMaxZoomedOut();
    Platform::Task MoveToTargetDistanceSmooth(float duration);
    Platform::Task ZoomToDistanceSmooth(float targetDistance, float duration);
    void DrawOutline();

    bool m_loadFinished = false;
    bool m_blockInput = false;
    bool m_shaking = false;

    bool m_zoomInStartInProgress = false;
    float m_zoomInStartTargetDistance = 30;
    float m_zoomInStartDelay = 1;
    float m_startInTimer = 0;

    /// Height over width of the visible area.
    float m_panAreaRatio = 0.838711f;
    float m_visibleAreaWidthLast = 30;
    float m_visibleAreaHeightLast = 25.16133f;

    /// Both are off while the view is wider than the area.
    bool m_allowPanX = false;
    bool m_allowPanY = false;
    Vector2 m_targetPos;
    /// The smooth move and zoom under way, if any.
    Platform::TaskHandle m_move;
    Platform::TaskHandle m_zoom;
    Vector2 m_velocity;
    Vector2 m_panSlidingForce;

    /// The zoom still to be applied, its sign, and the direction of the point that it aims at.
    float m_zoomStrength = 0;
    int m_zoomDirection = 0;
    Vector3 m_zoomVec;

    std::shared_ptr<Platform::Material> m_lineMaterial;
};

}  // namespace QELM::Engine
