/*
 * Loads shaders by name through the asset system and turns a failure into a log entry and null,
 * which callers must expect. The placeholder is parsed from text in the program on first use.
 */
#include "platform/render/Shader.h"

#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/ShaderFile.h"

namespace Platform {
namespace {

// The columns of a_modelRows are the rows of the model matrix, so the position stands to its left:
// each component is its dot product with one row.
constexpr std::string_view PlaceholderSource = R"(
@cull Off
@vertex
uniform mat4 _ViewProjection;
in vec3 a_position;
in mat3x4 a_modelRows;
void main() { gl_Position = _ViewProjection * vec4(vec4(a_position, 1.0) * a_modelRows, 1.0); }
@fragment
void main() { fragColor = vec4(1.0, 0.0, 1.0, 1.0); }
)";

}  // namespace

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    try {
        return Assets::Load<Shader>(RenderAssets::ShaderAddress(name));
    } catch (const std::exception& error) {
        Log::Error("Shader \"{}\" cannot be used: {}", name, error.what());
        return nullptr;
    }
}

const std::shared_ptr<Shader>& Shader::Placeholder() {
    // The include reader is empty, which holds only as long as the source has no #include.
    static const auto shader =
        std::make_shared<Shader>(ShaderFile::Read("Placeholder", PlaceholderSource, {}));
    return shader;
}

}  // namespace Platform
