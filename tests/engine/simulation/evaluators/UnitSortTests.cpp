/*
 * Checks the order in which a unit filter sorts entities, without a battle: units are bare
 * entities in an entity manager. The fixture remembers them in the order they were added and turns
 * a sorted list into letters, so "ba" means that the second unit came first. The tests go from
 * single keys to a second key, then to the order of equal units and to partial sorting, which has
 * to agree with the full sort even among ties.
 */
#include <gtest/gtest.h>

#include "engine/components/Components.h"
#include "engine/components/MovementComponents.h"
#include "engine/simulation/evaluators/UnitSort.h"

namespace QELM::Engine {
namespace {

using Key = Proto::SearchFilter;

class UnitSort : public testing::Test {
protected:
    Entity Add(int priority, FP health = 1) {
        // Gives the unit the components that the sort keys draw on, so a test only has to change
        // the values it is about.
        units.push_back(entities.CreateEntityWith(
            UnitStatsComponent{.TargetPriority = priority}, PositionComponent{},
            UnitHealthComponent{.CurHealth = health, .MaxHealth = 10}, UnitShieldComponent{},
            WaypointsMoveComponent{}, BehaviorComponent{}));
        return units.back();
    }

    /// The units in sorted order, by the letters of the order in which they were added.
    std::string Sorted(const UnitFilter& filter) {
        // Sorts a copy, because the letters come from the positions in the untouched list.
        std::vector<Entity> list = units;
        UnitFilterExtensions::Sort(filter, list, entities, FVector(0, 50, 0));
        std::string letters;
        for (const Entity unit : list) {
            letters += static_cast<char>('a' + (std::ranges::find(units, unit) - units.begin()));
        }
        return letters;
    }

    EntityManager entities;
    std::vector<Entity> units;
};

TEST_F(UnitSort, EachKeyOrdersBothWays) {
    const Entity a = Add(5, 4);
    const Entity b = Add(10, 6);
    entities.Get<WaypointsMoveComponent>(a).RemainingNodeDistance = 1;
    entities.Get<BehaviorComponent>(a).EngageStatus = EngageStatus::Engaged;
    entities.Get<BehaviorComponent>(b).EngageStatus = EngageStatus::DisEngaged;
    // The centre of a is farther, but its edge is nearer.
    entities.Set(a, PositionComponent{{3, 0, 0}});
    entities.Get<UnitStatsComponent>(a).Radius = 1;
    // The y of 50 equals that of the search centre, while a lies at y 0. Only x and z may count,
    // or a would be about 50 away. Its edge is then at 3 - 1 = 2, nearer than the 2.5 of b.
    entities.Set(b, PositionComponent{{0, 50, 2.5}});
    // With its shield a has 7 of 105, and b 6 of 10.
    entities.Get<UnitHealthComponent>(a).MaxHealth = 5;
    entities.Set(a, UnitShieldComponent{.CurShield = 3, .MaxShield = 100});

    // Strings give the rising order. By health fraction a has 4 / 5 = 0.8 against 0.6, so b leads;
    // with the shield counted, 7 / 105 puts a first. A disengaged unit ranks below an engaged one.
    const std::pair<Key::FilterSortMethod, std::string> cases[] = {
        {Key::TARGET_PRIORITY, "ab"},           {Key::REMAINING_PATH_DISTANCE, "ba"},
        {Key::DISTANCE_TO_SEARCH_CENTER, "ab"}, {Key::HEALTH_VALUE, "ab"},
        {Key::HEALTH_FRACTION, "ba"},           {Key::VITALS, "ba"},
        {Key::VITALS_FRACTION, "ab"},           {Key::ENGAGED, "ba"}};
    for (const auto& [key, rising] : cases) {
        EXPECT_EQ(Sorted({key, Key::LOWEST_FIRST}), rising) << key;
        // Plain reversal works only because the two units differ in every key; a tie would not
        // have to reverse.
        EXPECT_EQ(Sorted({key, Key::HIGHEST_FIRST}), std::string(rising.rbegin(), rising.rend()));
    }
}

TEST_F(UnitSort, TheSecondKeyBreaksTiesOrStandsAlone) {
    Add(1, 5);
    Add(2, 5);
    Add(3, 9);
    // With no key at all, the list keeps its order.
    EXPECT_EQ(Sorted({}), "abc");
    // a and b tie at health 5, so the higher priority puts b first, and c follows with 9. The
    // empty order sorts rising.
    EXPECT_EQ(Sorted({Key::HEALTH_VALUE, {}, Key::TARGET_PRIORITY, Key::HIGHEST_FIRST}), "bac");
    EXPECT_EQ(Sorted({Key::NONE, {}, Key::TARGET_PRIORITY, Key::HIGHEST_FIRST}), "cba");
}

TEST_F(UnitSort, TiesFallAsTheMiddlePivotLeavesThem) {
    for (const int priority : {2, 2, 1, 1, 1}) {
        Add(priority);
    }
    // A stable sort would give "cdeab". The exact order of equal units is part of the expected
    // behavior, so another algorithm fails here even if it sorts by priority correctly.
    EXPECT_EQ(Sorted({Key::TARGET_PRIORITY}), "edcba");
}

TEST_F(UnitSort, KeepingTheFirstFewGivesTheHeadOfTheFullSort) {
    FRandom random(7);
    for (int i = 0; i < 60; ++i) {
        // Sixty units share at most ten priorities, so ties are certain and the cut often falls
        // inside a group of equals.
        Add(random.Next(0, 9));
    }
    const UnitFilter filter{Key::TARGET_PRIORITY, Key::HIGHEST_FIRST};
    std::vector<Entity> whole = units;
    UnitFilterExtensions::Sort(filter, whole, entities, {});
    // Runs from keeping nothing to asking for one more than the 60 units, which must return them
    // all.
    for (int count = 0; count <= 61; ++count) {
        std::vector<Entity> head = units;
        UnitFilterExtensions::SortAndKeepFirst(filter, head, entities, {}, count);
        EXPECT_EQ(head, std::vector(whole.begin(), whole.begin() + std::min(count, 60))) << count;
    }
}

}  // namespace
}  // namespace QELM::Engine
