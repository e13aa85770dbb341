#pragma once

#include "terrain/tiles/TileMapGenerator.h"
#include "tools/baker/maps/MapSource.h"

namespace Baker {

/// What the description's grid has at a point.
const GroundKind& GroundAt(const MapSource& source, int col, int row);

/// Throws a FormatError, `what` followed by the point, unless the point lies on the grid. Whatever
/// the baker places off it would stand where there is no ground, and stretch the walkable mesh
/// round it without bound.
void RequireOnTheMap(const MapSource& source, std::string_view what,
                     const Platform::Vector2& point);

/// Makes a new map in a generator that has its tile sets, and edits it into the description's
/// ground. Throws a FormatError, naming the place, where that would have a hole or a crack.
void ShapeGround(const MapSource& source, TileSystem::TileMapGenerator& map);

}  // namespace Baker
