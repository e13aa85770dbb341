#pragma once

#include <cstddef>
#include <functional>

namespace QM::TerrainData {

/// What the slopes of a grid need of a point.
struct SlopeCorner {
    float Height = 0;
    /// The tiles round it take their patches from a tile set.
    bool OfATileSet = false;
};

/// The mesh points that the slopes of a grid of `columns` by `rows` points take, which is what the
/// work and the memory of building them grow with: the inner points of every sloping tile, each of
/// which builds its own patch, and the points along each side of a tile. The subdivision level is
/// the tile map's: points a unit of height.
size_t SlopePoints(int columns, int rows, int subdivLevel,
                   const std::function<SlopeCorner(int col, int row)>& corner);

}  // namespace QM::TerrainData
