/*
 * Declares a camera effect whose one setting is a material; it runs at the final stage and keeps
 * nothing from one picture to the next, so the material can be exchanged between them.
 */
#pragma once

#include <memory>

#include "platform/render/CameraEffect.h"
#include "platform/render/Material.h"

namespace QELM::Engine {

/// Draws its camera's picture through a material.
class SimpleBlur : public Platform::CameraEffect {
public:
    static void Describe(Platform::FieldTable<SimpleBlur>& table);

    Stage ImageStage() const override { return Stage::Final; }
    void OnRenderImage(const std::shared_ptr<Platform::RenderTexture>& source,
                       const std::shared_ptr<Platform::RenderTexture>& destination) override;

    std::shared_ptr<Platform::Material> background;
};

}  // namespace QELM::Engine
