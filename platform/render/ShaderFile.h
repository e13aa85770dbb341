#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/render/Shader.h"

/// The ".shader" file; docs/rendering.md describes the format.
namespace Platform::ShaderFile {

/// Gives the text of the file that an #include names, or throws.
using IncludeReader = std::function<std::string(std::string_view name)>;

/// Throws a FormatError that names the shader and the line.
ShaderDefinition Read(std::string_view name, std::string_view text,
                      const IncludeReader& readInclude);

}  // namespace Platform::ShaderFile
