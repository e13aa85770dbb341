#pragma once

#include "tools/baker/Job.h"

namespace Baker {

/// "Name.map.json" gives a level's "Terrain.json", "Waypoints.json", "Pathfinding.bytes" and
/// "GameEntityList.json". It builds the map in the scene with the editor's operations, and throws
/// when a lane leaves the road or a lane or unit leaves the walkable ground.
void BakeMap(Job& job);

}  // namespace Baker
