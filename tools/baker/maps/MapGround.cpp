#include "tools/baker/maps/MapGround.h"

#include <fmt/format.h>

#include "terrain/SlopePoints.h"
#include "tools/baker/maps/MapLimits.h"

namespace Baker {
namespace {

using Platform::FormatError;
using TileSystem::TileMapGenerator;

/// One cubic from the foot of a slope to its top, given by its two inner control points.
TileSystem::SharedProfile MakeProfile(const Platform::Vector4& handles) {
    const Platform::Vector3 top(1, 0, 1);
    const Platform::Vector3 leaving(handles.x, 0, handles.y);
    const Platform::Vector3 arriving = Platform::Vector3(handles.z, 0, handles.w) - top;
    return std::make_shared<Platform::BezierSpline>(Platform::BezierSpline{
        {{.PrecedingHandle = -leaving, .FollowingHandle = leaving},
         {.Position = top, .PrecedingHandle = arriving, .FollowingHandle = -arriving}}});
}

void CheckRows(const std::vector<std::string>& ground) {
    if (ground.empty() || ground[0].empty()) {
        throw FormatError("Ground has no points");
    }
    for (size_t row = 1; row < ground.size(); ++row) {
        if (ground[row].size() != ground[0].size()) {
            throw FormatError(fmt::format(
                "Ground needs rows of one length, but row {} (z {}) has {} points and the "
                "rows above it {}",
                row + 1, ground.size() - 1 - row, ground[row].size(), ground[0].size()));
        }
    }
}

/// Checked on the heights that the legend gives, since the edits that shape the ground build the
/// slopes as they go.
void CheckSlopes(const MapSource& source, const TileMapGenerator& map) {
    const size_t slopes = QM::TerrainData::SlopePoints(
        map.mapWidth, map.mapHeight, map.subdivLevel, [&](int col, int row) {
            const GroundKind& kind = GroundAt(source, col, row);
            return QM::TerrainData::SlopeCorner{kind.Height, kind.TileSet > 0};
        });
    if (!Limits::SlopePointBound.Use(slopes)) {
        Limits::Refuse(
            "Ground and Legend: the slopes take {} mesh points, but a map's slopes take "
            "at most {}; make them fewer, lower or more alike",
            slopes, Limits::MostSlopePoints);
    }
}

void StartMap(const MapSource& source, TileMapGenerator& map) {
    CheckRows(source.Ground);
    map.mapWidth = static_cast<int>(source.Ground[0].size());
    map.mapHeight = static_cast<int>(source.Ground.size());
    CheckSlopes(source, map);
    std::ranges::transform(source.Profiles, std::back_inserter(map.spList), MakeProfile);
    map.Init();
}

void ForEachPoint(const TileMapGenerator& map, const std::function<void(int, int)>& visit) {
    for (int col = 0; col < map.mapWidth; ++col) {
        for (int row = 0; row < map.mapHeight; ++row) {
            visit(col, row);
        }
    }
}

void CheckTile(TileMapGenerator& map, int col, int row) {
    const TileSystem::Tile& tile = map.tiles[map.TileIndex(col, row)];
    if (tile.type != TileSystem::TileType::Flat && tile.meshPatch == map.GetFlatMeshPatch()) {
        throw FormatError(
            fmt::format("the tile set has no patch for the tile at ({}, {})", col, row));
    }
    // A tile set shapes a sloping side in its own way, so the tile across it must be of that set.
    const auto checkSide = [&](const TileSystem::EdgeData& side, int otherCol, int otherRow) {
        if (!side.vertices.empty() && map.HasTile(otherCol, otherRow) &&
            map.tiles[map.TileIndex(otherCol, otherRow)].tileSetId != tile.tileSetId) {
            throw FormatError(fmt::format("two kinds of slope meet at ({}, {})", col, row));
        }
    };
    checkSide(map.vEdges[map.TileIndex(col, row)], col - 1, row);
    checkSide(map.hEdges[map.PointIndex(col, row)], col, row - 1);
}

}  // namespace

const GroundKind& GroundAt(const MapSource& source, int col, int row) {
    return EntryOf(source.Legend, source.Ground[source.Ground.size() - 1 - row].substr(col, 1),
                   "Legend");
}

void RequireOnTheMap(const MapSource& source, std::string_view what,
                     const Platform::Vector2& point) {
    const float east = static_cast<float>(source.Ground[0].size() - 1);
    const float north = static_cast<float>(source.Ground.size() - 1);
    if (!(point.x >= 0 && point.x <= east && point.y >= 0 && point.y <= north)) {
        throw FormatError(fmt::format("{} ({}, {}) outside the map (x 0 to {}, z 0 to {})", what,
                                      point.x, point.y, east, north));
    }
}

void ShapeGround(const MapSource& source, TileMapGenerator& map) {
    StartMap(source, map);

    // A new map is an island in the void, but the land is to fill the picture.
    ForEachPoint(map, [&](int col, int row) {
        if (map.ctrlPts[map.PointIndex(col, row)].isBorder) {
            map.UpdateCtrlPtTileAsBorder(col, row, false);
        }
    });
    ForEachPoint(map, [&](int col, int row) {
        const GroundKind& kind = GroundAt(source, col, row);
        map.ModifyCpHeight(col, row, kind.Height, kind.TileSet);
        for (const int layer : kind.Layers) {
            map.ChangeCpTexture(col, row, 1, layer);
        }
    });
    ForEachPoint(map, [&](int col, int row) {
        map.ChangeCpAsRamp(col, row, GroundAt(source, col, row).Ramp);
    });

    // From here on the map is as the game will see it, which differs on ramps and in tile variants.
    map.UnWrapAndApplyData(map.WrapData());
    ForEachPoint(map, [&](int col, int row) {
        if (map.HasTile(col, row)) {
            CheckTile(map, col, row);
        }
    });
}

}  // namespace Baker
