#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/FieldTable.h"
#include "platform/render/Shader.h"

namespace QELM::Engine {

/// An asset that lists shaders, keeps them loaded and finds them by name.
class ShaderCollection {
public:
    static void Describe(Platform::FieldTable<ShaderCollection>& table);

    /// Throws a KeyNotFoundError for a name that is not listed, and an ArgumentError if the list
    /// has a name twice. The list is indexed by the first call.
    std::shared_ptr<Platform::Shader> GetShader(const std::string& name);

    std::vector<std::shared_ptr<Platform::Shader>> Shaders;

private:
    using Index = std::map<std::string, std::shared_ptr<Platform::Shader>>;

    Index BuildIndex() const;

    std::optional<Index> m_index;
};

}  // namespace QELM::Engine
