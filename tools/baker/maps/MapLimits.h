#pragma once

#include <fmt/format.h>

#include "terrain/TerrainLimits.h"
#include "tools/baker/maps/MapSource.h"

/// What a map description and a tile set may ask for, beside the bounds of the terrain file that
/// the map becomes. Our maps strew at most 3 props a point, carve 2 variants of a 5-step tile
/// set, and lie between heights -1 and 2.
namespace Baker::Limits {

using namespace QM::TerrainData::Limits;

/// Strewing tries a point.
inline constexpr float MostTries = 16;
inline constexpr int MostVariants = 16;
inline constexpr size_t MostSteps = 17;
/// Either way from 0. A cliff is sampled by its height, so its edges stay a few hundred points.
inline constexpr float HighestGround = 16;
/// The points of all roads, and of all lanes: each point is sought among the road's, and each
/// stretch of a lane is walked in short steps against every stretch of road.
inline constexpr size_t MostRoadPoints = 1024;
inline constexpr size_t MostLanePoints = 1024;
/// Either way from 0: a prop kind's Radius, and a prop's or a scatter's Scale. The walkable ground
/// is baked round every prop that blocks, so a vast one would take it past any bound.
inline constexpr float MostPropRadius = 4;
inline constexpr float MostPropScale = 8;
/// Ours are 1.6 wide; one that spans the map leaves no ground to build on.
inline constexpr float WidestRoad = 16;

/// Throws an OverLimitError, saying what `member` holds and what it may hold.
template <typename... Values>
[[noreturn]] void Refuse(fmt::format_string<const Values&...> complaint, const Values&... values) {
    throw OverLimitError(fmt::format(complaint, values...));
}

/// Throws an OverLimitError for the first member of the description that asks for too much. It
/// costs nothing beside the bake, so it comes first.
void CheckLimits(const MapSource& source);

}  // namespace Baker::Limits
