#include "tools/baker/crowds/CrowdRecipe.h"

#include <fmt/format.h>

#include "platform/core/Errors.h"
#include "platform/navigation/NavMesh.h"
#include "terrain/TerrainFile.h"

namespace Baker {
namespace {

struct CrowdSource {
    static void Describe(Platform::FieldTable<CrowdSource>& table) {
        table.Field("Roads", &CrowdSource::Roads);
        table.Field("OnOnePoint", &CrowdSource::OnOnePoint);
    }

    int Roads = 0;
    /// Grunts that the script makes on one spot, beside the creeps of the waves.
    int OnOnePoint = 0;
};

// Roads run along x, the first of them through the camera's view. Each is a row of stretches with
// towers of their own, and creeps enter at every stretch, so that the road fills at once.
constexpr int FirstRoadZ = 13;
constexpr int RoadSpacing = 7;
constexpr int RoadHalfWidth = 1;
constexpr int StretchesOfARoad = 10;
constexpr int StretchLength = 8;

/// Room behind the last stretch, so that the fastest creep is still walking after half a minute.
constexpr int RoadLength = StretchesOfARoad * StretchLength + 60;

/// From the start of a stretch and the middle of its road.
constexpr struct {
    const char* Type;
    int X;
    int Z;
} StretchTowers[] = {
    {"ArcherTower", 2, 2}, {"Barracks", 4, -2}, {"CannonTower", 6, 2}, {"FrostTower", 7, -2}};

/// The bursts fill a stretch, and the rest make up for the dead.
constexpr struct {
    const char* Type;
    int Count;
    const char* Pattern;
} StretchCreeps[] = {{"Grunt", 10, "Burst"},
                     {"Brute", 4, "Burst"},
                     {"Bat", 4, "Burst"},
                     {"Grunt", 17, "Straggle"},
                     {"Runner", 10, "Plod"}};

/// Where the script makes a crowd on one point: west of the first road's entry, in the open. Its
/// grunts have no lane and walk to the ship at the far end of the field, so that they set out all
/// at once and from one spot.
constexpr float GatheringX = -4;
constexpr float GatheringZ = FirstRoadZ - 9;

constexpr const char* UnusedModuleFiles[] = {"Ability.json", "Actor.json",     "Behavior.json",
                                             "Effect.json",  "Mover.json",     "Unit.json",
                                             "Upgrade.json", "Validator.json", "Weapon.json"};

constexpr std::string_view CrowdSettings = R"({
  "settings": {"type": "MAP", "dependencies": ["GameData"]},
  "cameraSettings": {"skipIntroSequence": true}
})";

constexpr std::string_view CrowdPatterns = R"({
  "spawnPatterns": {
    "Burst": {"interval": {"min": 0.1, "max": 0.3}, "dispersal": {"min": 0, "max": 1}}
  }
})";

struct Stretch {
    std::string LaneName;
    int X = 0;
    int Z = 0;
};

std::vector<Stretch> LayOutStretches(int roads) {
    std::vector<Stretch> stretches;
    for (int road = 0; road < roads; ++road) {
        for (int index = 0; index < StretchesOfARoad; ++index) {
            stretches.push_back({fmt::format("Road{}Entry{}", road, index), index * StretchLength,
                                 FirstRoadZ + road * RoadSpacing});
        }
    }
    return stretches;
}

Json CrowdLanes(const std::vector<Stretch>& stretches) {
    Json lanes;
    for (const auto& [name, start, z] : stretches) {
        for (const int x : {start, RoadLength - StretchLength, RoadLength}) {
            lanes[name]["Route"].push_back({{x, 0, z + RoadHalfWidth}, {x, 0, z - RoadHalfWidth}});
        }
    }
    return lanes;
}

