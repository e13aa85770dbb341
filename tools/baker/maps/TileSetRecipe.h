#pragma once

#include "terrain/tiles/TileSet.h"
#include "tools/baker/Job.h"

namespace Baker {

/// Carves a set of rough, faceted cliff tiles from its description; see docs/maps.md.
TileSystem::TileSet CarveTileSet(const Json& description);

/// "Name.tileset.json" gives "Name.asset".
void BakeTileSet(Job& job);

}  // namespace Baker
