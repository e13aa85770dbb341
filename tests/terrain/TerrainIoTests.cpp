/*
 * Tests terrain files from text to scene and back: loading, replacing, clearing, wrapping and the
 * reports on files that cannot be used. FurnishedTerrain supplies one small map with something of
 * most kinds on it, and the fixture keeps its text. Tests load that text as it is or change one
 * value by its JSON pointer first. A faulty file logs an error, while one beyond a bound also sets
 * Refusal, and neither leaves a map. The remaining tests cover the synchronous load, post effects,
 * a loader destroyed midway, and units.
 */
#include <gmock/gmock.h>

#include "animation/screen/PostEffects.h"
#include "terrain/TerrainFile.h"
#include "terrain/TerrainLimits.h"
#include "terrain/props/PropPlacementControl.h"
#include "terrain/roads/WayPointGenerator.h"
#include "terrain/units/UnitPlacement.h"
#include "terrain/water/WaterManager.h"
#include "tests/terrain/TerrainTest.h"

namespace Tests {
namespace {

namespace Data = QM::TerrainData;
namespace TerrainFile = Data::TerrainFile;
using Platform::Json;
using Platform::SceneObject;
using QELM::Engine::TerrainIo;

// The heights, paint and indices here are what the tests look for. The point at (2, 4) lies at -1,
// below the water level of -0.25 picked there, so water has an area. The point at (4, 4) rises to
// 1 and gives its tile a cliff. Layer 1 at (1, 1) shows up in the keywords of tile 0,0. The unit's
// x of 1.234 has one decimal more than is written.
Data::TerrainDataContainer FurnishedTerrain() {
    const std::string material = "Assets/Plain.mat";
    Data::TerrainDataContainer terrain = FlatTerrain(6);
    PointOf(terrain, 2, 4).Position.Y = -1;
    PointOf(terrain, 4, 4).Position.Y = 1;
    (*PointOf(terrain, 1, 1).TextureValue)[1] = 1;
    terrain.TileMapData->ClampTileId = {3};
    terrain.TileMapData->SpecialTileVariations = {{5, 2}};
    AddRoad(terrain, {1, 1}, {4, 1});
    terrain.MatSetting = Data::MaterialSetting{
        material, material, material, material, material, "", std::vector<std::string>(),
        "",       {},       {}};
    terrain.PropsData = {
        {"Assets/Rock.prefab"}, {0}, {Data::FMatrix::From(Platform::Matrix4(1))}, {}, {}};
    terrain.WaterData = {std::make_shared<std::vector<float>>(1, -0.25f), {{2, 4}}};
    terrain.WaypointsData = {
        {"Lane"}, {{{0.5f, 0.5f}, {1, 2}}}, {{{1, 0, 1}, {3, 0, 3}}}, {{1, 2}}, {{3, 0, 3}}};
    terrain.UnitsData = {{Data::SerializableUnit({"Ship", {1.234f, 0, 2.5f}})}};
    return terrain;
}

class TerrainIoTest : public TerrainTest {
protected:
    TerrainIoTest() {
        WriteAsset("Assets/Plain.mat", R"({"Shader": "Unlit/Opaque"})");
        WriteAsset("Assets/Rock.prefab", R"({"Name": "Rock"})");
    }

    /// Runs the load on another component, as the level player does.
    void Load(const std::string& text, bool loadMat = true) {
        // The task belongs to the player and not to the loader whose method it runs, so the two
        // can end at different times.
        const auto load =
            Make<TerrainIo>("Player").StartTask(Loader.LoadFileFromJsonAsync(text, loadMat));
        ASSERT_TRUE(RunUntil([&] { return load.IsDone(); }));
        EXPECT_FALSE(load.HasFailed());
        RunFrames();
    }