Json CrowdTowers(const std::vector<Stretch>& stretches, bool ship) {
    Json towers;
    if (ship) {
        towers.push_back({{"UnitName", "Ship"},
                          {"Position", {RoadLength, 0, GatheringZ}},
                          {"Rotation", {0, 1, 0, 0}}});
    }
    for (const Stretch& stretch : stretches) {
        for (const auto& [type, x, z] : StretchTowers) {
            towers.push_back({{"UnitName", type},
                              {"Position", {stretch.X + x, 0, stretch.Z + z}},
                              {"Rotation", {0, 1, 0, 0}}});
        }
    }
    return {{"GameEntityList", towers}};
}

Json CrowdWaves(const std::vector<Stretch>& stretches) {
    Json subWaves;
    for (const auto& [type, count, pattern] : StretchCreeps) {
        subWaves.push_back({{"name", fmt::format("{}{}", type, pattern)},
                            {"unitType", type},
                            {"count", count},
                            {"patternName", pattern}});
    }
    Json wave{{"totalGold", stretches.size() * 200}};
    for (const Stretch& stretch : stretches) {
        wave["spawnLanes"].push_back({{"routeName", stretch.LaneName}, {"subWaves", subWaves}});
    }
    return {{"spawnWaves", {{"Wave01", wave}}}};
}

std::string CrowdScript(int onOnePoint) {
    if (onOnePoint == 0) {
        return "";
    }
    return fmt::format("for i = 1, {} do QELM.CreateUnit(-1, -1, \"Grunt\", {}, {}) end\n",
                       onOnePoint, GatheringX, GatheringZ);
}

/// One open field around all the roads.
std::string CrowdGround(int roads) {
    constexpr float Near = -StretchLength;
    const float east = RoadLength + StretchLength;
    const auto north = static_cast<float>(FirstRoadZ + roads * RoadSpacing);
    return Platform::Navigation::NavMesh({{Near, Near}, {east, Near}, {east, north}, {Near, north}},
                                         {{0, 1, 2}, {0, 2, 3}})
        .ToBytes();
}

/// The least that a terrain file can hold: one point, and so no tile.
std::string NoScenery() {
    namespace Data = QM::TerrainData;
    constexpr size_t ProfileCount = 5;
    constexpr const char* AnyMaterial = "Assets/Bundles/Terrain/Materials/cloud.mat";
    const auto layers = std::make_shared<std::vector<int>>(Data::LayerCount);

    Data::TerrainDataContainer terrain;
    terrain.TileMapData = {.SpListData = std::vector<Data::BezierSplineData>(ProfileCount),
                           .MapWidth = 1,
                           .MapHeight = 1,
                           .TileSize = 1,
                           .CtrlPtsData = {{.TextureValue = layers, .TextureVariation = layers}}};
    terrain.PropsData.emplace();
    terrain.MatSetting = {.TileMatPath = AnyMaterial,
                          .FiMatPath = AnyMaterial,
                          .RoadPavMatPath = AnyMaterial,
                          .RoadBorderMatPath = AnyMaterial,
                          .LayerTexturePaths = std::vector<std::string>()};
    return Data::TerrainFile::Write(terrain);
}

}  // namespace

void BakeCrowd(Job& job) {
    const auto source = job.SourceAs<CrowdSource>();
    const int roads = source.Roads;
    if (roads < 1) {
        throw Platform::FormatError("a crowd needs \"Roads\", 1 or more");
    }
    if (source.OnOnePoint < 0) {
        throw Platform::FormatError("a crowd's \"OnOnePoint\" is 0 or more");
    }
    for (const char* file : UnusedModuleFiles) {
        job.Write(file, "{}");
    }
    job.Write("Trigger.lua.txt", CrowdScript(source.OnOnePoint));
    job.Write("Settings.json", CrowdSettings);
    job.Write("SpawnPatterns.json", CrowdPatterns);

    const std::vector<Stretch> stretches = LayOutStretches(roads);
    job.Write("Waypoints.json", CrowdLanes(stretches).dump());
    job.Write("GameEntityList.json", CrowdTowers(stretches, source.OnOnePoint > 0).dump());
    job.Write("SpawnWaves.json", CrowdWaves(stretches).dump());
    job.Write("Pathfinding.bytes", CrowdGround(roads));
    job.Write("Terrain.json", NoScenery());
}

}  // namespace Baker
