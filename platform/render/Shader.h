#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/DeviceResource.h"
#include "platform/render/PropertyBlock.h"
#include "platform/render/ShaderPass.h"

namespace Platform {

/// What a ".shader" file says; docs/rendering.md describes the format.
struct ShaderDefinition {
    std::string Name;
    int Queue = RenderQueue::Geometry;

    /// Replacement shaders match objects by this.
    std::string RenderType;

    /// What a material of this shader starts with.
    PropertyBlock Defaults;
    std::vector<ShaderPass> Passes;
};

/// A pass is compiled when it is first drawn, once for each set of keywords. One that does not
/// compile is logged with the shader's name and draws magenta.
class Shader : public DeviceResource {
public:
    explicit Shader(ShaderDefinition definition) : m_definition(std::move(definition)) {}

    /// The shader of that name: "Unlit/Color" is "Assets/Shaders/Unlit/Color.shader". One that is
    /// missing or malformed is logged and gives null.
    static std::shared_ptr<Shader> Find(std::string_view name);

    /// Plain magenta. It is built in, so it is there when the assets are not.
    static const std::shared_ptr<Shader>& Placeholder();

    const std::string& Name() const { return m_definition.Name; }
    const ShaderDefinition& Definition() const { return m_definition; }
    int PassCount() const { return static_cast<int>(m_definition.Passes.size()); }

private:
    ShaderDefinition m_definition;
};

}  // namespace Platform