    TerrainIo& Loader = Make<TerrainIo>("Terrain");
    std::string Text = TerrainFile::Write(FurnishedTerrain());
};

TEST_F(TerrainIoTest, LoadingAgainReplacesTheMapAndFreesItsMaterials) {
    Load(Text);
    ASSERT_EQ(Loader.Materials.size(), 64u);
    // A weak pointer, since a shared one would itself keep the old material alive and spoil the
    // check.
    const std::weak_ptr<Platform::Material> oldVariant = Loader.Materials[1];
    Load(Text);

    EXPECT_EQ(Logged.Errors(), std::vector<std::string>());
    EXPECT_EQ(Loader.LastLoadedJsonFile, Text);
    EXPECT_TRUE(oldVariant.expired());
    EXPECT_EQ(Loader.GetTransform().ChildCount(), 9)
        << "six builders, two prop groups, the shadow camera";
    // One child and not two: the rock of the first load has gone.
    EXPECT_EQ(SceneObject::Find("Terrain/PropsGroup")->GetTransform().ChildCount(), 1);
    EXPECT_TRUE(SceneObject::FindComponents<Platform::MeshCollider>().empty());
    EXPECT_GT(AreaFromAbove(MeshOf("WaterManager/Water")), 0);

    const auto keywords = [](const char* tile) {
        return SceneObject::Find(tile)
            ->GetComponent<Platform::MeshRenderer>()
            ->SharedMaterial()
            ->Keywords();
    };
    EXPECT_EQ(keywords("0,0tile"), (std::vector<std::string>{"USE_BASE_ON", "USE_LAYER_1_ON"}));
    EXPECT_EQ(keywords("4,4tile"), (std::vector<std::string>{"USE_BASE_ON", "USE_CLIFF_ON"}));

    Loader.ClearScene();
    EXPECT_EQ(Loader.GetTransform().ChildCount(), 0);
}

TEST_F(TerrainIoTest, WrappingWhatWasLoadedGivesTheSameRecords) {
    // The steps follow the load by hand. PrepareForLoadFile comes first because the builders used
    // next are reached through the loader. Roads go in before lanes, which may share their nodes.
    // Materials and props are not wrapped, so they pass from the read record to the written one
    // unchanged.
    const auto loadAndWrap = [&](const std::string& text) {
        Data::TerrainDataContainer terrain = TerrainFile::Read(text);
        Loader.PrepareForLoadFile();
        Loader.TileMapGenerator->UnWrapAndApplyData(*terrain.TileMapData);
        Loader.RoadGenerator->UnwrapAndApplyData(terrain.RoadData);
        Loader.WaterManager->UnwrapAndApplyData(terrain.WaterData);
        Loader.WayPointGenerator->UnwrapAndApplyData(terrain.WaypointsData);
        Loader.UnitPlacementManager->UnwrapAndApplyData(terrain.UnitsData);
        terrain.TileMapData = Loader.TileMapGenerator->WrapData();
        terrain.RoadData = Loader.RoadGenerator->WarpData();
        terrain.WaterData = Loader.WaterManager->WrapData();
        terrain.WaypointsData = Loader.WayPointGenerator->WrapData();
        terrain.UnitsData = Loader.UnitPlacementManager->WrapData();
        return TerrainFile::Write(terrain);
    };
    // The first pass may fill in defaults, so the exact comparison is between the first and the
    // second result.
    const std::string wrapped = loadAndWrap(Text);
    EXPECT_EQ(loadAndWrap(wrapped), wrapped);

    // The first time round, only the border values left at 0 become the generator's own.
    for (const Json& change : Json::diff(Json::parse(Text), Json::parse(wrapped))) {
        EXPECT_NE(change["path"].get<std::string>().find("Border"), std::string::npos) << change;
    }
    // Positions are written with two decimals at most, so 1.234 becomes 1.23.
    EXPECT_NE(wrapped.find(R"("Position":[1.23,0.0,2.5])"), std::string::npos);
    EXPECT_NE(wrapped.find(R"({"Item1":5,"Item2":2})"), std::string::npos);
}

TEST_F(TerrainIoTest, AFaultyFileIsOneErrorThatSaysWhereAndLeavesNoMap) {
    // Each case puts one value into the sound file; the empty pointer replaces the whole of it.
    // Values are given as text so that 6.0 stays a decimal number and is told from the integer 6.
    // Several indices are the first beyond the end: a map of 6 by 6 points has 5 by 5 tiles, so
    // tile 25 does not exist, and with one prefab neither does prefab 1.
    const struct {
        const char* Pointer;
        const char* Value;
        const char* Complaint;
    } cases[] = {
        {"", "[]", "the file should be of kind Object"},
        {"/TileMapData", "null", "TileMapData is missing"},
        {"/TileMapData/MapWidth", "6.0", "TileMapData.MapWidth should be of kind Int"},
        {"/TileMapData/MapWidth", "7", "CtrlPtsData has 36 entries"},
        {"/TileMapData/SpListData", "[{}]", "SpListData has 1 entries"},
        {"/TileMapData/SubdivLevel", "1000000", "too far for SubdivLevel"},
        {"/TileMapData/ClampTileId/0", "25", "ClampTileId names entry 25"},
        {"/TileMapData/SpecialTileVariations/0/Item1", "-1",
         "SpecialTileVariations names entry -1"},
        {"/TileMapData/CtrlPtsData/3/Position", "null", "CtrlPtsData[3].Position should be"},
        {"/TileMapData/CtrlPtsData/3/TextureValue", "[1]", "CtrlPtsData[3] needs 4"},
        {"/TileMapData/CtrlPtsData/3/TileSetId", "1", "names tile set 1"},
        {"/RoadData/PtList", "[]", "RoadData.PtList has 0"},
        {"/RoadData/PtList/0/X", "1e30", "far off the map"},
        {"/MatSetting/LayerTexturePaths", R"(["", "", "", "", ""])", "more than 4"},
        {"/MatSetting/TileMatPath", R"("Assets/None.mat")", "Assets/None.mat"},
        {"/TileSetSetting", "{}", "TileSetSetting.TileSetPaths is missing"},
        {"/PropsData/PrefabIds/0", "1", "PrefabIds names entry 1"},
        {"/WaterData/PickLocation", "[]", "PickLocation has 0"},
        {"/WaypointsData/RawPathesLocData/0", "[]", "RawPathesLocData[0] has 0"},
        {"/UnitsData/UnitsData/0/Rotation", "[0]", "UnitsData[0] needs"},
    };
    // A good map stands before the first faulty file arrives, so that case also shows that the old
    // map is taken away.
    Load(Text);
    ASSERT_EQ(Loader.Materials.size(), 64u);
    for (const auto& c : cases) {
        // Errors pile up in the log, and the count of one below holds for a single case.
        Logged.Clear();
        Json file = Json::parse(Text);
        file[Json::json_pointer(c.Pointer)] = Json::parse(c.Value);
        Load(file.dump());
        const std::vector<std::string> errors = Logged.Errors();
        ASSERT_EQ(errors.size(), 1u) << c.Pointer;
        EXPECT_NE(errors[0].find(c.Complaint), std::string::npos) << errors[0];
        EXPECT_FALSE(Loader.LastLoadedJsonFile) << c.Pointer;
        EXPECT_EQ(Loader.GetTransform().ChildCount(), 0) << c.Pointer;
        EXPECT_TRUE(Loader.Materials.empty()) << c.Pointer;
        EXPECT_EQ(Loader.Refusal, "") << "it is faulty, not too big";
    }
}

TEST_F(TerrainIoTest, AFileBeyondTheBoundsOfAMapIsRefusedNamingTheBound) {
    // This fills the limit on its own, so with the rest of the file around it the text is too
    // long. No member is called Padding, so it is the length that counts and not the key.
    const std::string tooLong(Data::Limits::MostBytes, ' ');
    const struct {
        const char* Pointer;
        Json Value;
        const char* Complaint;
    } cases[] = {
        {"/TileMapData/MapHeight", 129,
         "TileMapData is 6 by 129 points (MapWidth by MapHeight), "
         "but a map is at most 128 points on a side"},
        {"/TileMapData/MapWidth", 2147483647, "is 2147483647 by 6 points"},
        {"/WaterData/WaterLevels", Json::array({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
         "WaterData.WaterLevels has 17 entries, but a map may have at most 16"},
        {"/TileSetSetting",
         {{"TileSetPaths", std::vector<std::string>(9, "Set.asset")}},
         "TileSetSetting.TileSetPaths has 9 entries, but a map may have at most 8"},
        {"/PropsData/PrefabIds", Json(std::vector<int>(20'001, 0)),
         "PropsData.PrefabIds has 20001 entries, but a map may have at most 20000"},
        {"/Padding", tooLong, "but a terrain file may be at most 16 MiB"},
        {"/TileMapData/TileSize", 0,
         "TileMapData.TileSize is 0, but a tile is from 0.0625 to 16 units wide"},
        {"/TileMapData/TileSize", -1, "TileMapData.TileSize is -1"},
        {"/TileMapData/TileSize", 1e-30, "TileMapData.TileSize is 1e-30"},
        {"/TileMapData/TileSize", 1e30, "TileMapData.TileSize is 1e+30"},
        {"/RoadData/NodesData", Json(std::vector<Json>(1025, Json::object())),
         "RoadData.NodesData has 1025 entries, but a map may have at most 1024"},
        {"/RoadData/EdgesData", Json(std::vector<Json>(4097, Json::object())),
         "RoadData.EdgesData has 4097 entries, but a map may have at most 4096"},
        {"/RoadData/PtList/0/X", 9000, " units long together, but a road's are at most 4096"},
    };
    for (const auto& c : cases) {
        Logged.Clear();
        Json file = Json::parse(Text);
        file[Json::json_pointer(c.Pointer)] = c.Value;
        Load(file.dump());
        // A refusal is logged as one error too; what sets it apart is the text in Refusal.
        ASSERT_EQ(Logged.Errors().size(), 1u) << c.Pointer;
        EXPECT_THAT(Loader.Refusal, testing::HasSubstr(c.Complaint)) << c.Pointer;
        EXPECT_EQ(Loader.GetTransform().ChildCount(), 0) << c.Pointer;
    }

    // Cliffs of one shape are built once, but of many shapes each is built.
    Json cliffs = Json::parse(Text);
    // Neighbours differ by about 63 in height, like the squares of a chessboard. The small second
    // term keeps the slopes from sharing one shape: column 2, row 3 gets 63 + 0.18.
    for (int col = 0; col < 6; ++col) {
        for (int row = 0; row < 6; ++row) {
            cliffs["TileMapData"]["CtrlPtsData"][row + col * 6]["Position"]["Y"] =
                (col + row) % 2 * 63 + row * row * col * 0.01f;
        }
    }
    Load(cliffs.dump());
    EXPECT_THAT(Loader.Refusal, testing::HasSubstr("TileMapData: the slopes of CtrlPtsData take "));
    EXPECT_THAT(Loader.Refusal, testing::HasSubstr("but a map's slopes take at most 1000000"));

    // A load that succeeds clears the earlier refusal.
    Load(Text);
    EXPECT_EQ(Loader.Refusal, "");
}

TEST(TerrainFile, SkipsKeysThatNameNoMember) {
    // Names must match in case as well, so mapWidth leaves MapWidth at 0. Reading alone accepts
    // empty lists and a null list.
    const auto terrain = TerrainFile::Read(R"({"Other": 1, "TileMapData":
        {"mapWidth": 3, "TileSize": 1, "SpListData": [], "CtrlPtsData": [], "ClampTileId": null}})");
    EXPECT_EQ(terrain.TileMapData->MapWidth, 0);
    EXPECT_EQ(terrain.TileMapData->TileSize, 1);
    EXPECT_THROW(TerrainFile::Read("{"), Platform::FormatError);
}

TEST_F(TerrainIoTest, TheSynchronousLoadHasItsMaterialsButNoProps) {
    Loader.LoadFileFromJsonSync(Text, true);
    EXPECT_EQ(Loader.Materials.size(), 64u);
    EXPECT_FALSE(SceneObject::Find("Rock"));

    // Without materials the tiles are still built, and those of the load before are released. The
    // control points are dropped once the tiles stand.
    Loader.LoadFileFromJsonSync(Text, false);
    EXPECT_TRUE(Loader.Materials.empty());
    EXPECT_TRUE(Loader.TileMapGenerator->ctrlPts.empty());
    EXPECT_TRUE(SceneObject::Find("0,0tile"));
}

TEST_F(TerrainIoTest, TheMapsPostEffectWinsOverTheDefault) {
    // The effect is looked up on this camera, so it has to exist before the load and carry the
    // main camera's tag.
    const SceneObject& camera = Build(R"({"Tag": "MainCamera", "Components": {"Camera": {}}})");
    Data::TerrainDataContainer terrain = FurnishedTerrain();
    terrain.MatSetting->PostEffectMatPath = "Assets/Plain.mat";
    WriteAsset("Assets/Map.json", TerrainFile::Write(terrain));
    const auto load = Loader.LoadFileWithCoroutine("Assets/Map.json", true);
    ASSERT_TRUE(RunUntil([&] { return load.IsDone(); }));
    // The map's own effect must still be in place some frames after the load has ended.
    RunFrames(3);
    EXPECT_EQ(camera.GetComponent<QELM::Engine::PostEffects>()->postEffectMat->Name, "Plain");
}

TEST_F(TerrainIoTest, ALoadEndsQuietlyWhenItsLoaderIsDestroyed) {
    // Each round lets the load run one frame longer, from none to 13, so the loader vanishes at a
    // different stage. The task runs on the fixture's loader, which stays, so the task outlives
    // the object it works for and must end by itself without an error.
    for (int frames = 0; frames < 14; ++frames) {
        auto& loader = Make<TerrainIo>();
        const auto load = Loader.StartTask(loader.LoadFileFromJsonAsync(Text, true));
        RunFrames(frames);
        Platform::DestroyNow(loader.Owner());
        EXPECT_TRUE(RunUntil([&] { return load.IsDone(); }));
    }
    EXPECT_EQ(Logged.Errors(), std::vector<std::string>());
}

TEST_F(TerrainIoTest, UnitsAreRenamedNormalisedAndPickedFromAbove) {
    auto& units = Make<QELM::KXEditor::UnitPlacement>();
    // One rotation is all zeros and has no direction, so it becomes the identity. The other has
    // length 2 and is scaled down to it.
    units.UnwrapAndApplyData(TerrainFile::Read(R"({"UnitsData": {"UnitsData": [
        {"UnitName": "Towersolot", "Position": [1.3, 5, 1.2], "Rotation": [0, 0, 0, 0]},
        {"UnitName": "towerslot", "Position": [1, 0, 1], "Rotation": [0, 0, 0, 2]}]}})")
                                 .UnitsData);
    // The misspelt name is replaced, while towerslot is kept as it stands.
    EXPECT_EQ(units.UnitList[0].UnitId, "Tower Slot");
    EXPECT_EQ(units.UnitList[1].UnitId, "towerslot");
    EXPECT_EQ(units.UnitList[0].Rotation, Platform::IdentityRotation);
    EXPECT_EQ(units.UnitList[1].Rotation, Platform::IdentityRotation);

    // The unit from (1, 0, 1) goes and the renamed one stays. Seen from above that one is about
    // 0.36 from (1, 0, 1), too near for the ship, although the file puts it 5 units up. The list
    // therefore still has one entry.
    units.RemoveUnit({1.2f, 0, 1.1f});
    units.AddUnit("Ship", {1, 0, 1}, Platform::IdentityRotation);
    ASSERT_EQ(units.UnitList.size(), 1u);
    EXPECT_EQ(units.UnitList[0].UnitId, "Tower Slot");
}

}  // namespace
}  // namespace Tests
