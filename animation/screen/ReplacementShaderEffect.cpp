/*
 * Sets the camera's replacement shader before each frame and takes it off again when disabled.
 */
#include "animation/screen/ReplacementShaderEffect.h"

#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"

namespace QELM::Engine {

void ReplacementShaderEffect::Describe(Platform::FieldTable<ReplacementShaderEffect>& table) {
    table.Requires<Platform::Camera>()
        .Field("ReplacementShader", &ReplacementShaderEffect::ReplacementShader)
        .Field("OverDrawColor", &ReplacementShaderEffect::OverDrawColor);
}

void ReplacementShaderEffect::OnPreRender() {
    GetComponent<Platform::Camera>()->SetReplacementShader(ReplacementShader);
    // Set globally, since the camera draws with a shader and there is no material here to hold the
    // colour.
    Platform::Graphics::Globals().SetColor("_OverDrawColor", OverDrawColor);
}

void ReplacementShaderEffect::OnDisable() {
    if (auto* camera = GetComponent<Platform::Camera>()) {
        // Otherwise the camera would go on drawing with the replacement after the effect is off.
        camera->ResetReplacementShader();
    }
}

}  // namespace QELM::Engine
