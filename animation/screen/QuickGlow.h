#pragma once

#include <memory>

#include "platform/render/CameraEffect.h"
#include "platform/render/Material.h"

namespace QELM::Engine {

/// Adds a small, blurred copy of its camera's picture to the picture.
class QuickGlow : public Platform::CameraEffect {
public:
    static void Describe(Platform::FieldTable<QuickGlow>& table);

    /// Without both materials it is left out.
    Stage ImageStage() const override;
    void OnRenderImage(const std::shared_ptr<Platform::RenderTexture>& source,
                       const std::shared_ptr<Platform::RenderTexture>& destination) override;

    /// "Effect/BoxBlur" and "Effect/Add" are shaders for them.
    std::shared_ptr<Platform::Material> BlurMaterial;
    std::shared_ptr<Platform::Material> AddMaterial;

    /// How often the copy's sides are halved, and how often it is blurred.
    int DownRes = 2;
    int Iterations = 2;

    /// The reach of one blur, in texels of the copy.
    float Size = 1;
    float Intensity = 1;

private:
    std::shared_ptr<Platform::RenderTexture> Blurred(
        const std::shared_ptr<Platform::RenderTexture>& source) const;
};

}  // namespace QELM::Engine
