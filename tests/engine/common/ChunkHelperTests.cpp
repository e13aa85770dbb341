/*
 * Tests the helpers that hand a chunk's entities, component columns and buffers to a callback or a
 * job. The fixture holds one entity that has all three requested types and one without the buffer,
 * so a query built from a helper's types must match only the first. Results are read back through
 * the entity manager, which shows that the columns are the stored data and not copies.
 */
#include <gmock/gmock.h>

#include "engine/common/ComponentDataHelper.h"
#include "engine/common/IJobChunkHelper.h"
#include "platform/ecs/World.h"

namespace QELM::Engine::Common {
namespace {

using Platform::Ecs::Buffer;
using Platform::Ecs::Entity;

struct Health {
    int Value = 0;
};

struct Armor {
    int Value = 0;
};

struct Hit {
    int Damage = 0;
};

class IdleSystem : public Platform::Ecs::System {
    void OnUpdate() override {}
};

class ChunkHelperTest : public testing::Test {
protected:
    using Helper = ComponentDataHelper21<Health, Armor, Hit>;

    Platform::Ecs::World World{"Test"};
    Platform::Ecs::EntityManager& Entities = World.Entities();
    IdleSystem& Owner = World.GetOrCreateSystem<IdleSystem>();
    Entity Target = Entities.CreateEntityWith(Health{10}, Armor{1}, Buffer<Hit>{{4}});
    Entity Bystander = Entities.CreateEntityWith(Health{10}, Armor{1});
};

TEST_F(ChunkHelperTest, CallbacksWorkOnLiveColumnsOfMatchingEntities) {
    Helper::ForEachChunk(Owner, Entities.CreateEntityQuery(Helper::GetTypes()),
                         [&](auto entities, auto health, auto armor, auto hits) {
                             ASSERT_EQ(entities.size(), 1u);
                             // Adds an entity with the same set of types in mid-walk. The columns
                             // already handed out must stay valid, because the next line writes
                             // through them.
                             Entities.CreateEntityWith(Health{}, Armor{}, Buffer<Hit>{});
                             // The hit of 4 less the armor of 1 takes 3 from the health of 10,
                             // which leaves the 7 checked below.
                             health[0].Value -= hits[0][0].Damage - armor[0].Value;
                         });
    EXPECT_EQ(Entities.Get<Health>(Target).Value, 7);
    EXPECT_EQ(Entities.Get<Health>(Bystander).Value, 10);
}

TEST_F(ChunkHelperTest, AnErrorEndsTheWalkAndReachesTheCaller) {
    // The entity is destroyed before the throw, so the test also shows that changes made before an
    // error are kept.
    const auto destroyAndFail = [&](auto entities, auto...) {
        Entities.DestroyEntity(entities[0]);
        throw std::runtime_error("failed");
    };
    EXPECT_THROW(
        Helper::ForEachChunk(Owner, Entities.CreateEntityQuery(Helper::GetTypes()), destroyAndFail),
        std::runtime_error);
    EXPECT_FALSE(Entities.Exists(Target));
}

TEST_F(ChunkHelperTest, JobHelpersGatherTheColumnsOfAChunk) {
    const IJobChunkHelper21<Health, Armor, Hit> helper(Owner);
    const IJobChunkHelper01<Hit> bufferHelper(Owner);
    for (const auto& chunk : Entities.CreateEntityQuery(helper.GetTypes()).Chunks()) {
        const auto group = helper.GetDataGroup(chunk);
        EXPECT_EQ(group.Entites[0], Target);
        // Appends 10 - 1 = 9 behind the existing hit of 4, which is why the check below looks at
        // the last element.
        bufferHelper.GetDataGroup(chunk).Buffer1[0].push_back(
            {group.Data1[0].Value - group.Data2[0].Value});
    }
    EXPECT_EQ(Entities.GetBuffer<Hit>(Target).back().Damage, 9);
}

}  // namespace
}  // namespace QELM::Engine::Common
