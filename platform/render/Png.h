#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Texture.h"

namespace Platform::Png {

/// An Rgba8 texture. Throws a FormatError for bytes that are no PNG picture.
std::shared_ptr<Texture> Read(std::string_view bytes);

/// Throws an ArgumentError for a texture without 8-bit texels.
std::string Write(const Texture& texture);

}  // namespace Platform::Png
