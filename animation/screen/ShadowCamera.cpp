/*
 * Draws the depth of terrain and props once from the sun's side and publishes it to the shaders as
 * global values. A refresh builds whatever is not there yet, then runs a task over two frames: it
 * places the camera, publishes matrices and map, enables the camera for one frame and copies its
 * target into the published texture. The camera stays disabled at other times, so a sun or a map
 * that changes shows in the shadows only after another refresh.
 */
#include "animation/screen/ShadowCamera.h"

#include "platform/render/Graphics.h"
#include "platform/render/Light.h"

namespace QELM::Engine {
namespace {

namespace Graphics = Platform::Graphics;
namespace Layers = Platform::Layers;
using Platform::Matrix4;
using Platform::RenderTexture;
using Platform::Vector3;

constexpr int MapSize = 1024;
constexpr int ShadowDepthBits = 16;
constexpr float ViewHalfSize = 18;
// With the sun on the horizon and shining along the map's diagonal, the eye stands 15.5 before the
// centre and the far corner lies 21.9 behind it: 37.4 in all, within the 40.
constexpr float ViewDepth = 40;

/// The middle of the map, above everything on it, and how far the camera backs away from there
/// when the sun stands on the horizon.
constexpr Vector3 MapCenter{15.5f, 10, 15.5f};
constexpr float MapHalfSize = 15.5f;

// The angles are pitch and yaw in degrees. At pitch 90 the cosine is 0 and the eye stays at the
// centre; at pitch 0 and yaw 0 it backs off by the full 15.5, to (15.5, 10, 0).
Vector3 EyePosition(const Vector3& sunAngles) {
    const float pitch = sunAngles.x * Platform::DegreesToRadians;
    const float yaw = sunAngles.y * Platform::DegreesToRadians;
    const Vector3 toSun(-std::cos(pitch) * std::sin(yaw), std::sin(pitch),
                        -std::cos(pitch) * std::cos(yaw));
    return MapCenter + toSun * (MapHalfSize * std::cos(pitch));
}

/// The form in which shaders get the projection: y is flipped, and z is no usable depth.
Matrix4 AdjustProjection(Matrix4 projection) {
    for (int column = 0; column < 3; ++column) {
        projection[column].z = 0.5f * projection[column].z + 0.5f * projection[column].w;
    }
    return Platform::Compose(Vector3(0), Platform::IdentityRotation, {1, -1, -1}) * projection;
}

}  // namespace

void ShadowCamera::Describe(Platform::FieldTable<ShadowCamera>& table) {
    table.Field("shadowCam", &ShadowCamera::shadowCam)
        .Field("LowResLevel", &ShadowCamera::LowResLevel)
        .Method("Refresh", &ShadowCamera::Refresh);
}

void ShadowCamera::Init() {
    if (m_isInited) {
        return;
    }
    if (const Platform::Light* sun = Platform::Light::Sun()) {
        o_defaultLight = sun->Owner();
    }
    o_shadwoCam = Owner();
    if (!shadowCam) {
        shadowCam = Owner().GetOrAddComponent<Platform::Camera>();
    }
    shadowTexture = std::make_shared<RenderTexture>(MapSize, MapSize, ShadowDepthBits,
                                                    Platform::TextureFormat::R8);
    shadowTexture->Sampling.Filter = Platform::TextureFilter::Point;
    EnsureShadowMap();
    SetUpCamera();
    m_isInited = true;
}

void ShadowCamera::SetUpCamera() {
    shadowCam->Orthographic = true;
    shadowCam->OrthographicSize = ViewHalfSize;
    shadowCam->Depth = -1;
    shadowCam->FarClip = ViewDepth;
    shadowCam->ClearsColor = true;
    shadowCam->BackgroundColor = Platform::Color::Clear;

    // Without the depth shader the map would be a colour picture, and the shadows nonsense.
    replacementShader = Platform::Shader::Find("Effect/Depth");
    shadowCam->CullingMask =
        replacementShader ? Layers::MaskOf(Layers::Terrain) | Layers::MaskOf(Layers::Props) : 0;
    shadowCam->SetReplacementShader(replacementShader, true);
    shadowCam->SetEnabled(false);
}

// Also needed after the first set-up, because OnDestory drops the texture while Init does its work
// only once. LowResLevel counts only when the texture is made: 1024 / 2 gives 512, and a later
// change waits until the texture has been dropped.
void ShadowCamera::EnsureShadowMap() {
    if (!smallShadowTexture) {
        const int size = LowResLevel ? MapSize / 2 : MapSize;
        smallShadowTexture =
            std::make_shared<RenderTexture>(size, size, 0, Platform::TextureFormat::R8);
    }
}

void ShadowCamera::Refresh() {
    Init();
    EnsureShadowMap();
    StartTask(UpdateShadow());
}

Platform::Task ShadowCamera::UpdateShadow() {
    if (!shadowCam) {
        co_return;
    }
    co_await Platform::NextFrame();
    UpdateShadowCam();

    // A camera that was never placed has no target, and would draw onto the screen.
    shadowCam->TargetTexture = shadowTexture;
    shadowCam->SetEnabled(true);
    co_await Platform::NextFrame();

    shadowCam->SetEnabled(false);
    // The component may have been disabled during the waits, which drops the published map; then
    // there is nothing to copy into.
    if (smallShadowTexture) {
        Graphics::Blit(shadowTexture, smallShadowTexture);
    }
    shadowCam->TargetTexture.reset();
    // The copy has to come first, since releasing gives up the drawn picture.
    shadowTexture->Release();
}

void ShadowCamera::UpdateShadowCam() {
    if (!o_defaultLight) {
        return;
    }
    const Platform::Transform& sun = o_defaultLight->GetTransform();
    shadowCam->GetTransform().SetPosition(EyePosition(sun.EulerAngles()));
    shadowCam->GetTransform().SetRotation(sun.Rotation());
    shadowCam->TargetTexture = shadowTexture;

    // Read only after the camera has been placed, so that the published matrices belong to the
    // picture about to be drawn.
    const Matrix4 view = shadowCam->WorldToCamera();
    Platform::PropertyBlock& globals = Graphics::Globals();
    globals.SetMatrix("_ShadowVMatrix", view);
    globals.SetMatrix("_ShadowVPMatrix", AdjustProjection(shadowCam->Projection()) * view);
    globals.SetFloat("_OneOverFarPlane", 1 / shadowCam->FarClip);
    globals.SetTexture("_ShadowMap",
                       smallShadowTexture ? smallShadowTexture : Platform::Texture::Black());
}

void ShadowCamera::OnDestory() {
    smallShadowTexture.reset();
    Graphics::Globals().SetTexture("_ShadowMap", Platform::Texture::Black());
}

}  // namespace QELM::Engine
