#pragma once

#include <memory>

#include "platform/render/Camera.h"

namespace QELM::Engine {

/// Gives the static map its shadows: on request it renders terrain and props once, as the sun sees
/// them, and publishes the outcome for the shaders that include "Shadow.glsl". The map is valid
/// until the component is disabled or destroyed.
class ShadowCamera : public Platform::Component {
public:
    static void Describe(Platform::FieldTable<ShadowCamera>& table);

    /// Sets up camera and textures; only the first call does anything.
    void Init();

    /// Renders the map anew. It is there two frames later.
    void Refresh();
    Platform::Task UpdateShadow();

    /// Puts the camera over the map's centre, looking along the sun's rays, and publishes the
    /// shaders' values. Does nothing in a scene without a sun.
    void UpdateShadowCam();

    /// Takes the shadows away, as disabling does.
    void OnDestory();

    Platform::Handle<Platform::Camera> shadowCam;
    Platform::Handle<Platform::SceneObject> o_shadwoCam;
    Platform::Handle<Platform::SceneObject> o_defaultLight;

    /// The camera's target, which holds device memory only while it is drawn.
    std::shared_ptr<Platform::RenderTexture> shadowTexture;

    /// The published map.
    std::shared_ptr<Platform::RenderTexture> smallShadowTexture;

    /// Halves the side of the published map.
    bool LowResLevel = false;
    std::shared_ptr<Platform::Shader> replacementShader;

protected:
    void OnDisable() override { OnDestory(); }

private:
    void SetUpCamera();
    void EnsureShadowMap();

    bool m_isInited = false;
};

}  // namespace QELM::Engine
