/*
 * Copies each layer into its own quarter of a 1024 by 1024 atlas. The form that takes a list then
 * shrinks the atlas to 512 by 512.
 */
#include "terrain/tiles/TextureCombiner.h"

#include "terrain/tiles/TextureScale.h"

namespace TileSystem::TextureCombiner {
namespace {

using Platform::Texture;

constexpr int LayerSize = 512;

// Reads only the first 512 pixels each way, so a larger layer is cropped, not scaled.
void Paste(const Texture& layer, int slot, Texture& atlas) {
    std::vector<Platform::Color> block;
    block.reserve(LayerSize * LayerSize);
    for (int y = 0; y < LayerSize; ++y) {
        for (int x = 0; x < LayerSize; ++x) {
            block.push_back(layer.Pixel(x, y));
        }
    }
    // Rows count upwards from the bottom: slot 0 goes to (0, 512), slot 1 to (512, 512), slot 2 to
    // (0, 0) and slot 3 to (512, 0).
    atlas.SetPixels(slot % 2 * LayerSize, LayerSize - slot / 2 * LayerSize, LayerSize, LayerSize,
                    block);
}

}  // namespace

std::shared_ptr<Texture> Combine(const Texture& l0, const Texture& l1, const Texture& l2,
                                 const Texture& l3) {
    const auto atlas = std::make_shared<Texture>(2 * LayerSize, 2 * LayerSize);
    int slot = 0;
    for (const Texture* layer : {&l0, &l1, &l2, &l3}) {
        Paste(*layer, slot++, *atlas);
    }
    return atlas;
}

std::shared_ptr<Texture> Combine(std::span<const std::shared_ptr<Texture>> layers) {
    const auto atlas = std::make_shared<Texture>(2 * LayerSize, 2 * LayerSize);
    for (int slot = static_cast<int>(layers.size()) - 1; slot >= 0; --slot) {
        // A null layer leaves its quarter as the new texture had it.
        if (layers[slot]) {
            Paste(*layers[slot], slot, *atlas);
        }
    }
    // Without blending this keeps every second pixel each way, so neighbouring layers do not bleed
    // into each other.
    TextureScale::ThreadedScale(*atlas, LayerSize, LayerSize, false);
    return atlas;
}

}  // namespace TileSystem::TextureCombiner
