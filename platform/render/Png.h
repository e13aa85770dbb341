#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Texture.h"

namespace Platform::Png {

/// The longest side of a picture that is read: every device with OpenGL ES 3.0 takes a texture
/// of this size, and decoded it is at most 16 MiB.
inline constexpr int LargestSide = 2048;

/// The width and height that the header gives. Throws, as Read would, a FormatError for bytes that
/// are no PNG picture and an UnpacksTooLargeError for a side longer than LargestSide; a picture
/// that passes may still turn out broken when it is decoded.
Vector2Int Measure(std::string_view bytes);

/// An Rgba8 texture. Throws a FormatError for bytes that are no PNG picture, and an
/// UnpacksTooLargeError for a picture with a side longer than LargestSide, which its header tells
/// before any pixel is decoded.
std::shared_ptr<Texture> Read(std::string_view bytes);

/// Throws an ArgumentError for a texture without 8-bit texels.
std::string Write(const Texture& texture);

}  // namespace Platform::Png
