#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/FieldTable.h"
#include "platform/geometry/GeometryValues.h"

namespace Baker {

using Polyline = std::vector<Platform::Vector2>;

/// What a character of the grid stands for.
struct GroundKind {
    static void Describe(Platform::FieldTable<GroundKind>& table);

    float Height = 0;
    bool Ramp = false;
    /// Counts the map's TileSets from 1.
    int TileSet = 0;
    std::vector<int> Layers;
    std::string Scatter;
};

struct PropKind {
    static void Describe(Platform::FieldTable<PropKind>& table);

    /// Others keep this far away.
    float Radius = 0.3f;
    /// Units walk round it.
    bool Blocks = false;
};

/// Props strewn about a grid point.
struct ScatterRule {
    static void Describe(Platform::FieldTable<ScatterRule>& table);

    /// One is drawn for each try.
    std::vector<std::string> Props;
    /// The mean number for a point.
    float Tries = 1;
    /// The least and the greatest.
    Platform::Vector2 Scale{1};
};

/// A prop or a unit.
struct Placement {
    static void Describe(Platform::FieldTable<Placement>& table);

    std::string Name;
    Platform::Vector2 At{0};
    /// Degrees, clockwise from north.
    float Turn = 0;
    float Scale = 1;
    /// It stands at height 0, whatever is below.
    bool Afloat = false;
};

struct WaterSource {
    static void Describe(Platform::FieldTable<WaterSource>& table);

    float Level = 0;
    Platform::Vector2 From{0};
};

struct RoadStyle {
    static void Describe(Platform::FieldTable<RoadStyle>& table);

    float Width = 1.6f;
    float LaneWidth = 1.4f;
    float Rounding = 1.5f;
    float BorderWidth = 0.3f;
};

/// A level's map as its author writes it; see docs/maps.md. Points are (x, z).
struct MapSource {
    static void Describe(Platform::FieldTable<MapSource>& table);

    std::vector<std::string> Ground;
    std::map<std::string, GroundKind> Legend;
    std::vector<Platform::Vector4> Profiles;
    std::vector<std::string> TileSets;
    std::vector<WaterSource> Water;
    RoadStyle Road;
    std::vector<Polyline> Roads;
    std::map<std::string, Polyline> Lanes;
    std::vector<Placement> Units;
    std::string PropFolder;
    std::map<std::string, PropKind> PropKinds;
    std::map<std::string, ScatterRule> Scatters;
    std::vector<Placement> Props;
    int Seed = 0;
    /// The terrain file's MatSetting.
    Platform::Json Materials;
};

/// The entry of one of the description's tables; throws a KeyNotFoundError that names both.
template <typename T>
const T& EntryOf(const std::map<std::string, T>& table, const std::string& key,
                 const char* tableName) {
    const auto found = table.find(key);
    if (found == table.end()) {
        throw Platform::KeyNotFoundError(std::string(tableName) + " has no entry \"" + key + '"');
    }
    return found->second;
}

}  // namespace Baker
