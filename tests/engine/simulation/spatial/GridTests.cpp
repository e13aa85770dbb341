/*
 * Checks which units the spatial grid returns for circles, sectors and rectangles. Bare entities
 * with a position and a radius are placed, Update() sorts them into cells, and the searches then
 * read those cells. One test compares the grid with a plain walk over all units; the others pin
 * hand-picked borders, the order of results, and what a search sees between two updates.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/simulation/spatial/GridPartitionSystem.h"
#include "tests/engine/simulation/Battle.h"

namespace QELM::Engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr auto Edge = Proto::CHECK_CLOSEST_EDGE;
constexpr auto Centre = Proto::CHECK_CENTER_ONLY;

class Grid : public testing::Test {
protected:
    // The grid does not learn of the unit here: a test must call Update() or AddUnit() before it
    // searches.
    Entity Place(FP x, FP z, FP radius = 0.5) {
        return entities.CreateEntityWith(PositionComponent{{x, 0, z}},
                                         UnitStatsComponent{.Radius = radius});
    }

    World world{"Grid"};
    EntityManager& entities = world.Entities();
    GridPartitionSystem& grid = world.GetOrCreateSystem<GridPartitionSystem>();
};

TEST_F(Grid, CirclesOfEverySizeFindWhatAWalkOverAllUnitsFinds) {
    // The fixed seed gives the same layout in each run, so a failure can be repeated.
    FRandom random = FRandom::New(7);
    const auto coordinate = [&] { return random.Next(FP(-40), FP(40)); };
    // This centre is far outside the field, but its edge touches the origin, so a grid that looked
    // only at nearby centres would miss it.
    std::vector<Entity> units{Place(0, 9000, 9000)};
    for (int i = 0; i < 400; ++i) {
        // Drawn in two statements because C++ leaves the evaluation order of function arguments
        // open, which would make the layout depend on the compiler.
        const FP x = coordinate();
        const FP z = coordinate();
        units.push_back(Place(x, z, FP(i % 7) / 2));
    }
    grid.Update();

    for (const FP radius : {FP(0), FP(1.5), FP(3), FP(11), FP(130), FP(9999)}) {
        const FP x = coordinate();
        // The height of 5 must not matter, since distances are measured in the xz plane.
        const FVector centre(x, 5, coordinate());
        std::vector<Entity> expected;
        std::ranges::copy_if(units, std::back_inserter(expected), [&](Entity unit) {
            const FVector2 at = entities.Get<PositionComponent>(unit).xz();
            const FP reach = radius + entities.Get<UnitStatsComponent>(unit).Radius;
            return FVector2::DistanceSquared(at, centre.xz()) <= reach * reach;
        });
        std::vector<Entity> found = grid.GetUnitsInCircle(centre, radius, Edge);
        // The grid answers in cell order, while the expected list follows creation order. Sorting
        // lines them up and keeps duplicates, so a unit returned twice still fails.
        std::ranges::sort(found);
        EXPECT_EQ(found, expected) << "radius " << radius;
    }
}

TEST_F(Grid, EachShapeHasItsOwnEdges) {
    using Search = std::function<std::vector<Entity>()>;
    // With radius 5, a unit at 5.9 with radius 1 reaches in to 4.9: Edge finds it, Centre does
    // not. The centre (3, 4) lies exactly 5 away and still counts.
    const auto circle = [&](auto mode) -> Search {
        // Captures by value, since the search runs after the parameters of the enclosing lambda
        // are gone.
        return [=, this] { return grid.GetUnitsInCircle({}, 5, mode); };
    };
    // The height in the direction is ignored, so the sector looks along +z. The angle is judged by
    // the unit's centre: (3, 1) is about 72 degrees off and stays out of the 90 degree sector
    // despite its radius of 9. A unit on the apex is not found either. The inner radius goes by
    // the far edge: at distance 1, radius 2.5 reaches 3.5 and passes 2, but 0.5 reaches only 1.5.
    const auto sector = [&](int angle, int inner) -> Search {
        return [=, this] {
            return grid.GetUnitsInCircleSector({}, {0, 3, 1}, angle, 6, inner, Edge);
        };
    };
    // The box is 4 long along the direction and 2 wide, and only centres count: (2.1, 0) is out
    // even with radius 1. Facing +x, right is -z, so the offsets 10 and 5 move the middle to (10,
    // -5).
    const auto box = [&](int forward, int right) -> Search {
        return [=, this] { return grid.GetUnitsInRectangle({}, {1, 0, 0}, 2, 4, forward, right); };
    };
    const struct {
        Search search;
        double x, z, radius;
        bool found;
    } cases[] = {
        {circle(Edge), 5.9, 0, 1, true},    {circle(Centre), 5.9, 0, 1, false},
        {circle(Centre), 3, 4, 1, true},    {sector(90, 0), 0, 3, 1, true},
        {sector(90, 0), 3, 1, 9, false},    {sector(90, 0), 0, 0, 1, false},
        {sector(360, 2), 0, 1, 2.5, true},  {sector(360, 2), 0, 1, 0.5, false},
        {sector(360, 2), 0, -3, 0.5, true}, {box(0, 0), 2, 1, 0, true},
        {box(0, 0), -2, -1, 0, true},       {box(0, 0), 2.1, 0, 1, false},
        {box(0, 0), 0, 1.1, 1, false},      {box(10, 5), 11, -5, 0, true},
    };
    for (const auto& c : cases) {
        const Entity unit = Place(c.x, c.z, c.radius);
        grid.Update();
        EXPECT_EQ(!c.search().empty(), c.found) << "case " << &c - cases;
        // Leaves the field empty, so that the next case is not answered by this unit.
        entities.DestroyEntity(unit);
    }
}

TEST_F(Grid, UnitsComeColumnByColumn) {
    const Entity east = Place(29, 21);
    const Entity northWest = Place(21, 29);
    const Entity southWest = Place(21, 21);
    grid.Update();
    // Both units at x 21 come before the one at x 29, and the lower z comes first within the
    // column, whatever the order of creation.
    EXPECT_THAT(grid.GetUnitsInCircle({25, 0, 25}, 7, Edge),
                ElementsAre(southWest, northWest, east));
}

TEST_F(Grid, BetweenUpdatesCellsAreOldButPositionsAndUnitsAreLive) {
    const Entity removed = Place(21, 21);
    const Entity mover = Place(21, 21);
    grid.Update();
    entities.DestroyEntity(removed);
    // Moves the unit without an Update(), so its cell still belongs to the old place while its
    // position is already the new one.
    entities.Set(mover, PositionComponent{{41, 0, 41}});
    // A search before the newcomer comes fills the cells of its level; it must still be added.
    EXPECT_THAT(grid.GetUnitsInCircle({21, 0, 21}, 1, Edge), IsEmpty());
    const Entity newcomer = Place(21, 21);
    grid.AddUnit(newcomer, {21, 0, 21}, 0.5);
    // Adding the same unit twice must not make a search return it twice.
    grid.AddUnit(newcomer, {21, 0, 21}, 0.5);

    EXPECT_THAT(grid.GetUnitsInCircle({21, 0, 21}, 1, Edge), ElementsAre(newcomer));
    // The mover stands here, but the search looks in the cells around (41, 41), which will not
    // hold it before the next Update().
    EXPECT_THAT(grid.GetUnitsInCircle({41, 0, 41}, 1, Edge), IsEmpty());
}

}  // namespace
}  // namespace QELM::Engine
