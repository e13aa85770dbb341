#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/CameraEffect.h"

namespace QELM::Engine {

/// Has its camera draw the scene at a reference resolution, whatever the screen's, and stretches
/// that picture over the screen through a material.
class PostEffects : public Platform::CameraEffect {
public:
    using Target = std::shared_ptr<Platform::RenderTexture>;

    static void Describe(Platform::FieldTable<PostEffects>& table);

    /// The scene as last drawn, without the widgets.
    const Target& OutputTexture() const { return m_customRenderTexture; }

    /// The last copy that a callback from UpdateCamTexture made; null before the first.
    const Target& OutputTextureWithUI() const { return m_screenTarget; }

    /// A callback for OnPreRenderCalled: it copies the frame last shown and gives it to `action`.
    std::function<void()> UpdateCamTexture(std::function<void(const Target&)> action);

    void OnPreRender() override;
    void OnPostRender() override;

    /// Without one the picture is copied as it is. The default is loaded when the component wakes,
    /// and replaces what was set before it arrives.
    std::shared_ptr<Platform::Material> postEffectMat;

    /// The row of targetResolution in use.
    int CurrentResolutionLevel = 2;

    /// The picture has the screen's shape and is just large enough to cover one of these sizes.
    std::array<Platform::Vector2Int, 3> targetResolution{{{800, 480}, {960, 540}, {1280, 720}}};

    /// Each is run once, before the camera next draws.
    std::vector<std::function<void()>> OnPreRenderCalled;

protected:
    void OnWake() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void LoadDefaultMaterial();
    void RemakeTarget();

    Platform::Handle<Platform::Camera> m_cam;
    Target m_customRenderTexture;
    Target m_screenTarget;

    /// The screen that the target was made for.
    int m_screenWidth = 0;
    int m_screenHeight = 0;
    int m_rtWidth = 1280;
    int m_rtHeight = 720;
};

}  // namespace QELM::Engine
