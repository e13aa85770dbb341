/*
 * Tests the map recipe by baking small map descriptions in a temporary folder and looking at what
 * comes out or at the error that refuses them. The fixture holds one sound map, and a test hands
 * it a JSON patch with just the members that it wants different, so a refusal can be put down to
 * that patch. The two tables of refusals pair a patch with a piece of the message that it must
 * raise. The last two tests leave the small map aside: one loads shipped levels through the game's
 * own loader, the other bakes the example in the documentation.
 */
#include <gmock/gmock.h>

#include "platform/navigation/NavMesh.h"
#include "tests/terrain/TerrainTest.h"
#include "tools/baker/maps/MapRecipe.h"

namespace Tests {
namespace {

namespace Files = Platform::Files;
using Platform::Json;
using Platform::Navigation::NavMesh;

// GoogleTest builds a new fixture for each test, so the folder and its files are not shared
// between tests. Within one test they are: a later bake writes over the outputs of an earlier one,
// and extra tile sets put into the folder stay there for all the bakes that follow.
class MapRecipeTest : public TerrainTest {
protected:
    /// Bakes a small map, with some members replaced.
    void Bake(std::string_view changes = "{}") {
        // The rows of Ground run from the highest z down to z 0, and the columns are x. Of these 7
        // rows of 10 points, the sixth is therefore z 1, and its "C" in the eighth column is the
        // point (7, 1). The map spans x 0 to 9 and z 0 to 6, the bounds that the refusals below
        // quote.
        Json map = Json::parse(R"({
            "Ground": ["..........", "..........", "..........", "..........", "..........", ".......C..", ".........."],
            "Legend": {".": {}, "1": {"Height": 1}, "C": {"Height": 1, "TileSet": 1}, "D": {"Height": 2, "TileSet": 1}},
            "Profiles": [0.5, 0.5, 0.5, 0.5, 0.5],
            "TileSets": ["Rock"],
            "Roads": [[[0, 4], [9, 4]]],
            "Lanes": {"Main": [[1, 4], [8, 4]]},
            "Units": [{"Name": "Hero", "At": [4, 2], "Turn": 180}, {"Name": "Ship", "At": [2, 5]}],
            "PropKinds": {"Oak": {"Radius": 0.5, "Blocks": true}},
            "Props": [{"Name": "Oak", "At": [2, 2]}],
            "Materials": {"LayerTexturePaths": []}})");
        // A merge patch goes into objects member by member, but replaces an array whole. A patch
        // of Legend "1" keeps the other entries, while a patch of Units drops both the hero and
        // the ship unless it names them again.
        map.merge_patch(Json::parse(changes));
        Folder.Write("Level.map.json", map.dump());
        Folder.Write("Rock.tileset.json", R"({"Steps": [0, 0.5, 1]})");
        // The folder serves as source root and generated root at once. The source has no parent
        // folder, so the outputs land directly beside it and can be read back by their bare names.
        Baker::Job job(Folder.Path(), Folder.Path(), "Level.map.json");
        Baker::BakeMap(job);
    }

    std::string Baked(const char* name) const { return Files::Read(Folder.Path() / name); }

