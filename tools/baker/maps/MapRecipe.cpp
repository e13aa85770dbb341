/*
 * Turns a map description into a level's terrain, waypoint, pathfinding and entity documents.
 * BakeMap checks the limits, makes a scene object whose builders are the shared state of the whole
 * bake, and passes them to LoadTileSets and then to Build. The walkable mesh is baked from the
 * finished tiles and props, and lanes and units are tested against it. Only then are the builders'
 * results wrapped into one container and the four documents written, so a throw on the way leaves
 * none of them behind.
 */
#include "tools/baker/maps/MapRecipe.h"

#include <fmt/format.h>

#include "platform/navigation/bake/NavMeshBaker.h"
#include "terrain/TerrainFile.h"
#include "terrain/TerrainIo.h"
#include "terrain/units/UnitPlacement.h"
#include "terrain/water/WaterManager.h"
#include "tools/baker/maps/MapGround.h"
#include "tools/baker/maps/MapLimits.h"
#include "tools/baker/maps/MapProps.h"
#include "tools/baker/maps/MapRoads.h"
#include "tools/baker/maps/TileSetRecipe.h"

namespace Baker {
namespace {

namespace Data = QM::TerrainData;
using Platform::FormatError;
using Platform::Vector2;
using Platform::Vector3;
using Platform::Navigation::NavMesh;
using QELM::Engine::TerrainIo;

/// A loader with its six empty builders, for as long as it lives.
class Workbench {
public:
    // The member initializer has already made the scene object when this body runs, so the pointer
    // can be used here.
    Workbench() { m_builders->PrepareForLoadFile(); }
    // Runs on a throw out of BakeMap too, so a refused map does not leave its builders in the
    // scene.
    ~Workbench() { Platform::DestroyNow(m_builders->Owner()); }
    // A copy would destroy the same scene object a second time.
    Workbench(const Workbench&) = delete;
    Workbench& operator=(const Workbench&) = delete;

