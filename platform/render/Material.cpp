/*
 * Builds materials around a shader and keeps their set of keywords. A null shader is replaced by
 * the placeholder, so Queue can dereference m_shader without a check.
 */
#include "platform/render/Material.h"

#include <algorithm>

namespace Platform {

Material::Material(std::shared_ptr<Shader> shader) {
    SetShader(std::move(shader));
}

std::shared_ptr<Material> Material::Create(std::string_view shaderName) {
    return std::make_shared<Material>(Shader::Find(shaderName));
}

const std::shared_ptr<Material>& Material::Placeholder() {
    static const auto material = std::make_shared<Material>(Shader::Placeholder());
    return material;
}

void Material::SetShader(std::shared_ptr<Shader> shader) {
    if (!shader) {
        shader = Shader::Placeholder();
    }
    m_shader = std::move(shader);
    // Runs on every change of shader, so inputs that only the new shader knows get its defaults.
    AddMissing(m_shader->Definition().Defaults);
}

void Material::SetKeyword(std::string_view keyword, bool on) {
    // Inserting at the lower bound, and only when absent, keeps the list sorted and free of
    // duplicates, which the binary search in IsKeywordEnabled relies on.
    const auto place = std::lower_bound(m_keywords.begin(), m_keywords.end(), keyword);
    const bool wasOn = place != m_keywords.end() && *place == keyword;
    if (on && !wasOn) {
        m_keywords.emplace(place, keyword);
    } else if (!on && wasOn) {
        m_keywords.erase(place);
    }
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::binary_search(m_keywords.begin(), m_keywords.end(), keyword);
}

}  // namespace Platform
