#pragma once

#include <string>
#include <string_view>

#include "terrain/TerrainData.h"

/// "Terrain.json" as text. Errors are FormatErrors that name the member.
namespace QM::TerrainData::TerrainFile {

TerrainDataContainer Read(std::string_view text);
std::string Write(const TerrainDataContainer& terrain);

/// The placed units as a level's "GameEntityList.json".
std::string WriteEntityList(const UnitsDataContainer& units);

/// Throws unless the builders can take every section as it is. A road whose indices are wrong
/// passes, since its builder repairs it.
void Check(const TerrainDataContainer& terrain, bool withMaterials);

// The same for single sections.
void Check(const TileMapDataContainer& map, size_t tileSetCount);
void Check(const RoadDataContainer& roads);
void Check(const PropsDataContainer& props);
void Check(const WaterDataContainer& water);
void Check(const WayPointDataContainer& paths);
void Check(const UnitsDataContainer& units);

}  // namespace QM::TerrainData::TerrainFile
