/*
 * Exercises entity storage through its public calls: creating and destroying entities, changing
 * their components, walking queries and playing back recorded commands. A test builds its own
 * EntityManager, so nothing carries over from one to the next. Health and Tier sort entities into
 * different tables, and HealthsOf turns a query walk into a plain list, which lets a test check
 * the order of a walk along with its contents.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <random>

#include "platform/core/Errors.h"
#include "platform/ecs/EntityCommandBuffer.h"

namespace Platform::Ecs {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

struct Health {
    int Value = 0;
};

struct Tier {
    int Value = 0;
    // The filter test compares lists of whole Tier values, which needs this operator; Health is
    // compared through its Value instead.
    bool operator==(const Tier&) const = default;
};

// The lambda's parameter names just Health, so this also works on a query that asks for Tier as
// well. The result keeps the order of the walk.
std::vector<int> HealthsOf(const EntityQuery& query) {
    std::vector<int> values;
    query.ForEach([&](const Health& health) { values.push_back(health.Value); });
    return values;
}

TEST(EntityManager, AStaleHandleNeverReachesTheEntityThatReusesItsIndex) {
    EntityManager entities;
    const Entity old = entities.CreateEntityWith(Health{1});
    entities.DestroyEntity(old);
    // The next entity at this index will get exactly this version, but until it is created the
    // handle must count as absent.
    EXPECT_FALSE(entities.Exists({old.Index, old.Version + 1}));

    const Entity fresh = entities.CreateEntityWith(Health{2});
    // Destroying through a stale handle must do nothing: no error, and no harm to the entity that
    // now holds the index.
    entities.DestroyEntity(old);
    EXPECT_EQ(fresh.Index, old.Index);
    EXPECT_EQ(entities.Get<Health>(fresh).Value, 2);
    // Besides the stale handle these are indices below, at and beyond the ends of the used range,
    // some with version 0, so a lookup has to check the index before it trusts a version.
    for (const Entity absent : {old, Entity::Null, Entity{0, 1}, Entity{-1, 1}, Entity{99, 1},
                                Entity{99, 0}, Entity{std::numeric_limits<int32_t>::min(), 0}}) {
        EXPECT_FALSE(entities.Exists(absent));
        EXPECT_THAT([&] { entities.Get<Health>(absent); },
                    ThrowsMessage<ArgumentError>(HasSubstr("does not exist")));
    }
    // Here the entity exists and just lacks the component, which gets a message of its own. In 1:2
    // the index is the reused one and the version has moved on from the destroyed entity's.
    EXPECT_THAT([&] { entities.Get<Tier>(fresh); },
                ThrowsMessage<ArgumentError>(HasSubstr("Tier of Entity(1:2): it has none")));
}

// The map is a simple model of what should be alive. Three choices in six create and one destroys,
// so the population grows by about a third of an entity a step, to roughly 2000 after 6000 steps.
TEST(EntityManager, ComponentsAndBuffersFollowTheirEntityThroughAnyChurn) {
    EntityManager entities;
    std::map<Entity, int> expected;
    // The fixed seed gives the same sequence on every run, so a failure can be repeated.
    std::mt19937 random(1);
    for (int step = 0; step < 6000; ++step) {
        const unsigned choice = random() % 6;
        // An empty map forces a creation; otherwise the modulo below would divide by zero.
        if (choice < 3 || expected.empty()) {
            expected[entities.CreateEntityWith(Health{step}, Buffer<int>{step, -step})] = step;
            continue;
        }
        // The handle is copied out of the map, because erasing the entry would leave a reference
        // to its key dangling.
        const Entity entity = std::next(expected.begin(), random() % expected.size())->first;
        if (choice == 3) {
            entities.DestroyEntity(entity);
            expected.erase(entity);
        } else if (choice == 4) {
            // The chosen entity may already have a Tier, and in the branch below it may have none;
            // both calls must accept that.
            entities.AddComponent(entity, Tier{step});
        } else {
            entities.RemoveComponent<Tier>(entity);
        }
    }

    EXPECT_EQ(entities.EntityCount(), std::ssize(expected));
    EXPECT_EQ(entities.CreateEntityQuery<Health>().CalculateEntityCount(), std::ssize(expected));
    for (const auto& [entity, value] : expected) {
        ASSERT_EQ(entities.Get<Health>(entity).Value, value);
        ASSERT_THAT(entities.GetBuffer<int>(entity), ElementsAre(value, -value));
    }
}

TEST(EntityManager, ATableKeepsItsValuesWhenItGrowsLarge) {
    EntityManager entities;
    // Fills one table with as many rows as it may hold, so its storage has to grow many times
    // over.
    const int count = static_cast<int>(Archetype::MaxRows);
    std::vector<Entity> handles;
    for (int i = 0; i < count; ++i) {
        handles.push_back(entities.CreateEntityWith(Health{i}, Tier{-i}));
    }
    // The last row moves into the gap this leaves, so the final handle in the loop below must be
    // found at its new place.
    entities.DestroyEntity(handles.front());

    EXPECT_FALSE(entities.Exists(handles.front()));
    for (int i = 1; i < count; ++i) {
        ASSERT_EQ(entities.Get<Health>(handles[i]).Value, i);
        ASSERT_EQ(entities.Get<Tier>(handles[i]).Value, -i);
    }
}

TEST(EntityQuery, WalksArchetypesAsCreatedAndFillsGapsWithTheLastRow) {
    EntityManager entities;
    // The query is made before any matching table exists and must still pick up those created
    // later.
    const EntityQuery query = entities.CreateEntityQuery<Health>();
    const Entity first = entities.CreateEntityWith(Health{1});
    entities.CreateEntityWith(Health{9}, Tier{});
    entities.CreateEntityWith(Health{2});
    entities.CreateEntityWith(Health{3});
    entities.CreateEntityWith(Tier{});
    // The Health table holds 1, 2, 3; removing 1 moves 3 into its row, giving 3, 2. The table with
    // Tier was created second, so 9 follows, and the entity with Tier alone does not match.
    entities.DestroyEntity(first);
    EXPECT_THAT(HealthsOf(query), ElementsAre(3, 2, 9));
}

TEST(EntityQuery, AWalkVisitsEveryRowOnceAndInOrderWhateverTheirNumber) {
    // Covers an empty table, a single row, and numbers on, beside and between multiples of eight.
    for (const int count : {0, 1, 7, 8, 9, 16, 21}) {
        EntityManager entities;
        std::vector<int> expected;
        for (int i = 0; i < count; ++i) {
            entities.CreateEntityWith(Health{i}, Tier{10 * i});
            expected.push_back(11 * i);
        }
        // Row i goes from i to 11 * i. A skipped row 2 would stay at 2 and one visited twice would
        // reach 42, instead of 22.
        entities.ForEach([](Health& health, const Tier& tier) { health.Value += tier.Value; });
        EXPECT_EQ(HealthsOf(entities.CreateEntityQuery<Health>()), expected) << count;
    }
}

TEST(EntityQuery, AWalkSurvivesCreationAndPutsOffDestruction) {
    EntityManager entities;
    entities.CreateEntityWith(Health{1});
    entities.CreateEntityWith(Health{2});
    std::vector<int> seen;
    entities.ForEach([&](Entity entity, Health& health) {
        // Adds rows to the very table being walked, while the walk still holds a reference into
        // it. The new rows must not be visited, or the walk would feed itself.
        for (size_t i = 0; i < 256; ++i) {
            entities.CreateEntityWith(Health{7});
        }
        // Destruction waits for the end of the walk, so the entity still exists here, can be given
        // a component, and its health reference still reads the old value.
        entities.DestroyEntity(entity);
        entities.AddComponent<Tier>(entity);
        EXPECT_TRUE(entities.Exists(entity));
        seen.push_back(health.Value);
    });
    EXPECT_THAT(seen, ElementsAre(1, 2));
    // Both walked entities are gone by now, including the Tier they were given; 256 new ones from
    // each of the two visits remain.
    EXPECT_EQ(HealthsOf(entities.CreateEntityQuery<Health>()), std::vector<int>(2 * 256, 7));
}

TEST(EntityQuery, AFilterKeepsTheEntitiesThatShareTheValue) {
    EntityManager entities;
    int number = 0;
    for (const int tier : {1, 0, 1, 1, 2, 1}) {
        entities.CreateEntityWith(Health{number++}, Tier{tier});
    }
    std::vector<Tier> tiers;
    entities.GetUniqueSharedComponents(tiers);
    // Values come in the order of their first appearance, not sorted.
    EXPECT_THAT(tiers, ElementsAre(Tier{1}, Tier{0}, Tier{2}));

    EntityQuery query = entities.CreateEntityQuery<Health, Tier>();
    query.SetFilter(Tier{1});
    EXPECT_THAT(HealthsOf(query), ElementsAre(0, 2, 3, 5));
    // Tier 1 belongs to entities 0, 2, 3 and 5, which form three unbroken runs of rows: 0, then 2
    // and 3, then 5.
    EXPECT_EQ(query.Chunks().size(), 3u);
    query.SetFilter(Tier{5});
    EXPECT_EQ(query.CalculateEntityCount(), 0);
    // The count respects the filter and is zero, while this call looks at the unfiltered match.
    EXPECT_FALSE(query.IsEmptyIgnoreFilter());
    query.ResetFilter();
    EXPECT_EQ(query.ToEntityArray().size(), 6u);
}

TEST(EntityCommandBuffer, PlaysBackOnceInOrderAndSkipsEntitiesThatAreGone) {
    EntityManager entities;
    const Entity doomed = entities.CreateEntityWith(Health{1});
    EntityCommandBuffer commands;
    commands.DestroyEntity(doomed);
    // By the time this and the next command play, the first has removed the entity, so both must
    // be skipped without stopping the playback.
    commands.DestroyEntity(doomed);
    commands.AddComponent(doomed, Tier{1});
    commands.CreateEntity(entities.CreateArchetype<Tier, Health>(), Health{5});
    // Recording alone changes nothing in the manager.
    EXPECT_TRUE(entities.Exists(doomed));

    commands.Playback(entities);
    // A second playback must find nothing left to do; otherwise the list below would hold 5 twice.
    commands.Playback(entities);
    EXPECT_THAT(HealthsOf(entities.CreateEntityQuery<Health>()), ElementsAre(5));
}

}  // namespace
}  // namespace Platform::Ecs
