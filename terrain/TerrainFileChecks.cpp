/*
 * Decides whether a parsed terrain can be handed to the builders, by throwing at the first thing
 * that does not fit. Data that is malformed raises FormatError, while data that is merely too big
 * raises OverLimitError, which TerrainIo::Abandon reports to the level maker. The order of the
 * tests matters: presence comes before a dereference, and list lengths come before the loops that
 * index by them.
 */
#include <fmt/format.h>

#include "platform/core/Errors.h"
#include "terrain/SlopePoints.h"
#include "terrain/TerrainFile.h"
#include "terrain/TerrainLimits.h"

namespace QM::TerrainData::TerrainFile {
namespace {

constexpr size_t ProfileCount = 5;

// Meshes are sampled by length and height, so without these a short file could ask for more
// vertices than any machine holds.
constexpr float MostSamplesOnACliff = 256;
// Compared with the length of the whole vector from the origin, so a node at (6000, 0, 8000) is
// exactly at the limit and passes.
constexpr float FarthestRoadNode = 1e4f;

// Throws with the formatted complaint unless the condition holds, so the lines after a call may
// rely on it. The arguments are evaluated before the call, however, so a Require cannot guard its
// own values: a null test needs a call of its own first.
template <typename... Values>
void Require(bool holds, fmt::format_string<const Values&...> complaint, const Values&... values) {
    if (!holds) {
        throw Platform::FormatError(fmt::format(complaint, values...));
    }
}

void RequireAtMost(size_t count, size_t most, std::string_view list) {
    if (count > most) {
        throw Limits::OverLimitError(
            fmt::format("{} has {} entries, but a map may have at most {}", list, count, most));
    }
}

// Surplus entries are accepted: with 3 needed, 5 pass and 2 do not.
void RequireEntries(size_t count, size_t needed, std::string_view list) {
    Require(count >= needed, "{} has {} entries, but needs {}", list, count, needed);
}

// cmp_less compares the true values across signedness, so -1 would count as less than the list's
// size; hence the separate test against 0. For an empty list no index passes.
void RequireIndex(int index, size_t count, std::string_view list) {
    Require(index >= 0 && std::cmp_less(index, count), "{} names entry {}, but there are only {}",
            list, index, count);
}

// Relies on the caller having made sure that MapHeight is at least 1, since it divides by it, and
// that CtrlPtsData covers the whole grid.
void CheckPoint(const TileMapDataContainer& map, size_t index, size_t tileSetCount) {
    const CtrlPtData& point = map.CtrlPtsData[index];
    for (const SharedList<int>* layers : {&point.TextureValue, &point.TextureVariation}) {
        Require(*layers && (*layers)->size() >= LayerCount,
                "TileMapData.CtrlPtsData[{}] needs {} texture values and variations", index,
                LayerCount);
    }
    // Ids count from 1, so the count itself is still valid: with 2 tile sets, 0, 1 and 2 pass and
    // 3 is refused.
    Require(std::cmp_less_equal(point.TileSetId, tileSetCount),
            "TileMapData.CtrlPtsData[{}] names tile set {}, but there are only {}", index,
            point.TileSetId, tileSetCount);

    const size_t rows = map.MapHeight;
    // With 4 rows, entry 6 is column 1, row 2; its neighbours are 5 in the same column and 2 in
    // the column before. A point on the edge becomes its own neighbour, with a step of 0. Looking
    // only backwards still covers each adjacent pair once.
    const size_t south = index % rows > 0 ? index - 1 : index;
    const size_t west = index >= rows ? index - rows : index;
    for (const size_t neighbour : {south, west}) {
        const float step = std::abs(point.Position.Y - map.CtrlPtsData[neighbour].Position.Y);
        // At SubdivLevel 4 a step may be 64 high, since 64 * 4 = 256. Level 0 counts as 1, or the
        // product would be 0 and any height would pass. A height that is not a number fails the
        // comparison and is refused too.
        Require(step * std::max(map.SubdivLevel, 1) <= MostSamplesOnACliff,
                "TileMapData.CtrlPtsData[{}] is {} from its neighbour's height: too far for "
                "SubdivLevel {}",
                index, step, map.SubdivLevel);
    }
}

void CheckMaterials(const std::optional<MaterialSetting>& materials) {
    Require(materials.has_value(), "MatSetting is missing");
    Require(materials->LayerTexturePaths.has_value(), "MatSetting.LayerTexturePaths is missing");
    // ListMaterials uses the position of an entry as an index into DefaultLayerTextures, which has
    // LayerCount places.
    Require(materials->LayerTexturePaths->size() <= LayerCount,
            "MatSetting.LayerTexturePaths has more than {} entries", LayerCount);
}

template <typename Section>
void CheckIfPresent(const std::optional<Section>& section) {
    if (section) {
        Check(*section);
    }
}

}  // namespace

// TileMapData and PropsData are the sections that loading dereferences without asking, so their
// absence ends the check here.
void Check(const TerrainDataContainer& terrain, bool withMaterials) {
    Require(terrain.TileMapData.has_value(), "TileMapData is missing");
    Require(terrain.PropsData.has_value(), "PropsData is missing");
    if (withMaterials) {
        CheckMaterials(terrain.MatSetting);
    }
    if (terrain.TileSetSetting) {
        RequireAtMost(terrain.TileSetSetting->TileSetPaths.size(), Limits::MostTileSets,
                      "TileSetSetting.TileSetPaths");
    }
    // Without a tile set section the count is 0, and a point that names a set is refused.
    Check(*terrain.TileMapData,
          terrain.TileSetSetting ? terrain.TileSetSetting->TileSetPaths.size() : 0);
    Check(*terrain.PropsData);
    CheckIfPresent(terrain.RoadData);
    CheckIfPresent(terrain.WaterData);
    CheckIfPresent(terrain.WaypointsData);
    CheckIfPresent(terrain.UnitsData);
}

void Check(const TileMapDataContainer& map, size_t tileSetCount) {
    Require(map.MapWidth >= 1 && map.MapHeight >= 1, "TileMapData is {} by {} points in size",
            map.MapWidth, map.MapHeight);
    // Comes before the products and loops below, so that their size is bounded by the limit and
    // not by what the file claims.
    if (std::max(map.MapWidth, map.MapHeight) > Limits::MostPointsOnASide) {
        throw Limits::OverLimitError(
            fmt::format("TileMapData is {} by {} points (MapWidth by MapHeight), but a map is at "
                        "most {} points on a side",
                        map.MapWidth, map.MapHeight, Limits::MostPointsOnASide));
    }
    Require(map.SubdivLevel >= 0, "TileMapData.SubdivLevel is negative");
    const size_t columns = map.MapWidth;
    const size_t rows = map.MapHeight;
    RequireEntries(map.SpListData.size(), ProfileCount, "TileMapData.SpListData");
    RequireEntries(map.CtrlPtsData.size(), columns * rows, "TileMapData.CtrlPtsData");
    for (size_t index = 0; index < columns * rows; ++index) {
        CheckPoint(map, index, tileSetCount);
    }
    // Counts the mesh points of the slopes before any mesh is made. It runs after the checks above
    // because the callback indexes CtrlPtsData directly.
    const size_t slopes =
        SlopePoints(map.MapWidth, map.MapHeight, map.SubdivLevel, [&](int col, int row) {
            const CtrlPtData& point = map.CtrlPtsData[row + col * rows];
            return SlopeCorner{point.Position.Y, point.TileSetId > 0};
        });
    if (!Limits::SlopePointBound.Use(slopes)) {
        throw Limits::OverLimitError(
            fmt::format("TileMapData: the slopes of CtrlPtsData take {} mesh points, but a map's "
                        "slopes take at most {}",
                        slopes, Limits::MostSlopePoints));
    }
    // Tiles lie between points, so a map one point wide has none, and any entry in the two lists
    // below is then refused.
    const size_t tileCount = (columns - 1) * (rows - 1);
    for (const int tile : map.ClampTileId) {
        RequireIndex(tile, tileCount, "TileMapData.ClampTileId");
    }
    for (const auto& [tile, variation] : map.SpecialTileVariations) {
        RequireIndex(tile, tileCount, "TileMapData.SpecialTileVariations");
    }
}

// The length test comes first because the loop reads PtList by node index.
void Check(const RoadDataContainer& roads) {
    RequireEntries(roads.PtList.size(), roads.NodesData.size(), "RoadData.PtList");
    for (size_t i = 0; i < roads.NodesData.size(); ++i) {
        Require(Platform::Length(roads.PtList[i].ToVector3()) <= FarthestRoadNode,
                "RoadData.PtList[{}] lies far off the map", i);
    }
}

void Check(const PropsDataContainer& props) {
    RequireAtMost(props.PrefabIds.size(), Limits::MostProps, "PropsData.PrefabIds");
    RequireEntries(props.MatrixData.size(), props.PrefabIds.size(), "PropsData.MatrixData");
    for (const int id : props.PrefabIds) {
        RequireIndex(id, props.PrefabsPath.size(), "PropsData.PrefabIds");
    }
}

void Check(const WaterDataContainer& water) {
    Require(water.WaterLevels != nullptr, "WaterData.WaterLevels is missing");
    RequireAtMost(water.WaterLevels->size(), Limits::MostWaterBodies, "WaterData.WaterLevels");
    RequireEntries(water.PickLocation.size(), water.WaterLevels->size(), "WaterData.PickLocation");
}

// The outer lengths are compared before the loop, which indexes both lists by path.
void Check(const WayPointDataContainer& paths) {
    const size_t count = paths.RawPathesData.size();
    RequireEntries(paths.PathNameData.size(), count, "WaypointsData.PathNameData");
    RequireEntries(paths.RawPathesLocData.size(), count, "WaypointsData.RawPathesLocData");
    for (size_t i = 0; i < count; ++i) {
        RequireEntries(paths.RawPathesLocData[i].size(), paths.RawPathesData[i].size(),
                       fmt::format("WaypointsData.RawPathesLocData[{}]", i));
    }
    RequireEntries(paths.AdditionalNodesLocData.size(), paths.AdditionalNodesData.size(),
                   "WaypointsData.AdditionalNodesLocData");
}

void Check(const UnitsDataContainer& units) {
    for (size_t i = 0; i < units.UnitsData.size(); ++i) {
        const SerializableUnit& unit = units.UnitsData[i];
        Require(unit.Position.size() >= 3 && unit.Rotation.size() >= 4,
                "UnitsData.UnitsData[{}] needs 3 numbers in Position and 4 in Rotation", i);
    }
}

}  // namespace QM::TerrainData::TerrainFile
