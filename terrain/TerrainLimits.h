#pragma once

#include <cstddef>

#include "platform/core/Bound.h"
#include "platform/core/Errors.h"

/// The most that a terrain file may hold, and so the most that a map description may ask the baker
/// for. Our maps are 32 by 32 points with two water bodies and some 300 props; these bounds lie far
/// above that, and low enough that the largest map still loads within seconds and a few hundred
/// megabytes. docs/maps.md lists them for level makers.
namespace QM::TerrainData::Limits {

/// Control points along either side of the grid.
inline constexpr int MostPointsOnASide = 128;
inline constexpr size_t MostWaterBodies = 16;
/// The rectangles that the bodies' floods reach, summed: a body's mesh costs a few hundred
/// vertices and rays for each of its tiles. This is one body over the whole of the largest map.
inline constexpr int MostWaterTiles = MostPointsOnASide * MostPointsOnASide;
inline constexpr size_t MostProps = 20'000;
/// Each set is a patch for every shape and variant, some megabytes when it is finely carved.
inline constexpr size_t MostTileSets = 8;
/// The mesh points of the slopes summed over every tile, as SlopePoints counts them. Building one
/// takes some hundreds of bytes while the tiles are made.
inline constexpr size_t MostSlopePoints = 1'000'000;
inline Platform::Bound SlopePointBound{"slopePoints", MostSlopePoints, "points"};
/// The file as text; a full grid of the largest size with the most props takes a fraction of it.
inline constexpr size_t MostBytes = 16 << 20;

/// A file or description that asks for more than a bound allows. The text names the member and
/// the bound. A level whose map is refused so is not played, unlike one whose map is merely
/// faulty: what it asks for was never built, and its author is to hear of it.
class OverLimitError : public Platform::FormatError {
public:
    using FormatError::FormatError;
};

}  // namespace QM::TerrainData::Limits
