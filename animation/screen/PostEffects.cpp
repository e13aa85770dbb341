/*
 * Points the camera at a texture before it draws, and afterwards stretches that texture over the
 * screen through postEffectMat. OnPreRender runs the queued callbacks and sets the target;
 * OnPostRender takes it off again. OnUpdate asks for a new texture when there is none or the
 * screen's size has changed.
 */
#include "animation/screen/PostEffects.h"

#include "platform/assets/Assets.h"
#include "platform/render/Graphics.h"
#include "platform/render/Screen.h"

namespace QELM::Engine {
namespace {

namespace Graphics = Platform::Graphics;
namespace Screen = Platform::Screen;

constexpr const char* DefaultMaterialAddress = "Assets/Bundles/Terrain/Materials/PostEffect.mat";
constexpr int LevelWithoutInstancing = 1;
constexpr int DepthBits = 24;

}  // namespace

void PostEffects::Describe(Platform::FieldTable<PostEffects>& table) {
    table.Requires<Platform::Camera>()
        .Field("postEffectMat", &PostEffects::postEffectMat)
        .Field("CurrentResolutionLevel", &PostEffects::CurrentResolutionLevel);
}

std::function<void()> PostEffects::UpdateCamTexture(std::function<void(const Target&)> action) {
    return [self = Platform::Handle(this), action = std::move(action)] {
        Target& copy = self->m_screenTarget;
        if (!copy) {
            copy = std::make_shared<Platform::RenderTexture>(Screen::Width(), Screen::Height());
        }
        // OnPostRender leaves the camera without a target, so between frames this normally takes
        // the screen's frame, widgets included.
        const Target& current = self->m_cam->TargetTexture;
        Graphics::Blit(current ? current : Screen::Frame(), copy);
        action(copy);
    };
}

void PostEffects::OnPreRender() {
    // The list is emptied before the first call, so a callback that queues another one does not
    // disturb the loop; the new one runs before the next frame.
    for (const std::function<void()>& callback : std::exchange(OnPreRenderCalled, {})) {
        Platform::Log::Guard(callback);
    }
    // Comes after the callbacks, which would otherwise copy this texture instead of the screen.
    m_cam->TargetTexture = m_customRenderTexture;
}

void PostEffects::OnPostRender() {
    // With no target the camera drew straight onto the screen.
    if (const Target scene = std::exchange(m_cam->TargetTexture, nullptr)) {
        Graphics::Blit(scene, nullptr, postEffectMat.get());
    }
}

void PostEffects::OnWake() {
    m_cam = GetComponent<Platform::Camera>();
    LoadDefaultMaterial();
    // Must come before RemakeTarget, which reads the level.
    if (!Graphics::SupportsInstancing()) {
        CurrentResolutionLevel = LevelWithoutInstancing;
    }
    RemakeTarget();
}

void PostEffects::OnUpdate() {
    if (!m_customRenderTexture || m_screenWidth != Screen::Width() ||
        m_screenHeight != Screen::Height()) {
        RemakeTarget();
    }
}

void PostEffects::OnDestroy() {
    postEffectMat.reset();
    m_customRenderTexture.reset();
}

void PostEffects::LoadDefaultMaterial() {
    // The load may finish after the component is gone; the material is then dropped.
    const auto take = [self = Platform::Handle(this)](const auto& material) {
        if (!material) {
            Platform::Log::Error("Failed to load the material {}.", DefaultMaterialAddress);
        } else if (self) {
            self->postEffectMat = material;
        }
    };
    Platform::Assets::LoadAsync<Platform::Material>(DefaultMaterialAddress, take);
}

void PostEffects::RemakeTarget() {
    const int lastLevel = static_cast<int>(targetResolution.size()) - 1;
    // A level out of range uses the nearest row: -1 the first, 7 the last.
    const Platform::Vector2 reference(
        targetResolution[std::clamp(CurrentResolutionLevel, 0, lastLevel)]);
    const Platform::Vector2 screen = Screen::Size();
    // The larger ratio makes both sides cover the reference. A 2400 x 1080 screen with 1280 x 720
    // has ratios 0.533 and 0.667, which gives 1600 x 720.
    const float scale = std::max(reference.x / screen.x, reference.y / screen.y);
    m_rtWidth = Platform::TruncateToInt(scale * screen.x);
    m_rtHeight = Platform::TruncateToInt(scale * screen.y);
    // An unusable size leaves the old target and the stored screen size as they were, so OnUpdate
    // tries again in the next frame.
    if (std::min(m_rtWidth, m_rtHeight) < 1 ||
        std::max(m_rtWidth, m_rtHeight) > Platform::Texture::MaxSize) {
        return;
    }
    m_customRenderTexture =
        std::make_shared<Platform::RenderTexture>(m_rtWidth, m_rtHeight, DepthBits);
    m_customRenderTexture->Name = "cameraTemp";
    m_screenWidth = Screen::Width();
    m_screenHeight = Screen::Height();
}

}  // namespace QELM::Engine
