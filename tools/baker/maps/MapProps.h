#pragma once

#include "terrain/props/PropPlacementControl.h"
#include "tools/baker/maps/MapSource.h"

namespace Baker {

/// Sets the description's props on the ground that the scene has, and strews more where there is
/// room. Their templates are not loaded, as they may not be baked yet.
void PlaceProps(const MapSource& source, TileSystem::PropPlacementControl& props);

QM::TerrainData::PropsDataContainer WrapProps(const MapSource& source,
                                              const TileSystem::PropPlacementControl& props);

const PropKind& KindOf(const MapSource& source, const TileSystem::PropItem& prop);

}  // namespace Baker
