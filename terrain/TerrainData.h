#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/geometry/Matrix.h"

namespace QELM::KXEditor {
struct Unit;
}

/// The records of "Terrain.json"; each member is the key of its name.
///
/// Grids are stored column by column: point (col, row) is entry row + col * MapHeight, and tile
/// (col, row), which lies north-east of that point, is row + col * (MapHeight - 1).
namespace QM::TerrainData {

inline constexpr int LayerCount = 4;

/// A list that a builder goes on using, so that its edits show in the record too.
template <typename T>
using SharedList = std::shared_ptr<std::vector<T>>;

struct FVector2 {
    float X = 0, Y = 0;

    static FVector2 From(const Platform::Vector2& v) { return {v.x, v.y}; }
    Platform::Vector2 ToVector2() const { return {X, Y}; }
};

struct FVector3 {
    float X = 0, Y = 0, Z = 0;

    static FVector3 From(const Platform::Vector3& v) { return {v.x, v.y, v.z}; }
    Platform::Vector3 ToVector3() const { return {X, Y, Z}; }
};

struct FVector4 {
    float X = 0, Y = 0, Z = 0, W = 0;

    static FVector4 From(const Platform::Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
    Platform::Quaternion ToQuaternion() const { return Platform::FromXyzw(X, Y, Z, W); }
};

/// Named by row, then column.
struct FMatrix {
    float M00 = 0, M01 = 0, M02 = 0, M03 = 0;
    float M10 = 0, M11 = 0, M12 = 0, M13 = 0;
    float M20 = 0, M21 = 0, M22 = 0, M23 = 0;
    float M30 = 0, M31 = 0, M32 = 0, M33 = 0;

    static FMatrix From(const Platform::Matrix4& m);
    Platform::Matrix4 ToMatrix4X4() const;
};

struct BezierPointData {
    FVector3 LocalPosition;
    FVector4 LocalRotation;
    FVector3 LocalScale;
    /// 0 free, 1 aligned, 2 mirrored.
    int HandleMode = 0;
    FVector3 PrecedingControlPointLocalPosition;
    FVector3 FollowingControlPointLocalPosition;
};

struct BezierSplineData {
    std::vector<BezierPointData> EndPoints;
};

struct CtrlPtData {
    FVector3 Position;
    bool IsBorder = false;
    bool IsRamp = false;
    /// Counts the entries of TileSetPaths from 1; 0 for none.
    int TileSetId = 0;
    /// One entry a texture layer.
    SharedList<int> TextureValue;
    SharedList<int> TextureVariation;
};

struct TileMapDataContainer {
    std::vector<BezierSplineData> SpListData;
    /// In control points.
    int MapWidth = 0;
    int MapHeight = 0;
    float TileSize = 0;
    float MapYScale = 0;
    int SubdivLevel = 0;
    std::vector<CtrlPtData> CtrlPtsData;
    std::vector<int> ClampTileId;
    /// A tile's index and its variation.
    std::vector<std::pair<int, int>> SpecialTileVariations;
};

/// A node of a road or of a waypoint path. The last two members are for roads only.
struct NodeData {
    float Radius = 0;
    float ArcRadius = 0;
    bool IsCurveCenter = false;
    std::vector<int> EIndexList = {};
    float TexBlend = 0;
};

struct EdgeData {
    int StartNodeIndex = 0;
    int EndNodeIndex = 0;
    int NextEdgeIndex = 0;
    int TwinEdgeIndex = 0;
};

struct RoadBorderData {
    float BorderOuter = 0;
    float BorderInner = 0;
    float BorderUvScale = 0;
    float FirstBorderCenterHeight = 0;
    bool UseSecondBorder = false;
    float SecondBorderOuter = 0;
    float SecondBorderInner = 0;
    float SecondBorderUvScale = 0;
};

/// Border values that are 0 mostly leave the generator's own in place.
struct RoadDataContainer : RoadBorderData {
    std::vector<NodeData> NodesData;
    std::vector<EdgeData> EdgesData;
    std::vector<FVector3> PtList;
};

/// Asset addresses. Those of water, second border and post effect may be empty.
struct MaterialSetting {
    std::string TileMatPath;
    std::string FiMatPath;
    std::string WaterMaterialPath;
    std::string RoadPavMatPath;
    std::string RoadBorderMatPath;
    std::string RoadSecondBorderMatPath;
    /// An empty entry stands for the layer's default texture.
    std::optional<std::vector<std::string>> LayerTexturePaths;
    std::string PostEffectMatPath;

    // The editor's own; a load reads neither.
    std::vector<bool> LayerLockStatus;
    std::optional<QM::TerrainData::RoadBorderData> RoadBorderData;
};

struct TileSetData {
    std::vector<std::string> TileSetPaths;
};

struct PropsDataContainer {
    std::vector<std::string> PrefabsPath;
    /// For each placed prop, its template's index and its transform.
    std::vector<int> PrefabIds;
    std::vector<FMatrix> MatrixData;

    // The editor's own; a load reads neither.
    std::vector<FVector2> BoxesSizeData;
    std::vector<float> ContoursLocation;
};

struct WaterDataContainer {
    SharedList<float> WaterLevels;
    /// The control point, as column and row, from which each body floods.
    std::vector<FVector2> PickLocation;
};

struct WayPointDataContainer {
    std::vector<std::string> PathNameData;
    std::vector<std::vector<NodeData>> RawPathesData;
    std::vector<std::vector<FVector3>> RawPathesLocData;
    std::vector<NodeData> AdditionalNodesData;
    std::vector<FVector3> AdditionalNodesLocData;
};

struct SerializableUnit {
    SerializableUnit() = default;
    /// Rounds to two decimals.
    explicit SerializableUnit(const QELM::KXEditor::Unit& unit);

    std::string UnitName;
    std::vector<float> Position;
    /// x, y, z, w.
    std::vector<float> Rotation;
};

struct UnitsDataContainer {
    std::vector<SerializableUnit> UnitsData;
};

struct TerrainDataContainer {
    std::optional<TileMapDataContainer> TileMapData;
    std::optional<RoadDataContainer> RoadData;
    std::optional<MaterialSetting> MatSetting;
    std::optional<TileSetData> TileSetSetting;
    std::optional<PropsDataContainer> PropsData;
    std::optional<WaterDataContainer> WaterData;
    std::optional<WayPointDataContainer> WaypointsData;
    std::optional<UnitsDataContainer> UnitsData;
};

/// To two decimals, halves to even: the precision of exported units and lanes.
float RoundForExport(float value);

}  // namespace QM::TerrainData
