/*
 * Adds up an estimate of the mesh points point by point over the grid: first the sides that start
 * at the point, then the patch of the tile that has it as its first corner.
 */
#include "terrain/SlopePoints.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace QM::TerrainData {

size_t SlopePoints(int columns, int rows, int subdivLevel,
                   const std::function<SlopeCorner(int col, int row)>& corner) {
    // In doubles, so that no height or level can overflow a count; the sum is cut at a figure
    // far past any bound.
    const double level = std::max(subdivLevel, 0);
    // From height 1 to 3.5 at level 4 this gives ceil(2.5 * 4) + 2 = 12; a level side still takes
    // 2.
    const auto pointsAlong = [&](float from, float to) {
        return std::ceil(std::abs(static_cast<double>(from) - to) * level) + 2;
    };
    double points = 0;
    for (int col = 0; col < columns; ++col) {
        for (int row = 0; row < rows; ++row) {
            const float here = corner(col, row).Height;
            // Looking only towards the next column and the next row counts each side once.
            if (col + 1 < columns) {
                points += pointsAlong(here, corner(col + 1, row).Height);
            }
            if (row + 1 < rows) {
                points += pointsAlong(here, corner(col, row + 1).Height);
            }
            if (col + 1 == columns || row + 1 == rows) {
                continue;
            }
            // In order round the tile, so that neighbours in the array, the last and first
            // included, share a side.
            const std::array<SlopeCorner, 4> corners = {corner(col, row), corner(col + 1, row),
                                                        corner(col + 1, row + 1),
                                                        corner(col, row + 1)};
            // Only the inner patch is left out; the sides have been added already.
            if (std::ranges::any_of(corners, &SlopeCorner::OfATileSet)) {
                continue;
            }
            const float foot = std::ranges::min(corners, {}, &SlopeCorner::Height).Height;
            std::array<float, 4> shape;
            std::ranges::transform(corners, shape.begin(),
                                   [&](const SlopeCorner& c) { return c.Height - foot; });
            // Each tile builds its own patch, however many share its shape.
            if (std::ranges::max(shape) == 0) {
                continue;
            }
            double rise = 0;
            for (int side = 0; side < 4; ++side) {
                rise = std::max(rise,
                                std::abs(static_cast<double>(shape[side]) - shape[(side + 1) % 4]));
            }
            // Corner heights 1, 1, 3.5 and 2 have a steepest side of 2.5, cut to 2; at level 4
            // that makes 10 cells a side and 100 points.
            const double cells = level * std::trunc(rise) + 2;
            points += cells * cells;
        }
        points = std::min(points, 1e18);
    }
    return static_cast<size_t>(points);
}

}  // namespace QM::TerrainData
