#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/PropertyBlock.h"
#include "platform/render/Shader.h"

namespace Platform {

/// A shader with its inputs and keywords. Shared: whoever draws with it holds on to it.
class Material : public PropertyBlock {
public:
    /// Starts with the shader's default values. No shader means the placeholder.
    explicit Material(std::shared_ptr<Shader> shader);

    /// A new material of the shader with that name; magenta, and logged, when there is none.
    static std::shared_ptr<Material> Create(std::string_view shaderName);

    /// Stands in for a material that could not be loaded.
    static const std::shared_ptr<Material>& Placeholder();

    /// An independent material that shares only the shader and the textures.
    std::shared_ptr<Material> Copy() const { return std::make_shared<Material>(*this); }

    const std::shared_ptr<Shader>& GetShader() const { return m_shader; }

    /// Keeps the values and keywords that the material has.
    void SetShader(std::shared_ptr<Shader> shader);

    /// A keyword that is on is a macro in the shader's source.
    void SetKeyword(std::string_view keyword, bool on);
    void EnableKeyword(std::string_view keyword) { SetKeyword(keyword, true); }
    void DisableKeyword(std::string_view keyword) { SetKeyword(keyword, false); }
    bool IsKeywordEnabled(std::string_view keyword) const;

    /// Those that are on, sorted.
    const std::vector<std::string>& Keywords() const { return m_keywords; }

    /// The shader's queue, unless another has been set.
    int Queue() const { return m_queue.value_or(m_shader->Definition().Queue); }
    void SetQueue(int queue) { m_queue = queue; }

    /// Graphics::DrawMeshInstanced takes only materials that allow it.
    bool EnableInstancing = false;

    std::string Name;

private:
    std::shared_ptr<Shader> m_shader;
    std::vector<std::string> m_keywords;
    std::optional<int> m_queue;
};

}  // namespace Platform
