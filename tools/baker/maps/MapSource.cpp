/*
 * Binds the keys of a map description to the fields of the structs that the map's bake reads.
 * MapSource is the root, and its table reaches the others through its lists and maps. The strings
 * are the file format: changing one breaks the descriptions that use it, while a field can be
 * renamed freely.
 */
#include "tools/baker/maps/MapSource.h"

namespace Baker {

void GroundKind::Describe(Platform::FieldTable<GroundKind>& table) {
    table.Field("Height", &GroundKind::Height)
        .Field("Ramp", &GroundKind::Ramp)
        .Field("TileSet", &GroundKind::TileSet)
        .Field("Layers", &GroundKind::Layers)
        .Field("Scatter", &GroundKind::Scatter);
}

// Blocks decides whether BakeWalkableGround puts a spike at the prop.
void PropKind::Describe(Platform::FieldTable<PropKind>& table) {
    table.Field("Radius", &PropKind::Radius).Field("Blocks", &PropKind::Blocks);
}

void ScatterRule::Describe(Platform::FieldTable<ScatterRule>& table) {
    table.Field("Props", &ScatterRule::Props)
        .Field("Tries", &ScatterRule::Tries)
        .Field("Scale", &ScatterRule::Scale);
}

// Shared by Units and Props, so a key added here is accepted in both lists.
void Placement::Describe(Platform::FieldTable<Placement>& table) {
    table.Field("Name", &Placement::Name)
        .Field("At", &Placement::At)
        .Field("Turn", &Placement::Turn)
        .Field("Scale", &Placement::Scale)
        .Field("Afloat", &Placement::Afloat);
}

// The flood starts at From, which must lie on the map, and Level is the height given to AddWater.
void WaterSource::Describe(Platform::FieldTable<WaterSource>& table) {
    table.Field("Level", &WaterSource::Level).Field("From", &WaterSource::From);
}

void RoadStyle::Describe(Platform::FieldTable<RoadStyle>& table) {
    table.Field("Width", &RoadStyle::Width)
        .Field("LaneWidth", &RoadStyle::LaneWidth)
        .Field("Rounding", &RoadStyle::Rounding)
        .Field("BorderWidth", &RoadStyle::BorderWidth);
}

// The order of entries in TileSets carries meaning, because the legend refers to them by number.
void MapSource::Describe(Platform::FieldTable<MapSource>& table) {
    table.Field("Ground", &MapSource::Ground)
        .Field("Legend", &MapSource::Legend)
        .Field("Profiles", &MapSource::Profiles)
        .Field("TileSets", &MapSource::TileSets)
        .Field("Water", &MapSource::Water)
        .Field("Road", &MapSource::Road)
        .Field("Roads", &MapSource::Roads)
        .Field("Lanes", &MapSource::Lanes)
        .Field("Units", &MapSource::Units)
        .Field("PropFolder", &MapSource::PropFolder)
        .Field("PropKinds", &MapSource::PropKinds)
        .Field("Scatters", &MapSource::Scatters)
        .Field("Props", &MapSource::Props)
        .Field("Seed", &MapSource::Seed)
        .Field("Materials", &MapSource::Materials);
}

}  // namespace Baker
