/*
 * Finds shaders by name through a map that is built from the list on the first lookup and then
 * kept.
 */
#include "animation/screen/ShaderCollection.h"

#include <fmt/format.h>

#include "platform/core/Errors.h"

namespace QELM::Engine {

void ShaderCollection::Describe(Platform::FieldTable<ShaderCollection>& table) {
    table.Field("Shaders", &ShaderCollection::Shaders);
}

std::shared_ptr<Platform::Shader> ShaderCollection::GetShader(const std::string& name) {
    if (!m_index) {
        // Later changes to Shaders are not seen. If building throws, the index stays unset and the
        // next call tries again.
        m_index = BuildIndex();
    }
    const auto found = m_index->find(name);
    if (found == m_index->end()) {
        throw Platform::KeyNotFoundError(fmt::format("The collection has no shader \"{}\".", name));
    }
    return found->second;
}

ShaderCollection::Index ShaderCollection::BuildIndex() const {
    Index index;
    for (const std::shared_ptr<Platform::Shader>& shader : Shaders) {
        // Empty entries are skipped. The emplace reports false for a name already present.
        if (shader && !index.emplace(shader->Name(), shader).second) {
            throw Platform::ArgumentError(
                fmt::format("The collection lists the shader \"{}\" twice.", shader->Name()));
        }
    }
    return index;
}

}  // namespace QELM::Engine
