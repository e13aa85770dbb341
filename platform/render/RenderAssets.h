#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Json.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

/// How the asset catalogue makes a Texture (".png"), Mesh (".mesh"), Shader (".shader") and
/// Material (".mat") from a file. docs/rendering.md describes the formats.
namespace Platform::RenderAssets {

void RegisterLoaders();

std::string ShaderAddress(std::string_view name);

/// A picture that is missing or broken is logged, and gives the placeholder.
std::shared_ptr<Texture> TextureOrPlaceholder(std::string_view address);

/// Throws for a malformed description. A shader or texture that it names and that cannot be loaded
/// is logged, and replaced by its placeholder.
std::shared_ptr<Material> ReadMaterial(const Json& description);

}  // namespace Platform::RenderAssets