    // The reference is good only while the workbench lives.
    TerrainIo& Builders() const { return *m_builders; }

private:
    TerrainIo* m_builders = &Platform::SceneObject::Create("Terrain").AddComponent<TerrainIo>();
};

/// Carves them again from their sources, so that the order of baking does not matter.
Data::TileSetData LoadTileSets(Job& job, const MapSource& source,
                               TileSystem::TileMapGenerator& map) {
    // The generator's two lists and these paths grow together in the order of source.TileSets,
    // because a legend entry picks its set by position, counted from 1. Skipping a name in one
    // list would shift the later sets.
    Data::TileSetData data;
    for (const std::string& name : source.TileSets) {
        const std::string file = name + ".tileset.json";
        const Json description = job.Read(file, "TileSets");
        std::shared_ptr<TileSystem::TileSet> set;
        try {
            set = std::make_shared<TileSystem::TileSet>(CarveTileSet(description));
        } catch (const Platform::Error& error) {
            // The carver's own message does not say which file it read, so the name is put in
            // front.
            throw FormatError(fmt::format("TileSets: {}: {}", file, error.what()));
        }
        // The asset is written only if the job asks for it and the description lies in the first
        // root. The set's name drops the folder: "cliffs/Grey" is called "Grey" but still goes to
        // "cliffs/Grey.asset".
        if (job.WritesTileSets() && job.InFirstRoot(file)) {
            set->TileSetName = Path(name).filename().string();
            job.Write(name + ".asset", set->ToJson());
        }
        map.tileSets.push_back(set);
        map.tileSetDicts.push_back(TileSystem::MeshDataGenerator::GetTileSetDict(*set));
        // The address is recorded whether or not the asset was written above.
        data.TileSetPaths.push_back(job.AddressOf(name + ".asset"));
    }
    return data;
}

// The order matters: props are set on ground that is already shaped, and the waypoint generator
// must be given the roads before LayLanes takes nodes from them.
void Build(const MapSource& source, TerrainIo& builders) {
    ShapeGround(source, *builders.TileMapGenerator);
    LayRoads(source, *builders.RoadGenerator);
    builders.WayPointGenerator->Init(builders.RoadGenerator);
    LayLanes(source, *builders.WayPointGenerator);
    PlaceProps(source, *builders.PropController);
    for (size_t i = 0; i < source.Water.size(); ++i) {
        const WaterSource& water = source.Water[i];
        // A flood from outside the grid would find no ground, and the body would be left out.
        RequireOnTheMap(source, fmt::format("Water[{}] starts from", i), water.From);
        builders.WaterManager->AddWater(water.Level, true);
        // The body just added owns the last pick location, so it has to be set before the next
        // AddWater.
        builders.WaterManager->pickLocation.back() = water.From;
    }
    QELM::KXEditor::UnitPlacement& units = *builders.UnitPlacementManager;
    for (const Placement& unit : source.Units) {
        RequireOnTheMap(source, "Units: \"" + unit.Name + "\" stands at", unit.At);
        // Asked before the unit is added, or it would find itself. A negative result means that
        // the spot is free; otherwise it is an index into UnitList.
        const int near = units.SelectUnit(Platform::FromGround(unit.At), units.SpotRadius);
        if (near >= 0) {
            // It would be left out, and the level played without it.
            const QELM::KXEditor::Unit& other = units.UnitList[near];
            throw FormatError(fmt::format(
                "Units: \"{}\" at ({}, {}) stands within {} of \"{}\" at ({}, {}), but only one "
                "unit stands on a spot",
                unit.Name, unit.At.x, unit.At.y, units.SpotRadius, other.UnitId, other.Position.x,
                other.Position.z));
        }
        units.AddUnit(unit.Name, Platform::FromGround(unit.At), Platform::Euler(0, unit.Turn, 0));
    }
}

/// Units walk at height 0, so only the flat tiles there count. A prop is a spike too steep to
/// climb.
NavMesh BakeWalkableGround(const MapSource& source, const TerrainIo& builders) {
    // A plain list of corners, three to a triangle, with no sharing between triangles.
    std::vector<Vector3> surface;
    for (const TileSystem::Tile& tile : builders.TileMapGenerator->tiles) {
        if (tile.type == TileSystem::TileType::Flat && tile.position.y == 0) {
            // The patch's points are relative to the tile, so its position is added to them.
            for (const int corner : tile.meshPatch->tris) {
                surface.push_back(tile.position + tile.meshPatch->points[corner]);
            }
        }
    }
    for (const TileSystem::SharedProp& prop : builders.PropController->Props) {
        // A prop half a unit or more above or below height 0 cannot stand in a walker's way and is
        // left out.
        if (KindOf(source, *prop).Blocks && std::abs(prop->Position.y) < 0.5f) {
            const Vector3 tip = prop->Position + Vector3(0, 2 + prop->BoxSize.x, 0);
            Vector3 foot(prop->BoxSize.x, 0, 0);
            // Four sides of a pyramid round the prop. The foot makes quarter turns: from (r, 0, 0)
            // to (0, 0, -r), (-r, 0, 0), (0, 0, r) and back. With r = 0.5 the tip is 2.5 above the
            // foot, so the sides are far steeper than a walker's slope.
            for (int side = 0; side < 4; ++side) {
                const Vector3 next(foot.z, 0, -foot.x);
                surface.insert(surface.end(), {tip, prop->Position + foot, prop->Position + next});
                foot = next;
            }
        }
    }
    return Platform::Navigation::BakeNavMesh(surface);
}

// Tests the sampled lanes, not the points of the description, so a rounded corner that cuts across
// the road's edge is found as well.
void CheckAgreement(const MapSource& source, const TerrainIo& builders, const NavMesh& ground) {
    // The mesh stops a walker's radius short of the ground's edge.
    constexpr float Slack = 0.3f;
    const auto require = [](bool holds, const std::string& name, const Vector2& at,
                            const char* place) {
        if (!holds) {
            throw FormatError(
                fmt::format("\"{}\" is off the {} at ({:.1f}, {:.1f})", name, place, at.x, at.y));
        }
    };
    for (const RoadSystem::Path& lane : builders.WayPointGenerator->Paths) {
        for (size_t i = 1; i < lane.Locations.size(); ++i) {
            const Vector2 from = Platform::ToGround(lane.Locations[i - 1]);
            const Vector2 to = Platform::ToGround(lane.Locations[i]);
            // Samples are at most Slack apart: a segment of length 1 gives 4 steps of 0.25. Two
            // equal points give 0 steps, so the division below is never reached with a zero.
            const int steps = Platform::CeilToInt(Platform::Distance(from, to) / Slack);
            for (int step = 1; step <= steps; ++step) {
                const Vector2 at = Platform::Lerp(from, to, static_cast<float>(step) / steps);
                // The distance is to the centre line, hence half the width: a road 1.6 wide allows
                // less than 0.8.
                require(DistanceToRoad(source, at) < source.Road.Width / 2, lane.Name, at, "road");
                require(ground.Nearest(at, Slack).has_value(), lane.Name, at, "walkable ground");
            }
        }
    }
    for (const Placement& unit : source.Units) {
        // A unit afloat passes without a look at the mesh, as it needs no ground below it.
        require(unit.Afloat || ground.Nearest(unit.At, Slack), unit.Name, unit.At,
                "walkable ground");
    }
}

/// The unit that a level's battle is fought for: GameData's script finds it by this name, and a map
/// without it would play a battle with nothing to defend.
constexpr std::string_view ShipName = "Ship";
// Bounds the error message, however many units the map has.
constexpr size_t MostNamedUnits = 4;

// Returns at the first ship. Until then it gathers the first few distinct names for the message:
// units "Tower", "Tower", "Mine" give "Tower" and "Mine".
void RequireTheShip(const MapSource& source) {
    std::vector<std::string> names;
    for (const Placement& unit : source.Units) {
        if (unit.Name == ShipName) {
            return;
        }
        if (names.size() < MostNamedUnits && std::ranges::count(names, unit.Name) == 0) {
            names.push_back(unit.Name);
        }
    }
    // Quoted as JSON, so that a name with a control character stays on its line.
    std::string placed;
    // With the replace handler, bytes that are not UTF-8 become a replacement character. By
    // default dump would throw, and its error would take the place of the one below.
    for (const std::string& name : names) {
        placed += fmt::format("{}{}", placed.empty() ? "" : ", ",
                              Json(name).dump(-1, ' ', false, Json::error_handler_t::replace));
    }
    throw FormatError(fmt::format(
        "Units: there is no \"{}\", the level's ship, which its battle defends and its script "
        "finds by that name; {}",
        ShipName, placed.empty() ? "the map places no unit" : "the map places " + placed));
}

}  // namespace

void BakeMap(Job& job) {
    const auto source = job.SourceAs<MapSource>();
    // Comes before the builders are made, so that a description past the limits costs no building.
    Limits::CheckLimits(source);
    const Workbench workbench;
    TerrainIo& builders = workbench.Builders();

    // Reading a document that has only the materials gives a container whose other sections are
    // filled in below.
    Data::TerrainDataContainer terrain =
        Data::TerrainFile::Read(Json{{"MatSetting", source.Materials}}.dump());
    terrain.TileSetSetting = LoadTileSets(job, source, *builders.TileMapGenerator);
    Build(source, builders);
    // The span is known only after Build has added the bodies, so CheckLimits cannot cover it.
    if (const int spanned = builders.WaterManager->SpannedTiles();
        spanned > Limits::MostWaterTiles) {
        Limits::Refuse(
            "Water: the bodies span {} tiles together, but a map's water spans at most {}", spanned,
            Limits::MostWaterTiles);
    }
    // Needs the props in place, since the blocking ones are part of the surface.
    const NavMesh ground = BakeWalkableGround(source, builders);
    CheckAgreement(source, builders, ground);
    RequireTheShip(source);

    terrain.TileMapData = builders.TileMapGenerator->WrapData();
    terrain.RoadData = builders.RoadGenerator->WarpData();
    terrain.PropsData = WrapProps(source, *builders.PropController);
    terrain.WaterData = builders.WaterManager->WrapData();
    terrain.WaypointsData = builders.WayPointGenerator->WrapData();
    terrain.UnitsData = builders.UnitPlacementManager->WrapData();
    // The container is checked as a whole, after its last section is set and before the first file
    // is written.
    Data::TerrainFile::Check(terrain, true);

    job.Write("Terrain.json", Data::TerrainFile::Write(terrain));
    job.Write("Waypoints.json", ExportLanes(*builders.WayPointGenerator).dump());
    job.Write("Pathfinding.bytes", ground.ToBytes());
    // Reads the units section through a dereference, so it relies on the assignment from WrapData
    // above.
    job.Write("GameEntityList.json", Data::TerrainFile::WriteEntityList(*terrain.UnitsData));
}

}  // namespace Baker
