#pragma once

#include "platform/render/Texture.h"

/// Puts layers of 512 by 512 pixels side by side in one texture: the first two above, the others
/// below. Smaller layers, or more than four, are an ArgumentOutOfRangeError.
namespace TileSystem::TextureCombiner {

/// At full size.
std::shared_ptr<Platform::Texture> Combine(const Platform::Texture& l0, const Platform::Texture& l1,
                                           const Platform::Texture& l2,
                                           const Platform::Texture& l3);

/// At half size.
std::shared_ptr<Platform::Texture> Combine(
    std::span<const std::shared_ptr<Platform::Texture>> layers);

}  // namespace TileSystem::TextureCombiner
