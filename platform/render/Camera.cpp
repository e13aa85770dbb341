/*
 * Turns a camera's fields and its object's transform into matrices, screen rays and screen points,
 * and keeps the list of enabled cameras. OnEnable and OnDisable maintain that list, which Main
 * searches in the order of enabling and InDrawingOrder copies and sorts. Projection and both
 * screen conversions take their extents from HalfExtentsAt, so they agree on what is seen.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>

#include "platform/render/Screen.h"

namespace Platform {
namespace {

std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace

void Camera::Describe(FieldTable<Camera>& table) {
    table.Field("FieldOfView", &Camera::FieldOfView)
        .Field("Orthographic", &Camera::Orthographic)
        .Field("OrthographicSize", &Camera::OrthographicSize)
        .Field("NearClip", &Camera::NearClip)
        .Field("FarClip", &Camera::FarClip)
        .Field("Depth", &Camera::Depth)
        .Field("CullingMask", &Camera::CullingMask)
        .Field("ClearsColor", &Camera::ClearsColor)
        .Field("BackgroundColor", &Camera::BackgroundColor)
        .StaticProperty("Main", &Camera::Main)
        .Method("ScreenPointToRay", &Camera::ScreenPointToRay)
        .Method("WorldToScreenPoint", &Camera::WorldToScreenPoint);
}

Camera* Camera::Main() {
    const auto main = std::ranges::find_if(
        EnabledCameras(), [](const Camera* camera) { return camera->Owner().Tag() == MainTag; });
    return main != EnabledCameras().end() ? *main : nullptr;
}

std::vector<Handle<Camera>> Camera::InDrawingOrder() {
    std::vector<Camera*> cameras = EnabledCameras();
    // Sorts a copy, so the enabled list keeps the order that Main searches; cameras of equal Depth
    // stay in the order of enabling.
    std::ranges::stable_sort(cameras, {}, &Camera::Depth);
    return {cameras.begin(), cameras.end()};
}

int Camera::PixelWidth() const {
    return TargetTexture ? TargetTexture->Width() : Screen::Width();
}

int Camera::PixelHeight() const {
    return TargetTexture ? TargetTexture->Height() : Screen::Height();
}

float Camera::Aspect() const {
    return PixelSize().x / PixelSize().y;
}

Matrix4 Camera::CameraToWorld() const {
    return Compose(GetTransform().Position(), GetTransform().Rotation(), Vector3(1));
}

Matrix4 Camera::WorldToCamera() const {
    const uint32_t version = GetTransform().Version();
    // The stored version is empty at first, so the first call always computes.
    if (m_worldToCameraVersion != version) {
        const Quaternion back = Inverse(GetTransform().Rotation());
        // Undoes a turn followed by a move: the position has to be negated and turned back as
        // well, not just negated.
        m_worldToCamera = Compose(back * -GetTransform().Position(), back, Vector3(1));
        m_worldToCameraVersion = version;
    }
    return m_worldToCamera;
}

Matrix4 Camera::Projection() const {
    // The frustum is given by its extents on the near plane; an orthographic view has the same
    // extents at every distance.
    const Vector2 half = HalfExtentsAt(NearClip);
    return Orthographic ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, NearClip, FarClip)
                        : glm::frustumLH_NO(-half.x, half.x, -half.y, half.y, NearClip, FarClip);
}

Ray Camera::ScreenPointToRay(const Vector2& point) const {
    // Maps pixels to the range -1 to 1 on each axis: x = 600 on a width of 800 gives 0.5.
    const Vector2 fromCenter = point / PixelSize() * 2.0f - 1.0f;
    const Vector3 onNearPlane(fromCenter * HalfExtentsAt(NearClip), NearClip);
    // In perspective, the ray runs from the eye through the same spot at distance 1. It is
    // normalized, and the matrix has no scale, so lengths along the ray are world units.
    const Vector3 ahead =
        Orthographic ? Direction::Forward : Normalized(Vector3(fromCenter * HalfExtentsAt(1), 1));
    const Matrix4 toWorld = CameraToWorld();
    return {TransformPoint(toWorld, onNearPlane), TransformVector(toWorld, ahead)};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& point) const {
    // Widgets over the world ask this for each of their points: the size is read once for all.
    const Vector2 pixels = PixelSize();
    const Vector3 local = TransformPoint(WorldToCamera(), point);
    const Vector2 half = HalfExtentsAt(local.z, pixels.x / pixels.y);
    // Level with the eye, a perspective view has no extent, so the point goes to the centre
    // instead of being divided by zero. Behind the eye the extents are negative, which mirrors the
    // point.
    const Vector2 fromCenter = half.y != 0 ? Vector2(local) / half : Vector2(0);
    return {(fromCenter + 1.0f) * 0.5f * pixels, local.z};
}

Vector2 Camera::HalfExtentsAt(float distance) const {
    return HalfExtentsAt(distance, Aspect());
}

Vector2 Camera::HalfExtentsAt(float distance, float aspect) const {
    // FieldOfView is a public field that can change unnoticed, so the tangent is kept with the
    // angle it was made for. That angle starts as NAN, which equals nothing and forces the first
    // computation.
    if (!Orthographic && FieldOfView != m_tanOfFieldOfView) {
        m_tanHalfFieldOfView = std::tan(FieldOfView * DegreesToRadians / 2);
        m_tanOfFieldOfView = FieldOfView;
    }
    const float halfHeight = Orthographic ? OrthographicSize : distance * m_tanHalfFieldOfView;
    return {halfHeight * aspect, halfHeight};
}

void Camera::SetReplacementShader(std::shared_ptr<Shader> shader, bool matchType) {
    m_replacement = std::move(shader);
    m_replacementMatchesType = matchType;
}

const Shader* Camera::ShaderFor(const Material& material) const {
    const Shader* own = material.GetShader().get();
    if (!m_replacement) {
        return own;
    }
    const bool matches = own->Definition().RenderType == m_replacement->Definition().RenderType;
    return matches || !m_replacementMatchesType ? m_replacement.get() : nullptr;
}

void Camera::OnEnable() {
    EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
    std::erase(EnabledCameras(), this);
}

}  // namespace Platform
