#pragma once

#include "platform/core/Json.h"
#include "terrain/roads/WayPointGenerator.h"
#include "tools/baker/maps/MapSource.h"

namespace Baker {

/// Roads that have a point in common meet there.
void LayRoads(const MapSource& source, RoadSystem::RoadGenerator& roads);

/// Adds the lanes and samples them. Where a lane has a road's point, it takes that very node.
void LayLanes(const MapSource& source, RoadSystem::WayPointGenerator& lanes);

/// To the nearest road's centre line.
float DistanceToRoad(const MapSource& source, const Platform::Vector2& point);

/// The document "Waypoints.json".
Platform::Json ExportLanes(const RoadSystem::WayPointGenerator& lanes);

}  // namespace Baker