    TemporaryFolder Folder;
};

TEST_F(MapRecipeTest, LanesUnitsAndWalkableGroundComeFromTheDescription) {
    Bake();
    // The lane runs along x at z 4, and each of its points becomes a pair across it, 0.7 to either
    // side: (1, 4) gives z 4.7 and z 3.3. Comparing parsed JSON rather than text leaves spacing
    // out of the check.
    EXPECT_EQ(
        Json::parse(Baked("Waypoints.json")),
        Json::parse(
            R"({"Main": {"Route": [[[1, 0, 4.7], [1, 0, 3.3]], [[8, 0, 4.7], [8, 0, 3.3]]]}})"));
    // The two numbers of "At" are x and z, with the height set between them. The rotation is a
    // quaternion in the order x, y, z, w: a Turn of 180 about the y axis has the half angle 90, so
    // y is sin 90 = 1 and w is cos 90 = 0. The ship gives no Turn and gets the identity.
    EXPECT_EQ(Json::parse(Baked("GameEntityList.json"))["GameEntityList"],
              Json::parse(R"([{"UnitName": "Hero", "Position": [4, 0, 2], "Rotation": [0, 1, 0, 0]},
                        {"UnitName": "Ship", "Position": [2, 0, 5], "Rotation": [0, 0, 0, 1]}])"));

    const NavMesh ground = NavMesh::FromBytes(Baked("Pathfinding.bytes"));
    // The hero's spot must itself be walkable, hence the tiny distance. The two below are searched
    // 0.3 around, which is less than the oak's radius of 0.5, so ground at the edge of the hole
    // does not count as a hit.
    EXPECT_TRUE(ground.Nearest({4, 2}, 0.01f));
    EXPECT_FALSE(ground.Nearest({2, 2}, 0.3f)) << "the oak";
    EXPECT_FALSE(ground.Nearest({7, 1}, 0.3f)) << "the crag";

    // A second bake of the same description must give the same bytes, so anything in the recipe
    // that varies from run to run fails here.
    const std::string terrain = Baked("Terrain.json");
    Bake();
    EXPECT_EQ(Baked("Terrain.json"), terrain);
}

TEST_F(MapRecipeTest, AMapThatDisagreesWithItselfIsRefused) {
    // A patch can break more than one rule. The tiny Grounds also leave the default lane's end at
    // (8, 4) outside the map, and the lone hero at (7, 1) comes without a ship, so these cases
    // also depend on which fault is reported. Rows are counted from 1 at the top in a message,
    // while z counts up from the bottom: of three rows, row 3 is z 0.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"Lanes": {"Main": [[1, 4], [8, 5.5]]}})", "\"Main\" is off the road"},
        {R"({"Props": [{"Name": "Oak", "At": [5, 4]}]})", "\"Main\" is off the walkable ground"},
        {R"({"Units": [{"Name": "Hero", "At": [7, 1]}]})", "\"Hero\" is off the walkable ground"},
        {R"({"Ground": ["...", ".D.", "..."]})", "no patch for the tile at (0, 0)"},
        {R"({"Ground": ["....", ".C1.", "...."]})", "two kinds of slope meet at (2, 0)"},
        {R"({"Ground": ["..", "..", "."]})",
         "rows of one length, but row 3 (z 0) has 1 points and "
         "the rows above it 2"},
        {R"({"Lanes": {"Main": [[1, -4], [8, 4]]}})",
         "the lane \"Main\" has the point (1, -4) outside the map (x 0 to 9, z 0 to 6)"},
        // Far off, a prop stretches the walkable mesh round it past what can be held.
        {R"({"Props": [{"Name": "Oak", "At": [1e12, -1e12]}]})",
         "Props: \"Oak\" stands at (1000000000000, -1000000000000) outside the map (x 0 to 9, z 0 "
         "to 6)"},
        {R"({"Units": [{"Name": "Ship", "At": [4, 7], "Afloat": true}]})",
         "Units: \"Ship\" stands at (4, 7) outside the map"},
        {R"({"Roads": [[[-1, 4], [9, 4]]]})",
         "Roads: a road has the point (-1, 4) outside the map"},
        {R"({"Ground": ["..", ".?"]})", "Legend has no entry \"?\""},
        // A ship of another spelling is not the level's, whose script finds it by its name.
        {R"({"Units": [{"Name": "ship", "At": [2, 5]}, {"Name": "Hero", "At": [4, 2]}]})",
         "Units: there is no \"Ship\", the level's ship, which its battle defends and its script "
         "finds by that name; the map places \"ship\", \"Hero\""},
        {R"({"Units": []})",
         "there is no \"Ship\", the level's ship, which its battle defends "
         "and its script finds by that name; the map places no unit"}};
    // Each pass starts again from the default map, so no patch carries over to the next. A bake
    // that goes through is noted as a failure with its patch, and the remaining cases still run.
    for (const auto& [changes, complaint] : cases) {
        try {
            Bake(changes);
            ADD_FAILURE() << changes;
        } catch (const Platform::Error& error) {
            EXPECT_NE(std::string(error.what()).find(complaint), std::string::npos) << error.what();
        }
    }
}

