/*
 * Maps terrain JSON to a TerrainDataContainer and back. The Keys tables pair JSON names with C++
 * members, and JsonMapper's Read and Write go through the nested containers by means of them. One
 * table serves both directions, so a changed name alters what is read as well as what is written.
 * Whether indices and list lengths fit together is not settled here but by Check, which has to
 * follow Read before anything is built.
 */
#include "terrain/TerrainFile.h"

#include "platform/core/Text.h"
#include "terrain/JsonMapper.h"

namespace QM::JsonMapper {

using TerrainData::BezierPointData;
using TerrainData::BezierSplineData;
using TerrainData::CtrlPtData;
using TerrainData::EdgeData;
using TerrainData::FMatrix;
using TerrainData::FVector2;
using TerrainData::FVector3;
using TerrainData::FVector4;
using TerrainData::MaterialSetting;
using TerrainData::NodeData;
using TerrainData::PropsDataContainer;
using TerrainData::RoadBorderData;
using TerrainData::RoadDataContainer;
using TerrainData::SerializableUnit;
using TerrainData::TerrainDataContainer;
using TerrainData::TileMapDataContainer;
using TerrainData::TileSetData;
using TerrainData::UnitsDataContainer;
using TerrainData::WaterDataContainer;
using TerrainData::WayPointDataContainer;
using IntPair = std::pair<int, int>;

// Item1 and Item2 are the names .NET gives the members of a tuple. {"Item1": 5, "Item2": 2}
// becomes first 5 and second 2, which for SpecialTileVariations means tile 5 with variation 2.
template <>
constexpr auto Keys<IntPair> =
    std::tuple{Key{"Item1", &IntPair::first}, Key{"Item2", &IntPair::second}};

template <>
constexpr auto Keys<FVector2> = std::tuple{Key{"X", &FVector2::X}, Key{"Y", &FVector2::Y}};

template <>
constexpr auto Keys<FVector3> =
    std::tuple{Key{"X", &FVector3::X}, Key{"Y", &FVector3::Y}, Key{"Z", &FVector3::Z}};

template <>
constexpr auto Keys<FVector4> = std::tuple{Key{"X", &FVector4::X}, Key{"Y", &FVector4::Y},
                                           Key{"Z", &FVector4::Z}, Key{"W", &FVector4::W}};

// A name set beside the wrong field would still compile, and a Read followed by a Write would not
// show it, since both would swap the same way.
template <>
constexpr auto Keys<FMatrix> =
    std::tuple{Key{"M00", &FMatrix::M00}, Key{"M01", &FMatrix::M01}, Key{"M02", &FMatrix::M02},
               Key{"M03", &FMatrix::M03}, Key{"M10", &FMatrix::M10}, Key{"M11", &FMatrix::M11},
               Key{"M12", &FMatrix::M12}, Key{"M13", &FMatrix::M13}, Key{"M20", &FMatrix::M20},
               Key{"M21", &FMatrix::M21}, Key{"M22", &FMatrix::M22}, Key{"M23", &FMatrix::M23},
               Key{"M30", &FMatrix::M30}, Key{"M31", &FMatrix::M31}, Key{"M32", &FMatrix::M32},
               Key{"M33", &FMatrix::M33}};

template <>
constexpr auto Keys<BezierPointData> = std::tuple{
    Key{"LocalPosition", &BezierPointData::LocalPosition},
    Key{"LocalRotation", &BezierPointData::LocalRotation},
    Key{"LocalScale", &BezierPointData::LocalScale},
    Key{"HandleMode", &BezierPointData::HandleMode},
    Key{"PrecedingControlPointLocalPosition", &BezierPointData::PrecedingControlPointLocalPosition},
    Key{"FollowingControlPointLocalPosition",
        &BezierPointData::FollowingControlPointLocalPosition}};

template <>
constexpr auto Keys<BezierSplineData> = std::tuple{Key{"EndPoints", &BezierSplineData::EndPoints}};

// TileSetId counts from 1, with 0 for a point without a tile set. CheckPoint wants LayerCount or
// more entries in both texture lists.
template <>
constexpr auto Keys<CtrlPtData> =
    std::tuple{Key{"Position", &CtrlPtData::Position},
               Key{"IsBorder", &CtrlPtData::IsBorder},
               Key{"IsRamp", &CtrlPtData::IsRamp},
               Key{"TileSetId", &CtrlPtData::TileSetId},
               Key{"TextureValue", &CtrlPtData::TextureValue, Required},
               Key{"TextureVariation", &CtrlPtData::TextureVariation, Required}};

// MapWidth and MapHeight count points, not tiles. CtrlPtsData runs column by column, so a point is
// entry row + column * MapHeight. A map of 3 by 4 points needs 12 entries and has 2 * 3 = 6 tiles,
// the range for ClampTileId.
template <>
constexpr auto Keys<TileMapDataContainer> =
    std::tuple{Key{"SpListData", &TileMapDataContainer::SpListData, Required},
               Key{"MapWidth", &TileMapDataContainer::MapWidth},
               Key{"MapHeight", &TileMapDataContainer::MapHeight},
               Key{"TileSize", &TileMapDataContainer::TileSize},
               Key{"MapYScale", &TileMapDataContainer::MapYScale},
               Key{"SubdivLevel", &TileMapDataContainer::SubdivLevel},
               Key{"CtrlPtsData", &TileMapDataContainer::CtrlPtsData, Required},
               Key{"ClampTileId", &TileMapDataContainer::ClampTileId},
               Key{"SpecialTileVariations", &TileMapDataContainer::SpecialTileVariations}};

template <>
constexpr auto Keys<NodeData> =
    std::tuple{Key{"Radius", &NodeData::Radius}, Key{"ArcRadius", &NodeData::ArcRadius},
               Key{"IsCurveCenter", &NodeData::IsCurveCenter},
               Key{"EIndexList", &NodeData::EIndexList}, Key{"TexBlend", &NodeData::TexBlend}};

template <>
constexpr auto Keys<EdgeData> = std::tuple{
    Key{"StartNodeIndex", &EdgeData::StartNodeIndex}, Key{"EndNodeIndex", &EdgeData::EndNodeIndex},
    Key{"NextEdgeIndex", &EdgeData::NextEdgeIndex}, Key{"TwinEdgeIndex", &EdgeData::TwinEdgeIndex}};

// Has to stand above the table of RoadDataContainer, which splices it in: a specialization must be
// declared before the first use that would instantiate the general template.
template <>
constexpr auto Keys<RoadBorderData> =
    std::tuple{Key{"BorderOuter", &RoadBorderData::BorderOuter},
               Key{"BorderInner", &RoadBorderData::BorderInner},
               Key{"BorderUvScale", &RoadBorderData::BorderUvScale},
               Key{"FirstBorderCenterHeight", &RoadBorderData::FirstBorderCenterHeight},
               Key{"UseSecondBorder", &RoadBorderData::UseSecondBorder},
               Key{"SecondBorderOuter", &RoadBorderData::SecondBorderOuter},
               Key{"SecondBorderInner", &RoadBorderData::SecondBorderInner},
               Key{"SecondBorderUvScale", &RoadBorderData::SecondBorderUvScale}};

// The border keys are laid beside the road's own, so in the JSON BorderOuter is on the same level
// as NodesData. Pointers to RoadBorderData's members can serve here because they also apply to a
// class derived from it.
template <>
constexpr auto Keys<RoadDataContainer> =
    std::tuple_cat(std::tuple{Key{"NodesData", &RoadDataContainer::NodesData, Required},
                              Key{"EdgesData", &RoadDataContainer::EdgesData, Required},
                              Key{"PtList", &RoadDataContainer::PtList, Required}},
                   Keys<RoadBorderData>);

// Here the border data is a nested object under its own name, unlike in RoadDataContainer.
template <>
constexpr auto Keys<MaterialSetting> =
    std::tuple{Key{"TileMatPath", &MaterialSetting::TileMatPath},
               Key{"FiMatPath", &MaterialSetting::FiMatPath},
               Key{"WaterMaterialPath", &MaterialSetting::WaterMaterialPath},
               Key{"RoadPavMatPath", &MaterialSetting::RoadPavMatPath},
               Key{"RoadBorderMatPath", &MaterialSetting::RoadBorderMatPath},
               Key{"RoadSecondBorderMatPath", &MaterialSetting::RoadSecondBorderMatPath},
               Key{"LayerTexturePaths", &MaterialSetting::LayerTexturePaths},
               Key{"PostEffectMatPath", &MaterialSetting::PostEffectMatPath},
               Key{"LayerLockStatus", &MaterialSetting::LayerLockStatus},
               Key{"RoadBorderData", &MaterialSetting::RoadBorderData}};

template <>
constexpr auto Keys<TileSetData> =
    std::tuple{Key{"TileSetPaths", &TileSetData::TileSetPaths, Required}};

// PrefabIds and MatrixData run in parallel, one entry per prop, and an id is an index into
// PrefabsPath. Ids 0, 1, 1 mean 3 props made from 2 prefabs, and need 3 matrices.
template <>
constexpr auto Keys<PropsDataContainer> =
    std::tuple{Key{"PrefabsPath", &PropsDataContainer::PrefabsPath, Required},
               Key{"PrefabIds", &PropsDataContainer::PrefabIds, Required},
               Key{"MatrixData", &PropsDataContainer::MatrixData, Required},
               Key{"BoxesSizeData", &PropsDataContainer::BoxesSizeData},
               Key{"ContoursLocation", &PropsDataContainer::ContoursLocation}};

template <>
constexpr auto Keys<WaterDataContainer> =
    std::tuple{Key{"WaterLevels", &WaterDataContainer::WaterLevels, Required},
               Key{"PickLocation", &WaterDataContainer::PickLocation, Required}};

// RawPathesLocData mirrors RawPathesData in the number of paths and in the length of each. Check
// compares them, as it does the names and the additional nodes.
template <>
constexpr auto Keys<WayPointDataContainer> =
    std::tuple{Key{"PathNameData", &WayPointDataContainer::PathNameData},
               Key{"RawPathesData", &WayPointDataContainer::RawPathesData, Required},
               Key{"RawPathesLocData", &WayPointDataContainer::RawPathesLocData},
               Key{"AdditionalNodesData", &WayPointDataContainer::AdditionalNodesData},
               Key{"AdditionalNodesLocData", &WayPointDataContainer::AdditionalNodesLocData}};

template <>
constexpr auto Keys<SerializableUnit> = std::tuple{Key{"UnitName", &SerializableUnit::UnitName},
                                                   Key{"Position", &SerializableUnit::Position},
                                                   Key{"Rotation", &SerializableUnit::Rotation}};

template <>
constexpr auto Keys<UnitsDataContainer> =
    std::tuple{Key{"UnitsData", &UnitsDataContainer::UnitsData, Required}};

// No section is marked Required. Check insists on TileMapData and PropsData, and on MatSetting
// only when materials are wanted; the others may be missing.
template <>
constexpr auto Keys<TerrainDataContainer> =
    std::tuple{Key{"TileMapData", &TerrainDataContainer::TileMapData},
               Key{"RoadData", &TerrainDataContainer::RoadData},
               Key{"MatSetting", &TerrainDataContainer::MatSetting},
               Key{"TileSetSetting", &TerrainDataContainer::TileSetSetting},
               Key{"PropsData", &TerrainDataContainer::PropsData},
               Key{"WaterData", &TerrainDataContainer::WaterData},
               Key{"WaypointsData", &TerrainDataContainer::WaypointsData},
               Key{"UnitsData", &TerrainDataContainer::UnitsData}};

}  // namespace QM::JsonMapper

namespace QM::TerrainData::TerrainFile {

// The result is mapped but not yet checked. Code that builds from it dereferences optional
// sections without asking, so Check must come between.
TerrainDataContainer Read(std::string_view text) {
    TerrainDataContainer terrain;
    JsonMapper::Read(Platform::ParseJson(Platform::Text::WithoutByteOrderMark(text)), terrain);
    return terrain;
}

std::string Write(const TerrainDataContainer& terrain) {
    return JsonMapper::Write(terrain).dump() + '\n';
}

// Passes the inner list, not its container, so the array stands directly under GameEntityList with
// no UnitsData level between. The doubled braces make an object with one member.
std::string WriteEntityList(const UnitsDataContainer& units) {
    return Platform::Json{{"GameEntityList", JsonMapper::Write(units.UnitsData)}}.dump() + '\n';
}

}  // namespace QM::TerrainData::TerrainFile
