/*
 * Tests the road network as a graph of nodes and paired one-way edges, then the meshes and vehicle
 * lanes derived from it. Networks are grown with AddChain or read from terrain records, and
 * ExpectSound checks the links between nodes and edges after edits and repairs. Mesh tests compare
 * the area seen from above with a sum done by hand. Lane tests check the sampled points and the
 * left and right borders of the resulting route.
 */
#include "platform/geometry/Random.h"
#include "terrain/roads/WayPointGenerator.h"
#include "tests/terrain/TerrainTest.h"

namespace Tests {
namespace {

using Platform::Vector2;
using Platform::Vector3;
using RoadSystem::RoadGenerator;
using RoadSystem::RoadNetwork;
using RoadSystem::WayPointGenerator;

// Joins each point to the node before it. In an empty network the first parent is -1, which starts
// a chain with no road; otherwise the chain goes on from the last node.
void AddChain(RoadNetwork& roads, std::initializer_list<Vector2> points) {
    for (const Vector2& point : points) {
        roads.AddNode(static_cast<int>(roads.NodeList.size()) - 1, point, 1);
    }
}

// A node's index must equal its place in the list, and its position must match PtList. An edge is
// listed at the node where it starts, its twin runs the other way and points back, and the stored
// successor must equal a newly computed one. A fatal failure leaves just this function, so a
// caller that loops has to check for it.
void ExpectSound(const RoadNetwork& roads) {
    size_t listed = 0;
    for (int id = 0; QM::IsIndexOf(id, roads.NodeList); ++id) {
        ASSERT_EQ(roads.NodeList[id]->PtIndex, id);
        ASSERT_EQ(roads.NodeList[id]->PtPos, roads.PtList.at(id));
        for (const int index : roads.NodeList[id]->EList) {
            RoadSystem::Edge edge = roads.EdgeList.at(index);
            ASSERT_EQ(edge.EdgeIndex, index);
            ASSERT_EQ(edge.StartNodeIndex, id);
            ASSERT_EQ(roads.EdgeList.at(edge.TwinEdgeIndex).TwinEdgeIndex, index);
            ASSERT_EQ(roads.EdgeList.at(edge.TwinEdgeIndex).StartNodeIndex, edge.EndNodeIndex);
            ASSERT_EQ(edge.FindNextEdge(roads.EdgeList, roads.NodeList)->EdgeIndex,
                      roads.EdgeList[index].NextEdgeIndex);
            ++listed;
        }
    }
    // The totals differ if some edge is missing from the lists of the nodes.
    ASSERT_EQ(listed, roads.EdgeList.size());
}

TEST(RoadNetwork, StaysSoundThroughAnyEdits) {
    RoadNetwork roads;
    AddChain(roads, {{0, 0}, {5, 0}, {5, 5}, {0, 5}, {0, 9}, {9, 9}});
    // A fixed seed makes a failing sequence repeatable.
    Platform::Random random(3);
    for (int step = 0; step < 600 && !HasFatalFailure(); ++step) {
        // The range reaches past both ends of the list, so edits with unusable indices are tried
        // too. The second index stays near the first and may equal it.
        const int a = random.Range(-2, static_cast<int>(roads.NodeList.size()) + 1);
        const int b = a + random.Range(-2, 3);
        const Vector2 point = random.InsideUnitCircle() * 20.0f;
        switch (random.Range(0, 6)) {
            case 0: roads.AddNode(a, point, 1); break;
            case 1: roads.MoveNode(a, point); break;
            case 2: roads.ConnectNodes(a, b); break;
            case 3: roads.DisConnectNodes(a, b); break;
            case 4: roads.InsertNode(a, b); break;
            default: roads.RemoveNode(a); break;
        }
        ExpectSound(roads);
    }
    // Shows that the edits did not wear the network down to almost nothing, where the checks would
    // prove little.
    EXPECT_GT(roads.EdgeList.size(), 10u);
}

TEST(RoadNetwork, TurnsRightAtAJunctionAndBridgesARemovedNode) {
    RoadNetwork roads;
    AddChain(roads, {{0, 0}, {5, 0}, {10, 0}});
    roads.AddNode(1, {5, -5}, 1);
    // Edge 0 heads along +x into node 1. Of the ways on, node 2 lies straight ahead and node 3 to
    // the right, and the right turn is taken.
    EXPECT_EQ(roads.EdgeList[roads.EdgeList[0].NextEdgeIndex].EndNodeIndex, 3);

    // Node 1 joins three roads here, so it stays. Once node 3 is gone it joins two, and its
    // removal leaves one road between the outer nodes. The one at (10, 0) then moves down to index
    // 1.
    roads.RemoveNode(1);
    EXPECT_EQ(roads.NodeList.size(), 4u);
    roads.RemoveNode(3);
    roads.RemoveNode(1);
    ASSERT_EQ(roads.EdgeList.size(), 2u);
    EXPECT_EQ(roads.PtList, (std::vector<Vector3>{{0, 0, 0}, {10, 0, 0}}));
    // A negative radius has no effect.
    roads.ChangeNodeRadius(0, -1);
    EXPECT_EQ(roads.NodeList[0]->Radius, 1);
}

using RoadTest = TerrainTest;

TEST_F(RoadTest, ARoadIsDrapedWithARaisedBorder) {
    auto terrain = FlatTerrain(12);
    for (auto& point : terrain.TileMapData->CtrlPtsData) {
        point.Position.Y = 2;
    }
    AddRoad(terrain, {1, 5}, {10, 5});
    terrain.RoadData->BorderOuter = 0.5f;
    terrain.RoadData->UseSecondBorder = true;
    // The tiles come first, because the road takes its height from them.
    LoadTiles(terrain);
    auto& roads = Make<RoadGenerator>();
    roads.UnwrapAndApplyData(terrain.RoadData);

    EXPECT_EQ(roads.BorderInnerWidth, 0);
    EXPECT_EQ(roads.SecondBorderUvScale, 0.5f);
    EXPECT_EQ(roads.GetTransform().ChildCount(), 3);
    EXPECT_NEAR(AreaFromAbove(MeshOf("body0")), 8.7, 0.1) << "9 less the rounded ends";
    for (const Vector3& point : MeshOf("body0").Positions) {
        EXPECT_NEAR(point.y, 2, 1e-4);
    }
    const Platform::MeshData& border = MeshOf("firstborder0");
    EXPECT_GT(AreaFromAbove(border), 9);
    // The border is lifted by 0.01 along its middle, where the second texture coordinate is 0.5,
    // and lies on the ground elsewhere. The tolerance is far smaller than that lift.
    for (size_t i = 0; i < border.Positions.size(); ++i) {
        EXPECT_NEAR(border.Positions[i].y, border.Uv0[i].y == 0.5f ? 2.01f : 2, 1e-4);
    }
}

TEST(RoadMeshes, ABorderPieceOfNoLengthStillHasCoordinates) {
    RoadSystem::Util::Strip strip;
    // The last two points coincide, so the second piece has length 0. Dividing by that would give
    // NaN, which fails both comparisons below.
    strip.borderVerts = {{0, 0, 0}, {3, 0, 0}, {3, 0, 0}};
    strip.borderNormals.assign(3, {0, 0, 1});
    const auto uvs =
        RoadSystem::RoadMeshes::CollectBorderMeshData(strip, {1, 1, 0.5f, 1}, 0, 1).Uv0;
    ASSERT_EQ(uvs.size(), 8u);
    EXPECT_NEAR(uvs[1].x - uvs[0].x, 2.0f / 3, 1e-5);
    EXPECT_EQ(uvs[3].x, uvs[0].x);
}

TEST_F(RoadTest, EachFaceGetsMeshesUnlessItIsTooLong) {
    auto& roads = Make<RoadGenerator>();
    AddChain(roads, {{0, 0}, {9, 0}, {9, 9}, {0, 9}});
    // Closing the ring makes two faces, one outside and one inside. With a radius of 1 the square
    // of 9 reaches out to 11 and in to 7.
    roads.ConnectNodes(3, 0);
    EXPECT_TRUE(roads.ReGenerateAllMesh());
    EXPECT_NEAR(AreaFromAbove(MeshOf("body0")) + AreaFromAbove(MeshOf("body1")),
                11 * 11 - 7 * 7 - 0.5, 0.1)
        << "rounding takes 4 / 6 outside and adds 1 / 6 inside";

    // The loop below counts nodes from 0, so the network has to be emptied first.
    roads.Init();
    for (int i = 0; i <= 251; ++i) {
        roads.AddNode(i - 1, Vector2(i, 0), 1);
    }
    // The 252 nodes in a row have a single face that runs out and back over 502 edges, which is
    // refused. Without the last node it has 500 and is built.
    EXPECT_FALSE(roads.ReGenerateAllMesh());
    roads.RemoveNode(251);
    EXPECT_TRUE(roads.ReGenerateAllMesh());
}

TEST_F(RoadTest, AWrongIndexIsRepairedAndBuildsNoMesh) {
    using Roads = QM::TerrainData::RoadDataContainer;
    // A single road has edges 0 and 1 and nodes 0 and 1. Each fault spoils one link, either with
    // an index outside that range or with one below zero.
    const std::function<void(Roads&)> faults[] = {
        [](Roads& data) { data.EdgesData[0].TwinEdgeIndex = 2; },
        [](Roads& data) { data.EdgesData[1].StartNodeIndex = -1; },
        [](Roads& data) { data.NodesData[0].EIndexList = {7}; },
        [](Roads& data) { data.NodesData[1].EIndexList = {-1}; },
        [](Roads& data) { data.EdgesData[0].NextEdgeIndex = -1; }};
    for (const auto& spoil : faults) {
        auto terrain = FlatTerrain(1);
        AddRoad(terrain, {0, 0}, {4, 0});
        spoil(*terrain.RoadData);
        auto& roads = Make<RoadGenerator>();
        roads.UnwrapAndApplyData(terrain.RoadData);
        ExpectSound(roads);
        EXPECT_EQ(roads.EdgeList.size(), 2u);
        EXPECT_EQ(roads.GetTransform().ChildCount(), 0);
    }
}

TEST_F(RoadTest, ALaneFollowsItsRoadRoundAnArc) {
    auto& roads = Make<RoadGenerator>();
    AddChain(roads, {{0, 0}, {10, 0}, {10, 10}});
    roads.ChangeNodeArc(1, 1.5f);
    auto& lanes = Make<WayPointGenerator>();
    lanes.UnwrapAndApplyData(QM::TerrainData::WayPointDataContainer{
        {"Lane"}, {{{1, 9}, {1, 9}, {2, 1}}}, {{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}}, {}, {}});
    // The lane shares the road's own node where position and radius match, even though its record
    // has 9 where the road has an arc of 1.5.
    EXPECT_EQ(lanes.RawPaths[0].Nodes[1], roads.NodeList[1]);
    EXPECT_EQ(lanes.AdditionalNodes.size(), 1u) << "the last node has another radius";

    // The call with 0 must not harm the path: it still has its two ends and four points on the
    // arc, which lie 2 from (8, 0, 2).
    lanes.SamplePaths(1);
    lanes.SamplePaths(0);
    const RoadSystem::Path& lane = lanes.Paths.at(0);
    ASSERT_EQ(lane.Locations.size(), 6u);
    for (const Vector3& point : std::span(lane.Locations).subspan(1, 4)) {
        EXPECT_NEAR(Platform::Distance(point, {8, 0, 2}), 2, 1e-4);
    }
    const auto route = lanes.ConvertToOutputData().at(0).second.Route;
    // Each entry holds the left and right border at 0.9 of the node's radius: 0.9 at the start,
    // 1.8 at the end. The start is also moved back by half a unit.
    EXPECT_EQ(route.front(), (std::array<Vector3, 2>{{{-0.5f, 0, 0.9f}, {-0.5f, 0, -0.9f}}}));
    EXPECT_EQ(route.back(), (std::array<Vector3, 2>{{{8.2f, 0, 10}, {11.8f, 0, 10}}}));

    // Two paths of one name cannot both be put out.
    lanes.AddPath().Name = "Lane";
    lanes.SamplePaths(1);
    EXPECT_THROW(lanes.ConvertToOutputData(), Platform::InvalidOperationError);
}

TEST(PathSampler, TurnsThatOverlapOrDoubleBackMeetInTheMiddle) {
    const RoadSystem::Node a{.PtPos = {0, 0, 0}};
    const RoadSystem::Node b{.PtPos = {1.5f, 0, 0}};
    // The nodes are 1.5 apart, too near for a turn at each. Both turns become one control point
    // halfway, also when the path heads straight back.
    for (const Vector3& after : {Vector3(1.5f, 0, 5), Vector3(-5, 0, 0)}) {
        const auto points = RoadSystem::PathSampler::GetControlPts(a, b, {0, 0, 5}, after);
        ASSERT_EQ(points.size(), 1u);
        EXPECT_EQ(points[0].Position, Vector3(0.75f, 0, 0));
    }
}

}  // namespace
}  // namespace Tests