TEST_F(MapRecipeTest, AMapThatAsksForTooMuchIsRefusedBeforeItIsBuilt) {
    // Gives the text of a JSON array that holds `entry` `count` times, ready to be spliced into a
    // patch. For Roads and Lanes it stands for the points of a single road or lane.
    const auto listOf = [](size_t count, const Json& entry) {
        return Json(std::vector<Json>(count, entry)).dump();
    };
    const std::string wide = listOf(129, std::string(129, '.'));
    // Two seas over the whole of the largest map.
    const Json sea = {{"Ground", Json(std::vector<std::string>(128, std::string(128, '~')))},
                      {"Legend", {{"~", {{"Height", -1}}}}},
                      {"Water", Json::parse(R"([{"Level": 0, "From": [5, 5]},
                                               {"Level": 0, "From": [9, 9]}])")}};
    // Specks strewn thick over the largest map.
    const Json dust = {{"Ground", Json(std::vector<std::string>(128, std::string(128, '.')))},
                       {"Legend", {{".", {{"Scatter", "Dust"}}}}},
                       {"PropKinds", {{"Speck", {{"Radius", 0.01}}}}},
                       {"Scatters", {{"Dust", {{"Props", {"Speck"}}, {"Tries", 16}}}}}};
    // Cliffs of every height, no two tiles alike.
    Json cliffs = {{"Legend", Json::object()}, {"Ground", Json::array()}};
    // Seventeen heights get the letters 'a' to 'q': -16 is 'a', 0 is 'i' and 16 is 'q'. The
    // modulus 17 in the draw below has to match this count, or a letter would have no Legend
    // entry.
    for (int height = -16; height <= 16; height += 2) {
        cliffs["Legend"][std::string(1, static_cast<char>('a' + (height + 16) / 2))] = {
            {"Height", height}};
    }
    // A fixed seed gives the same ground on every run. The unsigned product wraps at 32 bits,
    // which is well defined, and the letter is taken from the upper bits because the low bits of
    // such a generator repeat quickly. The first draw is 1015568748, its upper half 15496, and
    // 15496 % 17 = 9 gives 'j', the height 2.
    uint32_t draw = 1;
    for (int row = 0; row < 20; ++row) {
        std::string points;
        for (int col = 0; col < 20; ++col) {
            draw = draw * 1'664'525u + 1'013'904'223u;
            points += static_cast<char>('a' + (draw >> 16) % 17);
        }
        cliffs["Ground"].push_back(points);
    }
    // These are written once, before the loop, and a case picks one by replacing the TileSets
    // array. Bake itself rewrites only the map and the Rock set.
    Folder.Write("Big.tileset.json", R"({"Steps": [0, 1], "Variants": 1000000})");
    Folder.Write("None.tileset.json", R"({"Steps": [0, 1], "Variants": -1})");
    Folder.Write("Fine.tileset.json", R"({"Steps": [0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.75,
                                        0.8, 0.85, 0.9, 0.92, 0.94, 0.96, 0.98, 0.99, 1]})");
    Folder.Write("Largest.tileset.json", R"({"Steps": [0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.75,
                                           0.8, 0.85, 0.9, 0.92, 0.94, 0.96, 0.98, 1],
                                           "Variants": 16})");
    // The sums behind some cases: two seas of 128 by 128 make 32768, twice the bound, and the dust
    // has 16384 points with 16 tries each, up to 262144 props against 20000. The cliffs appear
    // twice because the number between the two halves of their message is not pinned. Legend "1"
    // is not used by the default Ground and the "Grass" scatter is named by no Legend entry, so
    // these cases also show that unused entries are checked.
    const std::string cases[][2] = {
        {R"({"Ground": )" + wide + "}",
         "Ground is 129 points wide and 129 rows high, but a map is at most 128 points on a side"},
        {R"({"Legend": {"1": {"Height": 1e9}}})",
         "Legend \"1\" has the Height 1000000000, but ground lies between -16 and 16"},
        {R"({"Legend": {"1": {"Height": -17}}})", "Legend \"1\" has the Height -17"},
        {sea.dump(),
         "Water: the bodies span 32768 tiles together, but a map's water spans at "
         "most 16384"},
        {dust.dump(),
         "Props and Scatters set down more than 20000 props, the most that a map holds"},
        {cliffs.dump(), "Ground and Legend: the slopes take "},
        {cliffs.dump(), " mesh points, but a map's slopes take at most 1000000"},
        {R"({"Scatters": {"Grass": {"Props": ["Oak"], "Tries": 33554432}}})",
         "Scatters \"Grass\" has 33554432 Tries, but a point takes at most 16"},
        {R"({"Water": )" + listOf(17, Json::parse(R"({"From": [0, 0]})")) + "}",
         "Water has 17 bodies, but a map has at most 16"},
        {R"({"Props": )" + listOf(20'001, Json::parse(R"({"Name": "Oak"})")) + "}",
         "Props has 20001 entries, but a map holds at most 20000 props"},
        {R"({"TileSets": ["Big"]})",
         "TileSets: Big.tileset.json: Variants is 1000000, but a tile set has at most 16"},
        {R"({"TileSets": ["Fine"]})", "Steps has 18 entries, but a tile set has at most 17"},
        // Each bound alone holds, but together they make an asset that the game would not read.
        {R"({"TileSets": ["Largest"]})",
         "Steps has 17 entries and Variants is 16, which make a tile set of more values than the "
         "game reads of a file: it holds 1388772 values, more than the 1000000"},
        {R"({"PropKinds": {"Oak": {"Radius": 1e9}}})",
         "PropKinds \"Oak\" has the Radius 1000000000, but a prop's lies between -4 and 4"},
        {R"({"Props": [{"Name": "Oak", "At": [2, 2], "Scale": -9}]})",
         "Props: \"Oak\" has the Scale -9, but a prop's lies between -8 and 8"},
        {R"({"Scatters": {"Grass": {"Props": ["Oak"], "Scale": [1, 1e9]}}})",
         "Scatters \"Grass\" has the Scale [1, 1000000000]"},
        {R"({"Roads": [)" + listOf(1025, Json::array({1, 4})) + "]}",
         "Roads have 1025 points together, but a map's have at most 1024"},
        {R"({"Lanes": {"Main": )" + listOf(1025, Json::array({1, 4})) + "}}",
         "Lanes have 1025 points together, but a map's have at most 1024"},
        {R"({"TileSets": )" + listOf(9, "Rock") + "}",
         "TileSets has 9 entries, but a map has at most 8"},
        // Values that could only be slips, which the bake would otherwise pass over.
        {R"({"Legend": {"1": {"TileSet": 99}}})",
         "Legend \"1\" has the TileSet 99, but TileSets has 1 entries, counted from 1"},
        {R"({"Legend": {"1": {"Layers": [0, 99]}}})",
         "Legend \"1\" has the layer 99 in Layers, but the layers are 0 to 3"},
        {R"({"Scatters": {"Grass": {"Props": ["Oak"], "Tries": -1}}})",
         "Scatters \"Grass\" has -1 Tries, but a point takes none or more"},
        {R"({"TileSets": ["None"]})",
         "TileSets: None.tileset.json: Variants is -1, but a tile set has at least 1"},
        {R"({"Road": {"Width": 0}})", "Road has the Width 0, but a road is more than 0"},
        {R"({"Units": [{"Name": "Hero", "At": [4, 2]}, {"Name": "Slot", "At": [4.3, 2]}]})",
         "Units: \"Slot\" at (4.3, 2) stands within 0.4 of \"Hero\" at (4, 2), but only one "
         "unit stands on a spot"},
    };
    for (const auto& [changes, complaint] : cases) {
        // Fails if nothing is thrown, if the exception is of another type, or if its message lacks
        // the piece. The patch is cut to 80 characters because the longest run to hundreds of
        // thousands.
        EXPECT_THAT([&] { Bake(changes); },
                    testing::ThrowsMessage<Platform::Error>(testing::HasSubstr(complaint)))
            << changes.substr(0, 80);
    }
}

