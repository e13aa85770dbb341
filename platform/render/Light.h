#pragma once

#include "platform/render/PropertyBlock.h"
#include "platform/scene/SceneObject.h"

namespace Platform {

enum class LightType { Directional, Point };

/// Lights whatever is drawn with a shader that includes "Lighting.glsl". Of the enabled lights,
/// the first directional one and the first MaxPointLights point lights count.
class Light : public Component {
public:
    static constexpr size_t MaxPointLights = 4;

    static void Describe(FieldTable<Light>& table);

    /// The directional light that counts; null when there is none.
    static Light* Sun();

    /// For the renderer: tells the shaders about the lights.
    static void Publish(PropertyBlock& globals);

    /// A directional light shines along its object's forward axis.
    LightType Type = LightType::Directional;
    Platform::Color Color = Platform::Color::White;
    float Intensity = 1;

    /// Where a point light has faded to nothing.
    float Range = 10;

    /// Whether the shadow map keeps the sun's light off what lies in its shadows.
    bool Shadows = true;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Platform
