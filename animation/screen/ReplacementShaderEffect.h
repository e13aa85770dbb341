#pragma once

#include <memory>

#include "platform/render/CameraEffect.h"
#include "platform/render/Shader.h"

namespace QELM::Engine {

/// While it is enabled, its camera draws everything with one shader, such as "Effect/Overdraw".
class ReplacementShaderEffect : public Platform::CameraEffect {
public:
    static void Describe(Platform::FieldTable<ReplacementShaderEffect>& table);

    void OnPreRender() override;

    std::shared_ptr<Platform::Shader> ReplacementShader;

    /// Shaders read it as "_OverDrawColor".
    Platform::Color OverDrawColor{0.1f, 0.04f, 0.02f};

protected:
    void OnDisable() override;
};

}  // namespace QELM::Engine
