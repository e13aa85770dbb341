#pragma once

#include "terrain/tiles/Tile.h"

namespace TileSystem {

/// What is painted at one corner of the grid.
struct TextureControlPoint {
    using LayerList = QM::TerrainData::SharedList<int>;

    /// Gives the tiles around the point its layers.
    void UpdateAllTiles(bool setColor) const {
        // In the order of the mask's bits: the point is the south-east corner of the first.
        Tile* const around[] = {tile_nw, tile_ne, tile_sw, tile_se};
        for (int bit = 0; bit < 4; ++bit) {
            if (around[bit]) {
                around[bit]->UpdateTileTexture(bit, *textureValue, *textureVariation, setColor);
            }
        }
    }

    /// For each layer: 1 where it is painted, and its variation.
    LayerList textureValue = std::make_shared<std::vector<int>>(LayerCount);
    LayerList textureVariation = std::make_shared<std::vector<int>>(LayerCount);

    /// Null beyond the map's edge.
    Tile* tile_nw = nullptr;
    Tile* tile_ne = nullptr;
    Tile* tile_sw = nullptr;
    Tile* tile_se = nullptr;
};

}  // namespace TileSystem
