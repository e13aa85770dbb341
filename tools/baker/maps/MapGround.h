#pragma once

#include "terrain/tiles/TileMapGenerator.h"
#include "tools/baker/maps/MapSource.h"

namespace Baker {

/// What the description's grid has at a point.
const GroundKind& GroundAt(const MapSource& source, int col, int row);

/// Makes a new map in a generator that has its tile sets, and edits it into the description's
/// ground. Throws a FormatError, naming the place, where that would have a hole or a crack.
void ShapeGround(const MapSource& source, TileSystem::TileMapGenerator& map);

}  // namespace Baker