TEST_F(MapRecipeTest, TheSampleMapsLoadWithAllTheirAssets) {
    auto& loader = Make<QELM::Engine::TerrainIo>();
    for (const char* level : {"Level01", "Level02"}) {
        const auto load = loader.LoadFileWithCoroutine(
            fmt::format("Assets/Bundles/Levels/Campaign/World02/{}/Terrain.json", level), true);
        // The checks below look up meshes that the load creates, so a load that does not finish
        // ends the test here.
        ASSERT_TRUE(RunUntil([&] { return load.IsDone(); }));
        EXPECT_EQ(Logged.Errors(), std::vector<std::string>());
        EXPECT_EQ(Logged.Warnings(), std::vector<std::string>());
        EXPECT_GT(AreaFromAbove(MeshOf("body0")), 40) << level;
        EXPECT_GT(AreaFromAbove(MeshOf("WaterManager/Water")), 100) << level;
    }
}

TEST_F(MapRecipeTest, TheMapsPagesExampleBakesBesideTheShippedLevels) {
    // In an overlay, where it reaches the world's look and tile sets through the shipped assets.
    const std::string page = Files::Read(Files::SourceAssets().parent_path() / "docs/maps.md");
    // The 8 is the length of the opening fence with its line break, so `start` is the first
    // character of the page's first JSON block. The search for the closing fence begins there, as
    // it would otherwise find the opening one again.
    const size_t start = page.find("```json\n") + 8;
    const std::string source = "Bundles/Levels/Campaign/World02/Example/Level.map.json";
    Folder.Write(source, page.substr(start, page.find("```", start) - start));
    // What the overlay lacks is looked for in the shipped assets, the fallback root. The outputs
    // go to a folder of their own but keep the source's path below it, which is where the lanes
    // are read from.
    Baker::Job job(Folder.Path(), Folder.Path() / "baked", source, {Files::SourceAssets()});
    Baker::BakeMap(job);
    const auto lanes = Json::parse(Files::Read(
        Folder.Path() / "baked" / Files::Path(source).parent_path() / "Waypoints.json"));
    EXPECT_TRUE(lanes.contains("Road"));
}

}  // namespace
}  // namespace Tests
