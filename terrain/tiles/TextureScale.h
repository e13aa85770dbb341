#pragma once

#include "platform/render/Texture.h"

/// Resamples a texture in place, with the rows shared out among the processor's cores. A size
/// below one pixel leaves it as it is.
namespace TileSystem::TextureScale {

void Point(Platform::Texture& tex, int newWidth, int newHeight);
void Bilinear(Platform::Texture& tex, int newWidth, int newHeight);
void ThreadedScale(Platform::Texture& tex, int newWidth, int newHeight, bool useBilinear);

}  // namespace TileSystem::TextureScale
