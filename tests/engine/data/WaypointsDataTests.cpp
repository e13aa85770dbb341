/*
 * Loads lanes from JSON text and checks which are accepted, the direction at each node and the
 * geometric queries on the road. A node is a pair of points, the left and the right edge, and a
 * dispersal from 0 to 1 picks a place between them. The queries work on x and z.
 */
#include "tests/engine/data/DataTest.h"

namespace QELM::Engine {
namespace {

using Lanes = DataTest;

/// A road 2 wide that runs east from x = 0 to 8, turns left around (8, 2) and runs north to z = 10.
constexpr const char* Bend = R"({"bend": {"Route": [[[0,5,2], [0,5,0]], [[8,0,2], [8,0,0]],
                                                    [[8,0,2], [10,0,2]], [[8,0,10], [10,0,10]]]}})";

TEST_F(Lanes, UnusableLanesAreLoggedAndTakeNoId) {
    SharedData& data = Load("{}", R"({
        "south": {"Route": [[[0,0,2], [0,0,0]], [[0,0,2], [0,0,0]]]},
        "North": {"Route": [[[0,0,2], [0,0]], [[4,0,2], [4,0,0]]]},
        "a": {}, "b": 7, "c": {"Route": "x"}, "d": {"Route": [[[0,0,2], [0,0,0]]]}, "e": {"Route": [[], 3]},
        "f": {"Route": [[[0,0,2], [0,0,0]], [[4,0,2], [4,0,-1e30]]]}})");
    const auto noRoute = [](char name) {
        return fmt::format(
            "Waypoint Data Error: Waypoint with name <{}> must have <Route> defined.", name);
    };
    // Lanes a to f are refused. North and south are only repaired: a point that cannot be read
    // becomes the origin, and a lane whose nodes coincide gets a default direction.
    EXPECT_THAT(
        TakeErrors(),
        ElementsAre(
            noRoute('a'), noRoute('b'), noRoute('c'), testing::HasSubstr("<d> must have two nodes"),
            testing::HasSubstr("<e> must have two points"),
            "Waypoint Data Error: Node <1> of waypoint with name <f> in Waypoints.json has the "
            "coordinate -1e+30, farther than 10000 from the origin.",
            testing::StartsWith("Jcast error"),
            "Waypoint Data Error: Node <0> of waypoint with name <North> in Waypoints.json is "
            "read as the origin, for the reason above.",
            testing::StartsWith(
                "Could not calculate orientation of waypoint <south>. Node index is <0>.")));
    // North stands second in the file but gets id 1, for lanes are numbered by name.
    EXPECT_EQ(data.WaypointsData.GetWaypointsId("North"), 1);
    EXPECT_THAT(data.WaypointsData.GetWaypoints(2).Orientations,
                ElementsAre(FVector2::up, FVector2::up));

    // A document of the wrong shape leaves no lanes at all, not those of the load before.
    data.WaypointsData.Load(Platform::ParseJson("[1]"));
    EXPECT_THAT(data.WaypointsData.GetWaypointsList(), IsEmpty());
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(Lanes, ABendTakesItsDirectionFromTheOuterEdge) {
    const Waypoints& lane = Load("{}", Bend).WaypointsData.GetWaypoints(1);
    EXPECT_EQ(lane.RoadWidth, 2);
    // At node 1 the left edge stays at (8, 2) while the right one goes from (8, 0) to (10, 2), so
    // the direction is (2, 2). The last node has no next one and keeps the direction of the road
    // before it.
    EXPECT_THAT(lane.Orientations, ElementsAre(FVector2::right, FVector2(2, 2).normalized(),
                                               FVector2::up, FVector2::up));
    // A quarter of the way from z = 2 to z = 0 is 1.5. The 1.3 in the next check is clamped to 1
    // and gives the right edge.
    EXPECT_EQ(WaypointExtensions::CalculateWaypointLerpPosition(lane, 0, 0.25), FVector2(0, 1.5));
    EXPECT_EQ(WaypointExtensions::CalculateWaypointLerpPosition(lane, 0, 1.3), FVector2(0, 0));
    EXPECT_THROW(WaypointExtensions::CalculateWaypointLerpPosition(lane, 4, 0),
                 Platform::ArgumentOutOfRangeError);
}

TEST_F(Lanes, ClosestPointIsOnTheDispersalLineOrAtItsEnds) {
    const WaypointsData& lanes = Load("{}", Bend).WaypointsData;
    // Without a dispersal the middle of the road is used, z = 1 here. The heights are ignored,
    // both the 7 asked with and the 5 of node 0.
    EXPECT_EQ(lanes.FindClosestPointOnRoad({3, 7, -4}), FVector(3, 0, 1));
    EXPECT_EQ(lanes.FindClosestPointOnRoad({-5, 0, 3}), FVector(0, 0, 1));
    EXPECT_EQ(lanes.FindClosestPointOnRoad({9, 0, 30}), FVector(9, 0, 10));

    int id = -1;
    int index = -1;
    FVector point;
    EXPECT_TRUE(lanes.FindClosestPointOnRoad({14, 0, 6}, 1, id, index, point));
    // Dispersal 1 is the right edge, x = 10, and index 2 is the node where the matching stretch
    // begins.
    EXPECT_EQ(std::tuple(id, index, point), std::tuple(1, 2, FVector(10, 0, 6)));
    EXPECT_FALSE(WaypointsData().FindClosestPointOnRoad({1, 2, 3}, 1, id, index, point));
    // On failure the outputs are still written: both numbers become 0 and the point is the one
    // asked about.
    EXPECT_EQ(std::tuple(id, index, point), std::tuple(0, 0, FVector(1, 2, 3)));
}

TEST_F(Lanes, NearestNodeIsSoughtFromTheStartingIndexOn) {
    const WaypointsData& lanes = Load("{}", Bend).WaypointsData;
    const auto nearest = [&](int start) {
        const auto [index, point] = lanes.FindNearestWaypointNode({1, 3, 1}, 1, 0, start);
        return std::pair(index, point);
    };
    EXPECT_EQ(nearest(0), std::pair(0, FVector(0, 0, 2)));
    // Nodes 1 and 2 share the left point (8, 2); the first of them wins the tie.
    EXPECT_EQ(nearest(1), std::pair(1, FVector(8, 0, 2)));
    // A start past the last node, 3, finds nothing and returns -1 with the position asked about,
    // height included.
    EXPECT_EQ(nearest(4), std::pair(-1, FVector(1, 3, 1)));
}

TEST_F(Lanes, TheRoadIncludesItsBoundary) {
    const WaypointsData& lanes = Load("{}", Bend).WaypointsData;
    // The outer side of the bend is the straight line from (8, 0) to (10, 2). The point (9, 1)
    // lies on it and counts as road, while (9.5, 0.5) below is beyond it.
    for (const FVector2 point : {FVector2(0, 0), {4, 2}, {9, 1}, {10, 10}}) {
        EXPECT_TRUE(lanes.IsInWaypoint(point)) << point;
    }
    for (const FVector2 point :
         {FVector2(-0.01, 1), {4, 2.01}, {4, -0.01}, {9.5, 0.5}, {9, 10.01}}) {
        EXPECT_FALSE(lanes.IsInWaypoint(point)) << point;
    }
}

}  // namespace
}  // namespace QELM::Engine
