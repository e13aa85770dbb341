#pragma once

#include <memory>

#include "platform/render/CameraEffect.h"
#include "platform/render/Material.h"

namespace QELM::Engine {

/// Lays fog over the opaque part of its camera's picture, by each pixel's distance.
class DeferredFogEffect : public Platform::CameraEffect {
public:
    static void Describe(Platform::FieldTable<DeferredFogEffect>& table);

    Stage ImageStage() const override { return Stage::BeforeTransparent; }
    void OnRenderImage(const std::shared_ptr<Platform::RenderTexture>& source,
                       const std::shared_ptr<Platform::RenderTexture>& destination) override;

    /// "Effect/DeferredFog" is one. It gets the far plane's corners, in the camera's own space, as
    /// "_FrustumCorners": bottom left, bottom right, top left, top right.
    std::shared_ptr<Platform::Shader> deferredFog;

private:
    std::optional<Platform::Material> m_fogMaterial;
};

}  // namespace QELM::Engine
