/*
 * Builds small terrain records in memory for tests to load, save or spoil. A map starts as
 * FlatTerrain; callers then change single points through PointOf and lay roads with AddRoad.
 * PointOf depends on the column by column order in which FlatTerrain stores the points.
 */
#pragma once

#include "terrain/TerrainData.h"

namespace Tests {

/// A sound terrain file: level ground of `size` points a side, with nothing on it.
inline QM::TerrainData::TerrainDataContainer FlatTerrain(int size) {
    namespace Data = QM::TerrainData;
    const Data::BezierSplineData slope{
        {{{0, 0, 0}, {0, 0, 0, 1}, {1, 1, 1}, 2, {-0.5f, 0, 0}, {0.5f, 0, 0}},
         {{1, 0, 1}, {0, 0, 0, 1}, {1, 1, 1}, 2, {-0.5f, 0, 0}, {0.5f, 0, 0}}}};
    Data::TerrainDataContainer terrain;
    Data::TileMapDataContainer& map = terrain.TileMapData.emplace();
    map.SpListData.assign(5, slope);
    map.MapWidth = map.MapHeight = size;
    map.TileSize = map.MapYScale = 1;
    map.SubdivLevel = 4;
    // With size 6, entry 16 is column 2, row 4. Each point has texture lists of its own, so
    // painting one leaves the others alone.
    for (int i = 0; i < size * size; ++i) {
        map.CtrlPtsData.push_back(
            {.Position = Data::FVector3::From({i / size, 0, i % size}),
             .TextureValue = std::make_shared<std::vector<int>>(Data::LayerCount),
             .TextureVariation = std::make_shared<std::vector<int>>(Data::LayerCount)});
    }
    terrain.PropsData.emplace();
    return terrain;
}

inline QM::TerrainData::CtrlPtData& PointOf(QM::TerrainData::TerrainDataContainer& terrain, int col,
                                            int row) {
    return terrain.TileMapData->CtrlPtsData.at(row + col * terrain.TileMapData->MapHeight);
}

/// Adds a straight road of its own, with a node at either end.
inline void AddRoad(QM::TerrainData::TerrainDataContainer& terrain, Platform::Vector2 from,
                    Platform::Vector2 to) {
    auto& roads = terrain.RoadData ? *terrain.RoadData : terrain.RoadData.emplace();
    // One index serves for a node and for the edge that leaves it, which holds while nodes and
    // edges are equal in number. A second road gets nodes 2 and 3 and edges 2 and 3, each edge the
    // twin and successor of the other.
    const int first = static_cast<int>(roads.NodesData.size());
    for (const auto& [own, other] : {std::pair(first, first + 1), {first + 1, first}}) {
        roads.NodesData.push_back({0.5f, 0.5f, false, {own}});
        roads.EdgesData.push_back({own, other, other, other});
        roads.PtList.push_back(
            QM::TerrainData::FVector3::From(Platform::FromGround(own == first ? from : to)));
    }
}

}  // namespace Tests
